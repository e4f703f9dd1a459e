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

// The analysis's headers name nothing of the strong engine, which stays
// private to the analysis: its users (the window, whose sources Qt's `slots`
// keyword would keep from including the engine's headers, and the tool) see
// only these terms.
namespace quintara::analysis {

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

}  // namespace quintara::analysis
