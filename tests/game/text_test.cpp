#include "game/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace quintara {
namespace {

// A dictionary of two contexts, as the window's translator would hold it.
std::string English(const char* context, const char* source) {
    const struct {
        const char* context;
        const char* source;
        const char* translation;
    } entries[] = {
        {"Referee", "黑", "Black"},
        {"Referee", "%1活四了 %1成四了 ", "%1: open four and four"},
        {"GameFlow", "%1下%2", "%1 plays %2"},
        {"Swap", "%1的%2", "%2 of %1"},
    };
    for (const auto& e : entries) {
        if (std::strcmp(e.context, context) == 0 && std::strcmp(e.source, source) == 0) {
            return e.translation;
        }
    }
    return source;
}

TEST(TextTest, RendersTheSourceOrItsTranslationWithTheArgumentsInPlace) {
    const Text black = Text::Marked("Referee", "黑");
    const struct {
        const char* name;
        Text text;
        const char* source;
        const char* english;
    } cases[] = {
        {"verbatim text is never translated", Text::Verbatim("黑"), "黑", "黑"},
        {"a marked word", black, "黑", "Black"},
        {"the same context is looked up, not another", Text::Marked("GameFlow", "黑"), "黑", "黑"},
        {"an argument used twice, translated as well",
         Text::Marked("Referee", "%1活四了 %1成四了 ", {black}), "黑活四了 黑成四了 ",
         "Black: open four and four"},
        {"a verbatim argument stays as it is",
         Text::Marked("GameFlow", "%1下%2", {black, Text::Verbatim("H8")}), "黑下H8",
         "Black plays H8"},
        {"a translation may reorder the arguments",
         Text::Marked("Swap", "%1的%2", {Text::Verbatim("A"), Text::Verbatim("B")}), "A的B",
         "B of A"},
        {"a verbatim pattern joins its arguments", Text::Verbatim("%1%2"), "%1%2", "%1%2"},
        {"%n without its argument and a lone % stay",
         Text::Marked("None", "%1 100% %2 %", {Text::Verbatim("x")}), "x 100% %2 %", "x 100% %2 %"},
        {"an argument's own %1 is not filled again",
         Text::Marked("None", "%1|%2", {Text::Verbatim("%2"), Text::Verbatim("y")}), "%2|y",
         "%2|y"},
        {"an empty text", Text::Verbatim(""), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(c.text), c.source);
        EXPECT_EQ(Render(c.text, &English), c.english);
    }
}

}  // namespace
}  // namespace quintara
