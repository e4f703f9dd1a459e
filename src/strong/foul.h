// The exact Renju foul judge as the strong engine sees it: one function over a
// board of cell bytes, answered by the engine's shared judge (engine/
// renju_judge.h). The position screens the common cases with its line classes
// and asks this only where the tables cannot decide (two threes).
#pragma once

#include "engine/types.h"

namespace quintara::strong {

// True when a Black stone on the empty board cell `cell` is a foul under Renju:
// it makes no exactly-five and makes an overline, two or more fours, or two or
// more real threes (a three whose every straight-four point is itself a foul is
// no three). `board` points at cell 0 of a board whose cells -37..755 can be
// read, as the position keeps it. The judge puts stones on the board while it
// looks ahead and takes them away before it returns, so no other thread may
// use the same board meanwhile.
bool IsForbiddenForBlack(const CellByte* board, CellIndex cell);

}  // namespace quintara::strong
