// Black's forbidden points in a game's position, for the board to mark, and the
// stones that ended a finished game. The points are judged
// by the engine's exact Renju judge on a board of the record's own, so they can
// be asked for at any time, also while the engine searches.
#pragma once

#include <vector>

#include "engine/types.h"
#include "game/game_flow.h"
#include "game/game_record.h"

namespace quintara {

// The empty points of the position of `record`'s stones on the board where a
// Black stone would be forbidden (a double three, a double four or an overline,
// without a five), in increasing MoveCode order. None while the engine's
// tables are not loaded.
std::vector<MoveCode> BlackForbiddenPoints(const GameRecord& record);

// The forbidden points to mark now: BlackForbiddenPoints of the game's record
// when the forbidden-move rule is in force, Black is to move and the game is
// not over; none otherwise.
std::vector<MoveCode> ForbiddenPointsToMark(const GameFlow& flow);

// The stones that ended a finished game, for the board to mark: the winning
// line of the last stone (every stone of it, in increasing MoveCode order), or
// the last stone itself when it was Black's forbidden move that lost. Nothing
// while the game goes on or after a draw.
struct GameEndStones {
    std::vector<MoveCode> five;
    MoveCode foul = kNoPoint;
};
GameEndStones GameEndStonesToMark(const GameFlow& flow);

}  // namespace quintara
