#include "engine/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace quintara {
namespace {

struct QuoteCase {
    const char* name;
    std::string input;
    std::string quoted;
};

const QuoteCase kQuoteCases[] = {
    {"short text unchanged", "TURN 7,8", "TURN 7,8"},
    {"exactly the limit, not cut", std::string(40, 'w'), std::string(40, 'w')},
    {"one byte over, cut and marked", std::string(41, 'w'), std::string(40, 'w') + "..."},
    {"escape codes and DEL shown as '?'", "\x1b[2J\x07\x7fok\n", "?[2J??ok?"},
    // 38 bytes and a three-byte character across the limit: the character goes whole.
    {"a character across the limit is not split", std::string(38, 'w') + "\xE6\xA3\x8Bx",
     std::string(38, 'w') + "..."},
    {"bytes of UTF-8 are not control characters", "\xE6\xA3\x8B", "\xE6\xA3\x8B"},
};

TEST(QuoteInputTest, KeepsAtMostFortyBytesOnOnePrintableLine) {
    for (const QuoteCase& c : kQuoteCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuoteInput(c.input), c.quoted);
    }
}

}  // namespace
}  // namespace quintara
