// Board points as Gomocup engines write them. A move is "x,y": x the column
// from the left, y the row from the top, both from 0. In MESSAGE lines many
// engines write a point as a column letter from 'a' and a row number from 1,
// both again counted from the top left ("h8" is 7,7).
#pragma once

#include <string>
#include <string_view>

#include "engine/types.h"

namespace quintara::client {

enum class PointStatus {
    kPoint,     // a board point
    kOffBoard,  // two numbers, outside the board
    kMalformed  // not two numbers separated by a comma
};

// "x,y" for a board cell.
std::string PointText(CellIndex cell);

// Reads "x,y" (spaces around the numbers allowed) into `cell`, which is set
// only for kPoint.
PointStatus ParsePoint(std::string_view text, CellIndex* cell);

// Reads a point in letter form ("H7", either case) into `cell`; false when the
// token is not one or it is off the board.
bool ParseLetterPoint(std::string_view text, CellIndex* cell);

}  // namespace quintara::client
