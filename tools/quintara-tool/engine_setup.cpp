#include "engine_setup.h"

#include <chrono>
#include <cstdio>

#include "engine/resource.h"
#include "engine/tables.h"
#include "game/coords.h"

namespace quintara::tool {

bool LoadEngine() {
    static bool loaded = false;
    if (loaded) return true;
    if (!LoadTables(ProgramResources())) {
        std::fprintf(stderr, "quintara-tool: the tables could not be loaded\n");
        return false;
    }
    loaded = true;
    return true;
}

bool SetUpGame(EngineState& engine, std::uint32_t seed, bool ruleOn,
               std::span<const std::string> moves) {
    engine.random.Seed(seed);
    engine.ResetPosition();
    // The verdicts of the moves depend on the tables, so select them first.
    engine.SelectRuleTables(ruleOn ? 1 : 0);
    for (const std::string& name : moves) {
        const MoveCode move = ParseMoveName(name);
        if (move == kNoPoint) {
            std::fprintf(stderr, "quintara-tool: '%s' is not a board point\n", name.c_str());
            return false;
        }
        if (!engine.IsCellEmpty(MoveToCell(move))) {
            std::fprintf(stderr, "quintara-tool: %s is already taken\n", name.c_str());
            return false;
        }
        engine.MakeMove(MoveToCell(move));
    }
    return true;
}

double NowMilliseconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

}  // namespace quintara::tool
