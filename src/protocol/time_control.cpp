#include "protocol/time_control.h"

#include <algorithm>

namespace quintara {
namespace {

// The time usable out of `limit`, keeping the safety margin back.
std::int64_t Usable(std::int64_t limit) {
    const std::int64_t margin = std::min(kSafetyMarginMs, limit / kMarginDivisor);
    return std::max<std::int64_t>(0, limit - margin);
}

}  // namespace

TurnPlan PlanTurn(const TimeSettings& settings) {
    // Without a turn limit the first iteration alone is wanted; the default
    // limit only bounds it.
    const bool fastest = settings.turnLimit <= 0;
    std::int64_t deadline = Usable(fastest ? kDefaultTurnLimitMs : settings.turnLimit);
    std::int64_t target = fastest ? 0 : deadline;
    if (settings.matchLimit > 0) {
        const std::int64_t left = std::max<std::int64_t>(0, settings.timeLeft);
        deadline = std::min(deadline, Usable(left));
        target = std::min({target, deadline, left / kMovesToGo});
    }
    return TurnPlan{target, target / kNewIterationDivisor, deadline};
}

}  // namespace quintara
