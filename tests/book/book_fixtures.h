// Boards and codes for the book tests: points written as on the board (H8),
// positions as "BLACK / WHITE".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "book/book.h"
#include "engine/point.h"
#include "engine/types.h"

namespace quintara::bookfix {

using Board = std::array<CellByte, kCellCount>;
using Code = std::array<std::uint8_t, kPositionCodeBytes>;

// The cell of a point such as "H8" on the real board; 0 for a bad name.
inline CellIndex Cell(const std::string& point) {
    const std::optional<Point> p = ParsePointName(point);
    return p ? PointCell(*p) : 0;
}

// The code-frame place (k * 32 + j) of a point, read in the code's own frame.
inline int Place(const std::string& point) {
    return (Cell(point) - kFirstCell) / kRowStride * kBookMoveRowStride +
           (Cell(point) - kFirstCell) % kRowStride;
}

inline Board EmptyBoard() {
    Board b;
    b.fill(kOffBoard);
    for (CellIndex c = 0; c < kCellCount; ++c) {
        if (IsBoardCell(c)) b[c] = kEmpty;
    }
    return b;
}

// A board from "BLACK / WHITE", e.g. "H8 H7 / G7"; "none" or nothing for no stones.
inline Board BoardOf(const std::string& position) {
    Board b = EmptyBoard();
    const auto slash = position.find('/');
    auto put = [&](const std::string& field, CellByte stone) {
        std::istringstream in(field);
        std::string point;
        while (in >> point) {
            if (point != "none") b[Cell(point)] = stone;
        }
    };
    put(position.substr(0, slash), kBlackStone);
    if (slash != std::string::npos) put(position.substr(slash + 1), kWhiteStone);
    return b;
}

inline Code CodeUnder(const Board& board, int symmetry) {
    Code code{};
    const BookSymmetry& s = kBookSymmetries[symmetry];
    CodeBoard(board.data(), s.start, s.step, s.rowStep, code.data());
    return code;
}

// The digit (0 empty, 1 White, 2 Black) a code holds for place (k, j).
inline int DigitAt(const Code& code, int k, int j) {
    int v = code[kCodeGroupsPerRow * k + j / kCellsPerCodeGroup];
    for (int i = j % kCellsPerCodeGroup; i < kCellsPerCodeGroup - 1; ++i) v /= 3;
    return v % 3;
}

// The board a code describes, in the code's own frame.
inline Board BoardOfCode(const std::uint8_t* code) {
    Code c;
    std::copy(code, code + kPositionCodeBytes, c.begin());
    Board b = EmptyBoard();
    constexpr CellByte kByDigit[] = {kEmpty, kWhiteStone, kBlackStone};
    for (int k = 0; k < kBoardSize; ++k) {
        for (int j = 0; j < kBoardSize; ++j) {
            b[kFirstCell + k * kRowStride + j] = kByDigit[DigitAt(c, k, j)];
        }
    }
    return b;
}

// The same position seen through `symmetry`: the stone at place p of `board`
// (read in its own frame) moves to MapBookMove(symmetry, p).
inline Board Transformed(const Board& board, int symmetry) {
    Board out = EmptyBoard();
    for (int k = 0; k < kBoardSize; ++k) {
        for (int j = 0; j < kBoardSize; ++j) {
            out[MapBookMove(symmetry, k * kBookMoveRowStride + j)] =
                board[kFirstCell + k * kRowStride + j];
        }
    }
    return out;
}

}  // namespace quintara::bookfix
