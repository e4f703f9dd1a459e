// The engine link's think by time: the strong engine thinks on a worker thread
// while the progress calls let the window's events run, and a stop raised by
// one of those events ends the think at once without a move.
#include "game/engine_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "engine/position.h"
#include "engine/resource.h"
#include "engine/tables.h"
#include "game/coords.h"
#include "search/search.h"

namespace quintara {
namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TEST(EngineLinkTest, StrongThinkRunsOnAWorkerWhileTheEventsPump) {
    constexpr int kShortThinkMs = 300;
    constexpr int kLongThinkMs = 60000;
    constexpr int kStopPump = 20;  // about a tenth of a second in
    constexpr std::int64_t kStopAllowanceMs = 3000;
    ASSERT_TRUE(LoadTables(ProgramResources()));
    ClassicEngine classic;
    EngineState& engine = classic.engine;
    engine.SelectRuleTables(1);
    std::vector<CellIndex> game;
    for (const char* name : {"H8", "I9", "G7", "J10", "G9"}) {
        game.push_back(MoveToCell(ParseMoveName(name)));
        engine.MakeMove(game.back());
    }
    const EngineLink link = SearchEngineLink();
    EXPECT_EQ(link.levelSetting(kMasterLevel).thinkMs, kMasterThinkMs);
    EXPECT_EQ(link.levelSetting(kMasterLevel - 1).thinkMs, 0) << "the classic levels search";

    // The window's events as the progress calls let them run: one of them may
    // be the stop command.
    std::atomic<bool> stop{false};
    int pumps = 0;
    int stopAtPump = 0;  // 0: never
    const ThinkControl control{&stop, [&](const SearchProgress&) {
                                   ++pumps;
                                   if (pumps == stopAtPump) stop.store(true);
                               }};
    const CellIndex move = link.thinkByTime(engine, kShortThinkMs, control);
    EXPECT_TRUE(IsBoardCell(move) && engine.IsCellEmpty(move)) << move;
    EXPECT_GT(pumps, 5) << "the events ran while the engine thought";

    pumps = 0;
    stopAtPump = kStopPump;
    const std::int64_t start = NowMs();
    EXPECT_EQ(link.thinkByTime(engine, kLongThinkMs, control), -1);
    EXPECT_LT(NowMs() - start, kStopAllowanceMs) << "the stop ends the think at once";

    ASSERT_EQ(engine.stoneCount, static_cast<int>(game.size()));
    for (std::size_t i = 0; i < game.size(); ++i) EXPECT_EQ(engine.plies[i].cell, game[i]);
    FreeTables();
}

}  // namespace
}  // namespace quintara
