#include "game/engine_link.h"

#include <atomic>
#include <chrono>
#include <future>
#include <vector>

#include "engine/position.h"
#include "players/strong_player.h"
#include "search/search.h"

namespace quintara {
namespace {

static_assert(kMasterLevel == kLevelCount, "the master level comes after the classic levels");
static_assert(kLevelChoices == kLevelCount + 1, "the window offers every level of the engines");

// How often the window's events run while the strong engine thinks.
constexpr auto kEventsInterval = std::chrono::milliseconds(5);

// The window's strong player, with its hash made at the first think. Under
// Renju it plays from the opening book, as the classic levels do; the tables,
// and the book with them, are loaded before the first think.
StrongPlayer& MasterPlayer() {
    static StrongPlayer master(strong::kDefaultHashMiB, LoadedBook());
    return master;
}

}  // namespace

LevelSetting SearchLevelSetting(int level) {
    if (level == kMasterLevel) return {0, 0, kMasterThinkMs};
    return {LevelDepth(level), LevelStyle(level)};
}

CellIndex ClassicThink(ClassicEngine& classic, int depth, int style, const ThinkControl& control) {
    return classic.Think(depth, style, control);
}

CellIndex StrongThink(const EngineState& position, int milliseconds, const ThinkControl& control) {
    std::vector<CellIndex> moves;
    for (int i = 0; i < position.stoneCount; ++i) moves.push_back(position.plies[i].cell);
    const Rule rule = RuleOfForbiddenRules(position.forbiddenRules);
    PlayerLimits limits;
    limits.turnTimeMs = milliseconds;
    const std::atomic<bool>* const stop = control.stop;
    // Everything happens on the worker, even making the hash at the first think.
    std::future<CellIndex> move = std::async(std::launch::async, [&moves, rule, limits, stop] {
        return MasterPlayer().Think({moves, rule}, limits, stop);
    });
    while (move.wait_for(kEventsInterval) != std::future_status::ready) {
        if (control.progress) control.progress({SearchProgress::kNodes, 0, 0, 0, 0});
    }
    const CellIndex cell = move.get();
    return stop != nullptr && stop->load() ? -1 : cell;
}

EngineLink SearchEngineLink() {
    return EngineLink{&ClassicThink, &SearchLevelSetting, &StrongThink};
}

}  // namespace quintara
