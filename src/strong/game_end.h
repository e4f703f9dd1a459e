// The judge of whether a move ends the game, and why, read from the board: a
// five as the rule counts it wins; Black's overline, two fours or two real
// threes under Renju lose; the last point filled without either draws. It reads
// what the move makes and lets EndOfStone (engine/game_end.h) decide, as the
// window's referee does with the classic engine's verdict. The referee of the
// tool's engine games and the analysis both ask it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/game_end.h"
#include "engine/types.h"

namespace quintara::strong {

struct GameEnding {
    EndReason reason = EndReason::kNone;
    std::optional<Colour> winner;  // nothing for kNone and kFullBoard
};

// What `mover` playing the empty board cell `cell` does to the game on
// `board`, which holds `stones` stones before the move. `board` is read as
// IsForbiddenForBlack reads it (cell 0 of a board whose cells -37..755 can be
// read); the move is not made, and the board is left as it was found.
//
// Under every rule exactly five wins, for Black under Renju whatever else the
// move makes. Six or more win in free-style and for White under Renju, nothing
// under the standard rule, and lose for Black under Renju.
GameEnding JudgeMove(const CellByte* board, CellIndex cell, Colour mover, Rule rule, int stones);

}  // namespace quintara::strong
