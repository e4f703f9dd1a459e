// Board points as players write them: a column letter A..O and a rank 1..15
// counted from the bottom row, so "H8" is the centre. The one parser and namer
// of such names; the window, the record files, the books and the tools all go
// through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace quintara {

inline constexpr char kFirstColumnLetter = 'A';

// A point by its column, 1..15 (A..O), and its rank, 1..15 (1 = bottom row).
struct Point {
    int column;
    int rank;
    friend constexpr bool operator==(Point, Point) = default;
};

constexpr bool IsBoardPoint(Point p) {
    return p.column >= 1 && p.column <= kBoardSize && p.rank >= 1 && p.rank <= kBoardSize;
}

// The engine cell of a board point, and the point of a board cell.
constexpr CellIndex PointCell(Point p) {
    return CellAt(p.column - 1, kBoardSize - p.rank);
}
constexpr Point CellPoint(CellIndex c) {
    return {CellColumn(c) + 1, kBoardSize - CellRow(c)};
}

// The letter with character code 64 + column followed by the decimal rank, for
// example "H8" for {8, 8} and "A15" for {1, 15}. Meant for board points; others
// give the same formula's text, which names no point.
std::string PointName(Point p);

// The point named by `name`, or nothing. Accepted is exactly a column letter
// A..O in either case followed at once by a rank 1..15 in plain decimal: one
// digit 1..9, or two digits 10..15. Rejected: an empty name, a sign, white
// space anywhere, leading zeros ("H08"), rank 0 or above 15, and any character
// after the rank. PointName's output for a board point always parses back to it.
std::optional<Point> ParsePointName(std::string_view name);

}  // namespace quintara
