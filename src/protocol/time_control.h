// How long the front end thinks on a turn: the clock settings a manager sends
// and the plan the search is stopped by.
#pragma once

#include <cstdint>

namespace quintara {

// Defaults until the manager sends its own values (milliseconds).
inline constexpr std::int64_t kDefaultTurnLimitMs = 30'000;
inline constexpr std::int64_t kDefaultMatchLimitMs = 1'000'000'000;

// Kept back from every limit for reading, writing and process switches; on
// short limits a quarter of the limit instead.
inline constexpr std::int64_t kSafetyMarginMs = 120;
inline constexpr std::int64_t kMarginDivisor = 4;
// The share of the match clock one turn may use: the time left over this.
inline constexpr std::int64_t kMovesToGo = 16;
// A new iteration starts only while less than this part of the target has
// passed (an iteration takes a few times as long as the one before it).
inline constexpr std::int64_t kNewIterationDivisor = 2;

// The clock as the manager set it, in milliseconds.
struct TimeSettings {
    std::int64_t turnLimit = kDefaultTurnLimitMs;    // 0: play as fast as possible
    std::int64_t matchLimit = kDefaultMatchLimitMs;  // 0: no limit on the match
    std::int64_t timeLeft = kDefaultMatchLimitMs;    // of the match, at the start of the turn
};

// Milliseconds from the start of the turn.
struct TurnPlan {
    std::int64_t target;       // once an iteration has completed, stop at this time
    std::int64_t startBefore;  // no new iteration starts at or after this time
    std::int64_t deadline;     // stop at this time whatever has completed
};

// The plan of one turn: the deadline keeps a margin below the turn limit and
// the time left of the match; the target is the turn's share of the match
// clock, never beyond the deadline. A turn limit of 0 asks for the first
// iteration only. All times are 0 or more.
TurnPlan PlanTurn(const TimeSettings& settings);

}  // namespace quintara
