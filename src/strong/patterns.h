// The strong engine's pattern vocabulary: the class of one line seen from an
// empty cell, and the category that the four line classes of
// a cell combine into. The line tables that map a LineKey to its classes are
// generated at build time (tools/patterngen); everything else derives from them.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace quintara::strong {

// What a stone of one colour on an empty cell would make along one line, from
// the threat code of that line (the recursive rule of the classic tables) and,
// below a two, from the codes of the line with one more stone. Ordered by
// strength, except kLineOverline.
enum LineClass : std::uint8_t {
    kLineNone = 0,          // no five can ever be made through the cell on this line
    kLineBlockedOne = 1,    // one more stone gives a blocked two
    kLineOne = 2,           // one more stone gives a two
    kLineBlockedTwo = 3,    // one more stone gives a blocked three
    kLineTwo = 4,           // one or two cells would then make an open three
    kLineTwoStrong = 5,     // three or four cells would then make an open three
    kLineBlockedThree = 6,  // a four can follow, but no open four
    kLineThree = 7,         // an open three: one cell makes an open four
    kLineThreeStrong = 8,   // an open three with two cells that make an open four
    kLineFour = 9,          // exactly one cell completes five
    kLineOpenFour = 10,     // two cells complete five
    kLineFive = 11,         // five in a row
    // Six or more in a row; for Black under Renju also two fours in this one
    // line. A foul for Black under Renju; under the standard rule it wins nothing.
    kLineOverline = 12,
};
inline constexpr int kLineClassCount = 13;
inline constexpr int kLineClassBits = 4;
inline constexpr std::uint8_t kLineClassMask = 0x0F;

// One byte of a line table: the class for a Black stone in the low nibble, the
// class for a White stone in the high nibble.
constexpr LineClass BlackClass(std::uint8_t entry) {
    return static_cast<LineClass>(entry & kLineClassMask);
}
constexpr LineClass WhiteClass(std::uint8_t entry) {
    return static_cast<LineClass>(entry >> kLineClassBits);
}
constexpr std::uint8_t LineEntry(LineClass black, LineClass white) {
    return static_cast<std::uint8_t>(black | (white << kLineClassBits));
}

// What a stone of one colour on an empty cell would make over its four lines.
// The order is by strength from kCategoryNone to kCategoryFive; the two foul
// categories stand apart.
enum CellCategory : std::uint8_t {
    kCategoryNone = 0,
    kCategoryOne = 1,               // only ones and blocked twos
    kCategoryTwo = 2,               // one two
    kCategoryTwoTwo = 3,            // two or more twos
    kCategoryBlockedThree = 4,      // a blocked three
    kCategoryBlockedThreePlus = 5,  // a blocked three with another blocked three or a two
    kCategoryThree = 6,             // one open three
    kCategoryThreePlus = 7,         // an open three with a blocked three or a two
    kCategoryDoubleThree = 8,       // two open threes (never for Black under Renju)
    kCategoryFour = 9,              // one four, and nothing more than ones
    kCategoryFourPlus = 10,         // one four with a blocked three or a two
    kCategoryFourThree = 11,        // one four and one open three
    kCategoryDoubleFour = 12,       // two fours (never for Black under Renju)
    kCategoryOpenFour = 13,         // an open four (for Black under Renju: and no foul)
    kCategoryFive = 14,             // five (for Black under Renju: exactly five, whatever else)
    kCategoryFoul = 15,             // Black under Renju: an overline or two fours, no five
    // Black under Renju: two or more open threes by the tables and no surer foul.
    // Whether it is a foul depends on whether the threes are real, which the
    // exact judge decides.
    kCategoryMaybeFoul = 16,
};
inline constexpr int kCategoryCount = 17;

// True for the categories that make at least one four (and are no certain foul).
constexpr bool MakesFour(CellCategory c) {
    return c >= kCategoryFour && c <= kCategoryFive;
}
// True for the categories whose stone wins outright: five, an open four, or
// two fours; the opponent cannot stop them without a five of their own.
constexpr bool WinsOutright(CellCategory c) {
    return c >= kCategoryDoubleFour && c <= kCategoryFive;
}
// True for an open three and stronger shapes short of a four.
constexpr bool MakesThree(CellCategory c) {
    return (c >= kCategoryThree && c <= kCategoryDoubleThree) || c == kCategoryFourThree;
}

// The cell code: the four line classes of one colour at a cell, as a
// multiset (the order of the directions does not matter), ranked from 0 to
// kCellCodeCount - 1. The evaluation keeps one worth per cell code.
inline constexpr int kCellCodeCount = 1820;  // multisets of 4 from 13 classes

constexpr int CellCode(const LineClass (&lines)[4]) {
    int x[4] = {lines[0], lines[1], lines[2], lines[3]};
    for (int i = 1; i < 4; ++i) {
        for (int j = i; j > 0 && x[j - 1] > x[j]; --j) {
            const int t = x[j];
            x[j] = x[j - 1];
            x[j - 1] = t;
        }
    }
    // The sorted classes a <= b <= c <= d become the strictly rising a, b+1,
    // c+2, d+3, ranked by the combinatorial number system.
    const auto choose = [](int n, int k) {
        int r = 1;
        for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
        return n < k ? 0 : r;
    };
    return choose(x[0], 1) + choose(x[1] + 1, 2) + choose(x[2] + 2, 3) + choose(x[3] + 3, 4);
}
static_assert(CellCode({kLineOverline, kLineOverline, kLineOverline, kLineOverline}) ==
              kCellCodeCount - 1);
static_assert(CellCode({kLineNone, kLineNone, kLineNone, kLineNone}) == 0);

// Which combination of line classes applies: Black under Renju judges fouls,
// every other colour and rule the same way.
enum CombineVariant : std::uint8_t {
    kCombineFree = 0,
    kCombineRenjuBlack = 1,
};
inline constexpr int kCombineVariantCount = 2;

// The category of the four line classes of one cell.
constexpr CellCategory CombineClasses(CombineVariant variant, const LineClass (&lines)[4]) {
    int count[kLineClassCount] = {};
    for (LineClass c : lines) ++count[c];
    const int fives = count[kLineFive];
    const int fours = count[kLineFour] + count[kLineOpenFour];
    const int threes = count[kLineThree] + count[kLineThreeStrong];
    const int blockedThrees = count[kLineBlockedThree];
    const int twos = count[kLineTwo] + count[kLineTwoStrong];
    const int ones = count[kLineOne] + count[kLineBlockedOne] + count[kLineBlockedTwo];

    if (fives > 0) return kCategoryFive;
    if (variant == kCombineRenjuBlack) {
        if (count[kLineOverline] > 0 || fours >= 2) return kCategoryFoul;
        if (threes >= 2) return kCategoryMaybeFoul;
    }
    if (count[kLineOpenFour] > 0) return kCategoryOpenFour;
    if (fours >= 2) return kCategoryDoubleFour;
    if (fours == 1) {
        if (threes > 0) return kCategoryFourThree;
        return blockedThrees + twos > 0 ? kCategoryFourPlus : kCategoryFour;
    }
    if (threes >= 2) return kCategoryDoubleThree;
    if (threes == 1) return blockedThrees + twos > 0 ? kCategoryThreePlus : kCategoryThree;
    if (blockedThrees > 0) {
        return blockedThrees + twos >= 2 ? kCategoryBlockedThreePlus : kCategoryBlockedThree;
    }
    if (twos >= 2) return kCategoryTwoTwo;
    if (twos == 1) return kCategoryTwo;
    return ones > 0 ? kCategoryOne : kCategoryNone;
}

// The line tables: one per rule, kTableSize bytes each, indexed by the LineKey
// of the ten cells around an empty cell read with the board's own codes (Black
// 3, White 2), and holding LineEntry(black class, white class).
inline constexpr std::size_t kLineTableSize = kTableSize;

}  // namespace quintara::strong
