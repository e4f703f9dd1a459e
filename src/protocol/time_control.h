// How long the front end thinks on a turn: the clock settings a manager sends,
// the deadline of a classic level's think and the clock the strong engine is
// given.
#pragma once

#include <array>
#include <cstdint>

namespace quintara {

// Defaults until the manager sends its own values (milliseconds).
inline constexpr std::int64_t kDefaultTurnLimitMs = 30'000;
inline constexpr std::int64_t kDefaultMatchLimitMs = 1'000'000'000;

// Kept back from every limit for reading, writing and process switches; on
// short limits a quarter of the limit instead.
inline constexpr std::int64_t kSafetyMarginMs = 120;
inline constexpr std::int64_t kMarginDivisor = 4;
// The strong engine's turn when the manager asks for the fastest answer.
inline constexpr std::int64_t kFastestTurnMs = 100;
// What the strong engine keeps back from the turn limit: its think ends on
// time within a millisecond or two and keeps its own margin for leaving the
// search (strong::TimeBudgetMs), so this covers the reading of the position
// and the writing of the answer.
inline constexpr std::int64_t kStrongTurnMarginMs = 2;
inline constexpr std::int64_t kStrongTurnMarginDivisor = 64;

// The clock as the manager set it, in milliseconds.
struct TimeSettings {
    std::int64_t turnLimit = kDefaultTurnLimitMs;    // 0: play as fast as possible
    std::int64_t matchLimit = kDefaultMatchLimitMs;  // 0: no limit on the match
    std::int64_t timeLeft = kDefaultMatchLimitMs;    // of the match, at the start of the turn
};

// The latest a turn may answer, in milliseconds from its start: the turn limit
// (the default one when it is 0) and the match time left, each less the safety
// margin; 0 or more.
std::int64_t TurnDeadline(const TimeSettings& settings);

// The clock the strong engine thinks under, which spreads the match time over
// the moves to come and keeps its own margin for leaving the search.
struct EngineClock {
    std::int64_t turnMs;       // the turn limit less its margin, at least 1; kFastestTurnMs for 0
    std::int64_t matchLeftMs;  // the match time left less the margin, at least 1; 0: no limit
};
EngineClock StrongEngineClock(const TimeSettings& settings);

// What a move of the strong engine costs the match clock beyond the time its
// think was meant to take, read from the time left that the manager sends at
// every turn: the answer's way to the manager and back, and on a loaded
// machine the think's overrun of its budget. The engine keeps this much back
// for every move it may still have to play (strong::Limits::moveCostMs).
class MoveCostMeter {
  public:
    // The start of a turn: the match time left as the manager gave it, and
    // the stones on the board. When the meter's last turn was the side's
    // previous move of the same game (two stones fewer, no less time left
    // then), what that move cost beyond its plan joins the estimate.
    void StartTurn(std::int64_t timeLeftMs, int stones);
    // The end of the turn: the time its think was meant to take, which is the
    // time it took, at most its budget.
    void EndTurn(std::int64_t plannedMs);
    // The mean cost of the last few moves measured, at least
    // strong::kLeastMoveCostMs.
    std::int64_t PerMoveMs() const;

  private:
    static constexpr int kSamples = 8;
    std::array<std::int64_t, kSamples> costs_{};
    int count_ = 0;
    int next_ = 0;
    std::int64_t turnLeftMs_ = 0;
    int turnStones_ = -1;
    std::int64_t plannedMs_ = -1;  // -1: the turn has not ended
};

}  // namespace quintara
