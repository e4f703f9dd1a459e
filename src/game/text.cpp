#include "game/text.h"

#include <utility>

namespace quintara {
namespace {

constexpr char kArgumentMark = '%';
constexpr char kFirstArgumentDigit = '1';
constexpr char kLastArgumentDigit = '9';

}  // namespace

Text Text::Verbatim(std::string text) {
    return Text{{}, std::move(text), {}};
}

Text Text::Marked(const char* context, const char* source, std::vector<Text> args) {
    return Text{context, source, std::move(args)};
}

std::string Render(const Text& text, Translator translate) {
    const std::string pattern = text.IsMarked() && translate != nullptr
                                    ? translate(text.context.c_str(), text.pattern.c_str())
                                    : text.pattern;
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == kArgumentMark && i + 1 < pattern.size()) {
            const char digit = pattern[i + 1];
            if (digit >= kFirstArgumentDigit && digit <= kLastArgumentDigit) {
                const auto n = static_cast<std::size_t>(digit - kFirstArgumentDigit);
                if (n < text.args.size()) {
                    out += Render(text.args[n], translate);
                    ++i;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace quintara
