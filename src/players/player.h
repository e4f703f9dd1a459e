// One interface for whatever engine plays a move: a front end hands a player
// the game (its moves and its rule) with the limits of the think, a stop token
// and a progress callback, and gets the move back.
//
// The think is synchronous: Think runs on the calling thread and returns the
// move. A caller that must not wait (the window) runs it on a worker thread
// and raises the stop token from its own; one that may wait (the protocol, the
// match tool, the tests) calls it directly and gets repeatable thinks without
// any thread of the interface's own. An asynchronous start and stop would
// give every player a thread and a hand-over of the result, and still come
// down to this call on the worker; an engine behind a protocol client fits
// the same call, its client waiting for the answer while it watches the token.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/types.h"

namespace quintara {

// The game a player thinks on: the stones in move order, Black first, and the
// rule. The side to move follows from the number of moves.
struct PlayerPosition {
    std::span<const CellIndex> moves;
    Rule rule = Rule::kRenju;
};

// What a think may spend. Zero means no limit; with no limit at all the think
// ends as its player decides: the classic levels at their depth, the strong
// engine at a win or a stop.
struct PlayerLimits {
    std::int64_t turnTimeMs = 0;       // the time for this move
    std::int64_t matchTimeLeftMs = 0;  // what is left of the time for the whole game
    int depth = 0;                     // the last depth of the deepening
    std::int64_t nodes = 0;            // nodes of all threads together
    int threads = 0;                   // 0: as many as the machine has cores
    // What each move costs the match clock besides its think; 0: the engine's least.
    std::int64_t moveCostMs = 0;
};

// A look at a running think, on the thinking thread.
struct PlayerReport {
    // kTick: the think is running (every 8,192 nodes of a classic think; the
    // other fields are 0); kIteration: a completed iteration of the deepening.
    enum Kind : std::uint8_t { kTick, kIteration };
    Kind kind = kIteration;
    int depth = 0;           // the horizon or depth of the iteration; 0 for a solver's win
    int selectiveDepth = 0;  // the farthest ply reached; 0 where the engine does not say
    int score = 0;           // from the side to move's point of view
    // Plies to the five when the score is a proven result: positive when the
    // side to move wins, negative when it loses; 0 otherwise.
    int mate = 0;
    std::int64_t nodes = 0;
    std::int64_t nodesPerSecond = 0;
    std::int64_t timeMs = 0;      // since the think began
    std::vector<CellIndex> line;  // the principal variation
};

using PlayerProgress = std::function<void(const PlayerReport&)>;

// Milliseconds of a steady clock; only differences are used.
using PlayerClock = std::function<std::int64_t()>;

// Milliseconds of std::chrono::steady_clock.
std::int64_t SteadyMilliseconds();

// An engine that plays moves. One player thinks one position at a time;
// players are independent, so several may think at once on different threads.
class Player {
  public:
    virtual ~Player() = default;

    // The move for the side to move of `position`, thought within `limits` on
    // the calling thread. `stop`, when given, ends the think as soon as it
    // reads true; the move is then the best one found so far. `progress`, when
    // given, hears the think on the calling thread and may raise `stop`.
    // Returns a board cell, or 0 when the player has no move (a full board,
    // moves that are no game, or a stop before any move was found).
    virtual CellIndex Think(const PlayerPosition& position, const PlayerLimits& limits,
                            const std::atomic<bool>* stop = nullptr,
                            const PlayerProgress& progress = {}) = 0;

    // A new game begins: what the player learnt of the last one is forgotten.
    virtual void NewGame() = 0;
};

}  // namespace quintara
