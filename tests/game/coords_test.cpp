#include "game/coords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quintara {
namespace {

TEST(CoordsTest, CornersAndCentreConvertBothWays) {
    struct Case {
        const char* name;
        MoveCode move;
        CellIndex cell;
    };
    const Case cases[] = {
        {"A15", 31, 128}, {"O15", 255, 142}, {"A1", 17, 576}, {"O1", 241, 590}, {"H8", 136, 359},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoveToCell(c.move), c.cell);
        EXPECT_EQ(CellToMove(c.cell), c.move);
        EXPECT_EQ(MoveName(c.move), c.name);
        EXPECT_EQ(ParseMoveName(c.name), c.move);
    }
    EXPECT_EQ(MoveToCell(136), kCentreCell);
}

TEST(CoordsTest, AllPointsRoundTripOntoDistinctBoardCells) {
    std::set<CellIndex> cells;
    int valid = 0;
    for (MoveCode m = -1; m <= 256; ++m) {
        if (!IsValidMove(m)) continue;
        ++valid;
        const CellIndex k = MoveToCell(m);
        SCOPED_TRACE(m);
        EXPECT_GE(k, kFirstCell);
        EXPECT_LE(k, kLastCell);
        EXPECT_LT(k % kRowStride, kBoardSize);
        EXPECT_TRUE(IsBoardCell(k));
        EXPECT_EQ(CellToMove(k), m);
        // The closed formula for the same conversion.
        EXPECT_EQ(k, m / 16 - 32 * (m % 16) + 607);
        cells.insert(k);
    }
    EXPECT_EQ(valid, kBoardCells);
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(kBoardCells));
}

TEST(CoordsTest, GridCountsColumnsFromLeftAndRowsFromTop) {
    EXPECT_EQ(GridToMove(0, 0), 31);     // A15
    EXPECT_EQ(GridToMove(14, 14), 241);  // O1
    EXPECT_EQ(GridToMove(7, 7), 136);    // H8
    for (int row0 = 0; row0 < kBoardSize; ++row0) {
        for (int col0 = 0; col0 < kBoardSize; ++col0) {
            EXPECT_EQ(MoveToCell(GridToMove(col0, row0)), kFirstCell + row0 * kRowStride + col0);
        }
    }
}

TEST(CoordsTest, OnlyCodesWithBothNibblesInRangeAreValid) {
    for (MoveCode m : {kNoPoint, kRecordEnd, 15, 16, 32, 48, 240, 256, 257, 271}) {
        EXPECT_FALSE(IsValidMove(m)) << m;
    }
    for (MoveCode m : {17, 31, 136, 241, 255}) EXPECT_TRUE(IsValidMove(m)) << m;
}

TEST(MoveNameTest, EveryNameParsesBackAndLowerCaseToo) {
    for (MoveCode m = 0; m <= 256; ++m) {
        if (!IsValidMove(m)) continue;
        const std::string name = MoveName(m);
        ASSERT_GE(name.size(), 2u);
        ASSERT_LE(name.size(), 3u);
        EXPECT_EQ(ParseMoveName(name), m) << name;
        std::string lower = name;
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        EXPECT_EQ(ParseMoveName(lower), m) << lower;
    }
    EXPECT_EQ(MoveName(31), "A15");
    EXPECT_EQ(MoveName(250), "O10");
    EXPECT_EQ(MoveName(153), "I9");
}

TEST(MoveNameTest, InvalidTokensAreNoPoint) {
    const char* const tokens[] = {
        "",      // empty
        "H",     // letter alone
        "8",     // rank alone
        "P8",    // column past O
        "@8",    // character just below A
        "p8",    // lower case past o
        "H0",    // rank 0
        "H16",   // rank past 15
        "H99",   // far past
        "H08",   // leading zero
        "H015",  // leading zero, long
        "H+8",   // sign
        "H-8",   // sign
        "H 8",   // inner space
        " H8",   // leading space
        "H8 ",   // trailing space
        "H8,",   // trailing punctuation
        "H8a",   // trailing letter
        "HH8",   // two letters
        "H1a",   // letter after one digit
        "8H",    // reversed
        "H115",  // too long
    };
    for (const char* t : tokens) EXPECT_EQ(ParseMoveName(t), kNoPoint) << '"' << t << '"';
}

}  // namespace
}  // namespace quintara
