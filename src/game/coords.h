// Board points in the two codes the program uses: the MoveCode of the window, the
// game flow and the record files, and the CellIndex of the engine.
#pragma once

#include <string>
#include <string_view>

#include "engine/point.h"
#include "engine/types.h"

namespace quintara {

// A MoveCode is column * kMoveColumnStep + rank, columns and ranks counted from 1.
inline constexpr int kMoveColumnStep = 16;
inline constexpr int kFirstRank = 1;
inline constexpr int kLastRank = kBoardSize;

// The code of the point in column 1..15 (A..O) and rank 1..15 (1 = bottom row).
constexpr MoveCode MoveAt(int column, int rank) {
    return column * kMoveColumnStep + rank;
}

// The column of a code, 1..15 (A..O) for a valid one.
constexpr int MoveColumn(MoveCode m) {
    return m / kMoveColumnStep;
}

// The rank of a code, 1..15 (1 = bottom row) for a valid one.
constexpr int MoveRank(MoveCode m) {
    return m % kMoveColumnStep;
}

// True for the 225 codes that name a board point: both nibbles in 1..15.
constexpr bool IsValidMove(MoveCode m) {
    const int column = MoveColumn(m);
    const int rank = MoveRank(m);
    return column >= 1 && column <= kBoardSize && rank >= kFirstRank && rank <= kLastRank;
}

// The engine cell of a valid code; the result lies in kFirstCell..kLastCell.
CellIndex MoveToCell(MoveCode m);

// The code of a playable engine cell (IsBoardCell(k)).
MoveCode CellToMove(CellIndex k);

// The code of the point at column col0 from the left and row row0 from the top,
// both 0..14, as the window counts them.
MoveCode GridToMove(int col0, int row0);

// The point's name (PointName), for example "H8" for 136 and "A15" for 31.
// Meant for valid codes; others give the same formula's text, which names no
// point.
std::string MoveName(MoveCode m);

// The code named by `token` (ParsePointName's syntax), or kNoPoint. MoveName's
// output always parses back to its code.
MoveCode ParseMoveName(std::string_view token);

}  // namespace quintara
