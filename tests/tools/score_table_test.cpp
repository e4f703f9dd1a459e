#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "generated_tables.h"
#include "line.h"

namespace quintara {
namespace {

constexpr int kByteMax = 255;

// The threat table that judges the mover's own shapes in score table 1..3.
const Table& OwnThreatTable(int number) {
    return number == 1 ? ThreatTable4() : ThreatTable5();
}

const Table& AnyTable(int number) {
    return number <= 3 ? ScoreTable(number) : number == 4 ? ThreatTable4() : ThreatTable5();
}

TEST(ScoreTableTest, ReferenceValues) {
    struct Case {
        const char* line;
        LineKey key;
        std::array<int, 5> bytes;  // DICT1 .. DICT5
    };
    const Case cases[] = {
        {".....X.....", 0x00000, {52, 52, 52, 0x00, 0x00}},
        {".....X#####", 0x00155, {40, 40, 40, 0x00, 0x00}},
        {"##...X.....", 0x50000, {50, 50, 50, 0x00, 0x00}},
        {".....XX....", 0x00300, {90, 90, 90, 0x04, 0x04}},
        {"#...XX#####", 0x40D55, {49, 49, 49, 0x00, 0x00}},
        {"....XX#####", 0x00D55, {43, 43, 43, 0x00, 0x00}},
        {".....X.X...", 0x000C0, {77, 86, 86, 0x03, 0x03}},
        {".....X..X..", 0x00030, {69, 74, 74, 0x02, 0x02}},
        {".....XXX...", 0x003C0, {100, 100, 100, 0x50, 0x50}},
        {"#..XXX#####", 0x43D55, {84, 84, 84, 0x10, 0x10}},
        {"...XXX#####", 0x03D55, {60, 60, 60, 0x10, 0x10}},
        {".....X.XX..", 0x000F0, {80, 86, 86, 0x30, 0x30}},
        {".....XX.X..", 0x00330, {80, 103, 103, 0x30, 0x32}},
        {"...X.X.X...", 0x030C0, {72, 132, 132, 0x10, 0x14}},
        {"..X..XX..X.", 0x0C30C, {82, 65, 65, 0x18, 0x18}},
        {".....XXXX..", 0x003F0, {208, 208, 208, 0xA0, 0xA0}},
        {"#.XXXX#####", 0x4FD55, {90, 90, 90, 0x80, 0x80}},
        {".....X.XXX.", 0x000FC, {55, 55, 55, 0x80, 0x80}},
        {".....XXX.X.", 0x003CC, {105, 75, 75, 0x90, 0x90}},
        {".....XXXXX.", 0x003FC, {72, 72, 72, 0xC0, 0xC0}},
        {"#XXXXX#####", 0x7FD55, {255, 255, 255, 0xC0, 0xC0}},
        {"....XXXXXX.", 0x00FFC, {0, 72, 72, 0xE0, 0xC0}},
        {".....XXXX.X", 0x003F3, {0, 178, 178, 0x80, 0xA0}},
        {"...X.XXX.X.", 0x033CC, {0, 202, 202, 0xE0, 0xA0}},
        {"....OX.....", 0x00800, {50, 50, 50, 0x00, 0x00}},
        {"...OOX.....", 0x02800, {91, 91, 91, 0x00, 0x00}},
        {"..OOOX.....", 0x0A800, {110, 110, 110, 0x00, 0x00}},
        {".OOOOX.....", 0x2A800, {228, 228, 228, 0x00, 0x00}},
        {"....OXO....", 0x00A00, {99, 85, 99, 0x00, 0x00}},
        {"...OOXOO...", 0x02A80, {122, 128, 122, 0x00, 0x00}},
        {"OOOOOX.....", 0xAA800, {40, 40, 40, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(ParseLine(c.line), c.key);
        for (int t = 1; t <= kPatternTableCount; ++t) {
            EXPECT_EQ(AnyTable(t)[c.key], c.bytes[t - 1]) << "DICT" << t;
        }
    }
}

TEST(ScoreTableTest, ShapesTheRuleSpoilsReadZeroOnlyForBlack) {
    struct Case {
        const char* line;
        int dict1;
        int dict3;
    };
    // A closed three and a four that Black can only complete into six.
    const Case cases[] = {{".....X..XXX", 0, 46}, {".....XXXX.X", 0, 178}};
    for (const Case& c : cases) {
        const LineKey key = *ParseLine(c.line);
        EXPECT_EQ(ScoreTable(1)[key], c.dict1) << c.line;
        EXPECT_EQ(ScoreTable(3)[key], c.dict3) << c.line;
    }
    // The own part reads 0 and stands for less: the blocked stone does not lift it.
    const LineKey blocked = *ParseLine("....OX..XXX");
    EXPECT_EQ(ScoreTable(1)[OwnPartKey(blocked)], 0);
    EXPECT_EQ(ScoreTable(1)[OpponentPartKey(blocked)], 48);
    EXPECT_EQ(ScoreTable(1)[BaseKey(blocked)], 40);
    EXPECT_EQ(ScoreTable(1)[blocked], 0);

    for (LineKey key = 0; key < kTableSize; ++key) {
        if (ThreatTable4()[key] == kThreatForbidden) {
            ASSERT_EQ(ScoreTable(1)[key], 0) << RenderKey(key);
        }
    }
}

TEST(PatternTableTest, AllTablesAreSymmetricAndIgnoreCellsBeyondTheEdge) {
    for (int t = 1; t <= kPatternTableCount; ++t) {
        const Table& table = AnyTable(t);
        for (LineKey key = 0; key < kTableSize; ++key) {
            ASSERT_EQ(table[ReverseKey(key)], table[key]) << "DICT" << t << " " << RenderKey(key);
            ASSERT_EQ(table[CanonicalKey(key)], table[key]) << "DICT" << t << " " << RenderKey(key);
        }
    }
}

TEST(ScoreTableTest, EveryByteComposesFromOwnPartOpponentPartAndBase) {
    for (int t = 1; t <= 3; ++t) {
        const Table& table = ScoreTable(t);
        for (LineKey key = 0; key < kTableSize; ++key) {
            const int own = table[OwnPartKey(key)];
            const int sum =
                std::clamp(own + table[OpponentPartKey(key)] - table[BaseKey(key)], 0, kByteMax);
            if (t == 1 && own == 0) {
                // DICT1 may stand a lower own value behind a 0.
                ASSERT_LE(table[key], sum) << RenderKey(key);
            } else {
                ASSERT_EQ(table[key], sum) << "DICT" << t << " " << RenderKey(key);
            }
        }
    }
}

TEST(ScoreTableTest, RuleDependenceIsSplitBetweenOwnAndOpponentShapes) {
    for (LineKey key = 0; key < kTableSize; ++key) {
        // DICT1 departs from DICT3 only through Black's own stones, DICT2 only
        // through its opponent's (Black's) stones.
        if (CountCode(key, kCodeOwn) == 0) {
            ASSERT_EQ(ScoreTable(1)[key], ScoreTable(3)[key]) << RenderKey(key);
        }
        if (CountCode(key, kCodeOpponent) == 0) {
            ASSERT_EQ(ScoreTable(2)[key], ScoreTable(3)[key]) << RenderKey(key);
        }
    }
}

TEST(ScoreTableTest, SingleStoneScoresTwoPerCellThatWouldMakeAShape) {
    struct Case {
        const char* line;
        int byte;
    };
    const Case cases[] = {
        {".....X.....", 52}, {"#....X.....", 52}, {"##...X.....", 50}, {"###..X.....", 48},
        {"####.X.....", 46}, {".....X#####", 40}, {"#....X#####", 40},
    };
    for (const Case& c : cases) {
        for (int t = 1; t <= 3; ++t) {
            EXPECT_EQ(ScoreTable(t)[*ParseLine(c.line)], c.byte) << c.line << " DICT" << t;
        }
    }
    // Every line whose window holds no stone but the new one.
    for (LineKey key = 0; key < kTableSize; ++key) {
        if (CountCode(key, kCodeOwn) + CountCode(key, kCodeOpponent) != 0) continue;
        for (int t = 1; t <= 3; ++t) {
            const Table& threats = OwnThreatTable(t);
            int cells = 0;
            for (int i = 0; i < kLineLength; ++i) {
                if (i != kLineMiddle && DecodeKey(key)[i] == kCodeEmpty &&
                    threats[WithCell(key, i, kCodeOwn)] != 0) {
                    ++cells;
                }
            }
            ASSERT_EQ(ScoreTable(t)[key], kScoreNeutral + 2 * cells)
                << RenderKey(key) << " DICT" << t;
        }
    }
}

// The own stones in the stretch of exactly five free cells around the middle
// that off-board cells close on both sides, or -1 if there is no such stretch.
int DeadStretchStones(LineKey key) {
    const LineCells cells = DecodeKey(key);
    int lo = kLineMiddle;
    int hi = kLineMiddle;
    while (lo > 0 && cells[lo - 1] != kCodeOffBoard) --lo;
    while (hi < kLineLength - 1 && cells[hi + 1] != kCodeOffBoard) ++hi;
    const bool closed = lo > 0 && hi < kLineLength - 1;
    if (!closed || hi - lo + 1 != 5) return -1;
    return static_cast<int>(std::count(cells.begin() + lo, cells.begin() + hi + 1, kCodeOwn));
}

TEST(ScoreTableTest, DeadShapesScoreByStoneCountAlone) {
    constexpr int kDeadByte[] = {0, 40, 49, 84, 90, 255};
    int seen = 0;
    for (LineKey key = 0; key < kTableSize; ++key) {
        if (CountCode(key, kCodeOpponent) != 0) continue;
        const int stones = DeadStretchStones(key);
        if (stones < 0) continue;
        ++seen;
        for (int t = 1; t <= 3; ++t) {
            ASSERT_EQ(ScoreTable(t)[key], kDeadByte[stones]) << RenderKey(key) << " DICT" << t;
        }
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace quintara
