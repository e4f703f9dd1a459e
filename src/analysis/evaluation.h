// What the strong engine made of one position, in the terms a player reads:
// a score or a proven win, the best move and its line. Shared by the game
// review, the live analysis and the tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/position.h"
#include "engine/types.h"
#include "strong/patterns.h"

// The analysis's headers name no more of the strong engine than its rules, so
// that the window's sources, where Qt defines `slots` as a keyword, can
// include them.
namespace quintara::strong {
struct Report;
class Position;
}  // namespace quintara::strong

namespace quintara::analysis {

using strong::Rule;

// The score of a five already on the board, from the winner's point of view:
// the engine's mate score at no distance.
inline constexpr int kWonScore = 30000;

// The strong engine's default transposition table, in MiB.
inline constexpr std::size_t kHashMiB = 64;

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

// The engine's report as an evaluation.
Evaluation FromReport(const strong::Report& report);

// The stones the winner still plays up to and including its five, for a
// proven result of `mate` plies (either sign); 0 for no proven result.
int WinnerMoves(int mate);

// Who moves after `stonesPlayed` stones: Black after an even number.
Colour ColourToMove(int stonesPlayed);

// The colour that wins on the spot when the side to move of `position` plays
// the empty board cell `cell`: itself by a five (the rule decides what counts
// as one), or White when Black plays a foul under Renju; nothing otherwise.
std::optional<Colour> DecidingColour(const strong::Position& position, CellIndex cell);

// The winner of the game that `moves` played in turn from the empty board
// make, when one of them ended it, and how many moves that took; nothing when
// no move decided the game or the moves are no game (a cell off the board or
// played twice).
struct GameEnd {
    Colour winner;
    int moves;  // the deciding move is moves[this - 1]
};
std::optional<GameEnd> FindGameEnd(std::span<const CellIndex> moves, Rule rule);

}  // namespace quintara::analysis
