#include "game/engine_link.h"

#include <atomic>
#include <chrono>
#include <future>
#include <vector>

#include "engine/position.h"
#include "search/search.h"
#include "strong/engine.h"

namespace quintara {
namespace {

static_assert(kMasterLevel == kLevelCount, "the master level comes after the classic levels");
static_assert(kLevelChoices == kLevelCount + 1, "the window offers every level of the engines");

// How often the window's events run while the strong engine thinks.
constexpr auto kEventsInterval = std::chrono::milliseconds(5);

// The strong engine's stop flag, which its threads read.
std::atomic<bool> strongStop{false};

// Raises or clears the flag every classic search node looks at and the
// strong engine's flag together.
void SetSearchStopRequest(bool stop) {
    search.stopRequest = stop ? 1 : 0;
    strongStop.store(stop);
}

// The window's strong engine, with its hash made at the first think. Under
// Renju it plays from the opening book, as the classic levels do; the tables,
// and the book with them, are loaded before the first think.
strong::Engine& MasterEngine() {
    struct Master {
        Master() { engine.SetBook(LoadedBook()); }
        strong::Engine engine;
    };
    static Master master;
    return master.engine;
}

}  // namespace

LevelSetting SearchLevelSetting(int level) {
    if (level == kMasterLevel) return {0, 0, kMasterThinkMs};
    return {LevelDepth(level), LevelStyle(level)};
}

CellIndex StrongThink(int milliseconds) {
    std::vector<CellIndex> moves;
    for (int i = 0; i < engine.stoneCount; ++i) moves.push_back(engine.plies[i].cell);
    const Rule rule = RuleOfForbiddenRules(engine.forbiddenRules);
    strong::Limits limits;
    limits.turnTimeMs = milliseconds;
    // Everything happens on the worker, even making the hash at the first think.
    std::future<CellIndex> move = std::async(std::launch::async, [&moves, rule, limits] {
        strong::Engine& master = MasterEngine();
        master.SetRule(rule);
        if (!master.SetMoves(moves)) return CellIndex{0};
        return master.Think(limits, &strongStop).move;
    });
    while (move.wait_for(kEventsInterval) != std::future_status::ready) PumpOneMessage();
    const CellIndex cell = move.get();
    return strongStop.load() ? -1 : cell;
}

EngineLink SearchEngineLink() {
    return EngineLink{&Think, &SetSearchStopRequest, &SearchLevelSetting, &StrongThink};
}

}  // namespace quintara
