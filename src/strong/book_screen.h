// Book answers that the strong engine leaves out: where the opening book
// offers several answers, some of them are read by the engine's own long
// thinks, or shown by its games against level 5, as far worse for the side
// that plays them than another answer of the same position. Those are
// listed here, each as a game from the empty board; the engine draws among
// the answers that are left. Where all of a position's answers fare badly,
// the position is listed apart, and there the engine's search plays instead
// of the book.
#pragma once

#include <span>

#include "engine/types.h"

namespace quintara::strong {

// True when the stone `answer` on the empty cell of `board` (element c is cell
// c) gives, in any of the eight symmetries, a position of the list.
bool IsScreenedOut(const CellByte* board, CellIndex answer);

// True when `board`, in any of the eight symmetries, is a position where the
// search plays instead of the book.
bool IsSearchedInstead(const CellByte* board);

// The lists' games, each a string of move names (Black first), for tests.
std::span<const char* const> ScreenedGames();
std::span<const char* const> SearchedGames();

}  // namespace quintara::strong
