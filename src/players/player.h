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
#include "strong/engine.h"

namespace quintara {

// The game a player thinks on: the stones in move order, Black first, and the
// rule. The side to move follows from the number of moves.
struct PlayerPosition {
    std::span<const CellIndex> moves;
    Rule rule = Rule::kRenju;
};

// What a think may spend: the strong engine's limits, which say all that a
// front end allows. The classic levels keep only the time of them.
using PlayerLimits = strong::Limits;

// A look at a running think, on the thinking thread: a completed iteration of
// the deepening, or a win found by the threat solvers at the root, as the
// strong engine reports one (kIteration), or only that the think is running
// (kTick, every 8,192 nodes of a classic think, with the report's fields empty).
struct PlayerReport : strong::Report {
    enum Kind : std::uint8_t { kTick, kIteration };
    Kind kind = kIteration;
};

using PlayerProgress = std::function<void(const PlayerReport&)>;

// Milliseconds of a steady clock; only differences are used.
using PlayerClock = std::function<std::int64_t()>;

// A choice of the Swap2 opening: take the other colour, or place these stones.
struct Swap2Choice {
    bool swap = false;
    std::vector<CellIndex> stones;
};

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

    // One step of the Swap2 opening under `rule` (free-style or standard)
    // after `stones` (Black first): on an empty board three stones; after
    // three, SWAP, a fourth stone, or a fourth and a fifth; after five, SWAP
    // or a sixth. Thought within `limits` as Think is. A choice that fits none
    // of these (no stones and no swap, as players without an opening of their
    // own answer) is for the caller to refuse.
    virtual Swap2Choice Swap2(std::span<const CellIndex> stones, Rule rule,
                              const PlayerLimits& limits, const std::atomic<bool>* stop = nullptr) {
        (void)stones, (void)rule, (void)limits, (void)stop;
        return {};
    }

    // A new game begins: what the player learnt of the last one is forgotten.
    virtual void NewGame() = 0;
};

}  // namespace quintara
