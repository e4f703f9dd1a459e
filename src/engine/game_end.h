// Whether a stone ends the game, and why, from what it made. The referee of the
// window reads what a stone made from the classic engine's verdict, the strong
// engine's judge (strong/game_end.h) from the board; both decide here.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace quintara {

enum class EndReason : std::uint8_t {
    kNone,       // the game goes on
    kFive,       // five in a row (exactly five where the rule asks for it): the mover wins
    kOverline,   // Black's six or more under Renju: Black loses
    kForbidden,  // Black's two fours or two real threes under Renju: Black loses
    kFullBoard,  // the last point filled without a five: a draw
};

// The end that a stone of `mover` brings under `rule`, given what it made:
// `made` holds kMadeFive for a five that wins under the rule (for Black under
// Renju only exactly five), kMadeOverline for six or more, and for Black under
// Renju the forbidden shapes it makes; `fillsBoard` whether it is the last
// point. A five wins before anything else is looked at.
constexpr EndReason EndOfStone(VerdictFlags made, Rule rule, Colour mover, bool fillsBoard) {
    if ((made & kMadeFive) != 0) return EndReason::kFive;
    if (rule == Rule::kRenju && mover == Colour::Black && (made & kForbiddenShapes) != 0) {
        return (made & kMadeOverline) != 0 ? EndReason::kOverline : EndReason::kForbidden;
    }
    return fillsBoard ? EndReason::kFullBoard : EndReason::kNone;
}

}  // namespace quintara
