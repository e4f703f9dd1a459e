/*
 * Checks the colour exchange on line keys and the mapping between cell indices and board
 * coordinates. Fixed values pin down the encoding and the corners, while loops test round trips
 * and the number of board cells.
 */
#include "engine/types.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

TEST(LineKeyTest, ColourExchangeSwapsOwnAndOpponentOnly) {
    // .....X##### seen from White: off-board codes stay, nothing else present.
    EXPECT_EQ(ExchangeColours(0x00155u), 0x00155u);
    // Each field: 0 -> 0, 1 -> 1, 2 -> 3, 3 -> 2.
    EXPECT_EQ(ExchangeColours(0b00'01'10'11u), 0b00'01'11'10u);
    // Samples the keys. The step leaves remainder 1 when divided by 4, so the lowest two-bit field
    // runs through all four codes.
    for (LineKey k = 0; k < kTableSize; k += 977) {
        EXPECT_EQ(ExchangeColours(ExchangeColours(k)), k);
    }
}

TEST(BoardTest, BoardCellsAreExactlyThe225Points) {
    int count = 0;
    for (CellIndex c = kLowestWindowCell; c <= kHighestWindowCell; ++c) {
        if (IsBoardCell(c)) ++count;
    }
    EXPECT_EQ(count, kBoardCells);
    EXPECT_TRUE(IsBoardCell(kCentreCell));
    // The index just past the first row is off the board, so consecutive rows are not packed edge
    // to edge.
    EXPECT_FALSE(IsBoardCell(kFirstCell + kBoardSize));
    EXPECT_FALSE(IsBoardCell(kFirstCell - 1));
}

TEST(BoardTest, CellCoordinatesRoundTripOverTheWholeBoard) {
    EXPECT_EQ(CellAt(0, 0), kFirstCell);
    EXPECT_EQ(CellAt(7, 7), kCentreCell);
    EXPECT_EQ(CellAt(kBoardSize - 1, kBoardSize - 1), kLastCell);
    for (int row0 = 0; row0 < kBoardSize; ++row0) {
        for (int col0 = 0; col0 < kBoardSize; ++col0) {
            // CellAt takes the column first, then the row; swapped arguments would show up in the
            // two checks below.
            const CellIndex c = CellAt(col0, row0);
            ASSERT_TRUE(IsBoardCell(c)) << col0 << "," << row0;
            EXPECT_EQ(CellColumn(c), col0);
            EXPECT_EQ(CellRow(c), row0);
        }
    }
}

}  // namespace
}  // namespace quintara
