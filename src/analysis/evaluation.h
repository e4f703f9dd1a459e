// What the strong engine made of one position, in the terms a player reads:
// a score or a proven win, the best move and its line. Shared by the game
// review, the live analysis and the tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/types.h"
#include "strong/engine.h"

namespace quintara::analysis {

// An analysed position. Scores are from the side to move's point of view.
struct Evaluation {
    int score = 0;
    // Plies to the five when the result is proven: positive when the side to
    // move wins, negative when it loses; 0 otherwise.
    int mate = 0;
    CellIndex best = 0;  // 0 when there is no move
    int depth = 0;
    std::int64_t nodes = 0;
    std::int64_t nodesPerSecond = 0;
    std::vector<CellIndex> line;  // the best line, best first
};

// The stones the winner still plays up to and including its five, for a
// proven result of `mate` plies (either sign); 0 for no proven result.
int WinnerMoves(int mate);

// Who moves after `stonesPlayed` stones: Black after an even number.
Colour ColourToMove(int stonesPlayed);

// The winner of the game that `moves` played in turn from the empty board
// make, when one of them ended it, and how many moves that took; nothing when
// no move decided the game or the moves are no game (a cell off the board or
// played twice).
struct GameEnd {
    Colour winner;
    int moves;  // the deciding move is moves[this - 1]
};
std::optional<GameEnd> FindGameEnd(std::span<const CellIndex> moves, Rule rule);

// The engine's report as an evaluation.
Evaluation FromReport(const strong::Report& report);

// The colour that wins on the spot when the side to move of `position` plays
// the empty board cell `cell`, as the strong engine's judge of the game's end
// (strong/game_end.h) says: itself by a five, or White when Black plays a foul
// under Renju; nothing otherwise, a draw by the full board included.
std::optional<Colour> DecidingColour(const strong::Position& position, CellIndex cell);

}  // namespace quintara::analysis
