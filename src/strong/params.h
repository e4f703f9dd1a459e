// The strong search's tuned values, in one place. Each was set by matches or
// by the bench; a change here changes how the engine plays, and is matched
// before it is kept. The switches that tests and tuning runs vary stay in
// SearchOptions (search.h).
#pragma once

namespace quintara::strong {

// Aspiration windows start at this depth; before it, each iteration
// searches the full window.
inline constexpr int kAspirationFromDepth = 4;
// Static pruning: a node this close to the leaves whose evaluation beats beta
// by the margin per ply (SearchOptions::staticPruneMargin) is not searched.
inline constexpr int kStaticPruneDepth = 3;
// Late moves: at depths 1 to kLateMoveDepth a node that is not on the
// principal line tries only this many quiet moves.
inline constexpr int kLateMoveLimit[] = {0, 8, 12, 18};
inline constexpr int kLateMoveDepth = 3;
// Late-move reductions: the n-th move at `depth` is reduced by
// kReductionBase + ln(depth) * ln(n) / kReductionDivisor plies, rounded down.
inline constexpr double kReductionBase = 0.4;
inline constexpr double kReductionDivisor = 1.9;
// Plies below the last own threat of the quiescence at which an answer to a
// threat is no longer searched.
inline constexpr int kQuiescenceFloor = 4;
// The least depth at which a node may pass the turn.
inline constexpr int kNullMoveDepth = 3;

}  // namespace quintara::strong
