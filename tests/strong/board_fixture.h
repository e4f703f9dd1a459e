// Shared helpers of the strong engine's tests: move names, boards drawn as
// text, and random games.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/point.h"
#include "strong/position.h"

namespace quintara::strong {

// The cell of a move name such as "H8".
inline CellIndex Cell(std::string_view name) {
    const std::optional<Point> point = ParsePointName(name);
    EXPECT_TRUE(point.has_value()) << name;
    return point ? PointCell(*point) : 0;
}

// The move name of a cell, for messages.
inline std::string Name(CellIndex cell) {
    return IsBoardCell(cell) ? PointName(CellPoint(cell)) : "cell " + std::to_string(cell);
}

// A board drawn as text: fifteen rows from rank 15 at the top down to rank 1,
// fifteen columns A..O; 'x' a Black stone, 'o' a White stone, '*' an empty
// point that the test is about, anything else (usually '.') an empty point.
// Spaces are ignored.
struct Board {
    std::vector<CellIndex> black;
    std::vector<CellIndex> white;
    CellIndex marked = 0;

    Board(std::initializer_list<std::string_view> rows) {
        int row = 0;
        for (std::string_view text : rows) {
            int column = 0;
            for (char ch : text) {
                if (ch == ' ') continue;
                const CellIndex cell = CellAt(column, row);
                if (ch == 'x') black.push_back(cell);
                if (ch == 'o') white.push_back(cell);
                if (ch == '*') marked = cell;
                ++column;
            }
            EXPECT_EQ(column, kBoardSize) << "row " << row;
            ++row;
        }
        EXPECT_EQ(row, kBoardSize);
    }
};

// Sets `position` to the stones of `board` under `rule`, with `toMove` to move.
inline void SetUpBoard(Position& position, Rule rule, const Board& board, Colour toMove) {
    position.Reset(rule);
    for (CellIndex c : board.black) position.Place(c, Colour::Black);
    for (CellIndex c : board.white) position.Place(c, Colour::White);
    position.SetSideToMove(toMove);
}

// Plays `moves` (names, Black first) from the empty board.
inline void PlayMoves(Position& position, Rule rule,
                      std::initializer_list<std::string_view> moves) {
    position.Reset(rule);
    for (std::string_view m : moves) position.Make(Cell(m));
}

// The cells of a random game of `length` stones: each stone lands near the
// earlier ones (within two steps of a random earlier stone), so lines form
// as in real play. Black's moves never make five, nor under Renju a foul, and
// neither side's does (the game stops short instead).
inline std::vector<CellIndex> RandomGame(Rule rule, int length, std::uint32_t seed) {
    std::mt19937 random(seed);
    Position position(rule);
    std::vector<CellIndex> moves;
    for (int n = 0; n < length; ++n) {
        CellIndex chosen = 0;
        for (int attempt = 0; attempt < 200 && chosen == 0; ++attempt) {
            CellIndex c = kCentreCell;
            if (!moves.empty()) {
                const CellIndex base = moves[random() % moves.size()];
                c = base + static_cast<int>(random() % 5) - 2 +
                    kRowStride * (static_cast<int>(random() % 5) - 2);
            }
            if (!IsBoardCell(c) || !position.IsLegal(c)) continue;
            if (position.Category(position.SideToMove(), c) == kCategoryFive) continue;
            chosen = c;
        }
        if (chosen == 0) break;
        position.Make(chosen);
        moves.push_back(chosen);
    }
    return moves;
}

}  // namespace quintara::strong
