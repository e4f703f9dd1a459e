// Texts that the game logic hands to the window. Chinese is their source
// language: each text is written in Chinese where it is defined and marked there
// with QUINTARA_TRANSLATE_NOOP(context, source), which Qt's lupdate reads as its
// own QT_TRANSLATE_NOOP (the build passes it the alias). The window looks each
// marked text up in its context when it shows it; the logic and its tests see
// the Chinese source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Marks `source` for translation in `context` and expands to `source` itself.
#define QUINTARA_TRANSLATE_NOOP(context, source) source

namespace quintara {

// A text for the window: a pattern in which %1 .. %9 stand for `args`, each a
// text of its own. A text with a context is marked for translation (its pattern
// is the source that the translation replaces); one without is shown as it is,
// which suits point names, numbers and patterns that only join their arguments.
struct Text {
    std::string context;
    std::string pattern;
    std::vector<Text> args;

    // `text` as it is, never translated.
    static Text Verbatim(std::string text);
    // The marked `source` of `context` with its arguments; both must be the
    // literals given to QUINTARA_TRANSLATE_NOOP for the translation to be found.
    static Text Marked(const char* context, const char* source, std::vector<Text> args = {});

    bool IsMarked() const { return !context.empty(); }
};

// The translation of `source` in `context` (UTF-8), or `source` itself when
// there is none.
using Translator = std::string (*)(const char* context, const char* source);

// The whole text: the pattern, translated when it is marked and `translate` is
// given, with every %n replaced by argument n rendered the same way. A %n with
// no argument n, and every other %, stays as it is; text put in for an argument
// is not searched for further %n.
std::string Render(const Text& text, Translator translate = nullptr);

}  // namespace quintara
