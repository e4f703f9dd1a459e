#include "players/classic_player.h"

#include <algorithm>
#include <chrono>

#include "engine/position.h"
#include "search/search.h"

namespace quintara {

static_assert(kClassicLevels == kLevelCount, "the player offers every classic level");

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// The classic think's deadline from the start: the smaller of the turn time
// and the match time left, of those given; 0 for none.
std::int64_t ClassicDeadlineMs(const PlayerLimits& limits) {
    if (limits.turnTimeMs > 0 && limits.matchTimeLeftMs > 0) {
        return std::min(limits.turnTimeMs, limits.matchTimeLeftMs);
    }
    return std::max(limits.turnTimeMs, limits.matchTimeLeftMs);
}

}  // namespace

ClassicPlayer::ClassicPlayer(int level, PlayerClock clock)
    : level_(level), clock_(std::move(clock)), classic_(std::make_unique<ClassicEngine>()) {}

ClassicPlayer::~ClassicPlayer() = default;

void ClassicPlayer::Seed(std::uint32_t seed) {
    classic_->engine.random.Seed(seed);
}

CellIndex ClassicPlayer::Think(const PlayerPosition& position, const PlayerLimits& limits,
                               const std::atomic<bool>* stop, const PlayerProgress& progress) {
    EngineState& engine = classic_->engine;
    engine.ResetPosition();
    // The verdicts of the moves depend on the tables, so they come first.
    engine.SelectRuleTables(ForbiddenRulesOf(position.rule));
    for (const CellIndex c : position.moves) {
        if (!IsBoardCell(c) || !engine.IsCellEmpty(c) || engine.stoneCount >= kBoardCells) {
            return 0;
        }
        engine.MakeMove(c);
    }

    const std::int64_t deadline = ClassicDeadlineMs(limits);
    const std::int64_t start = clock_();
    const auto elapsed = [&] { return clock_() - start; };
    std::atomic<bool> halt{false};
    CellIndex lastMove = 0;  // of the last completed iteration
    PlayerReport tick;
    tick.kind = PlayerReport::kTick;
    const ThinkControl control{&halt, [&](const SearchProgress& p) {
                                   if (p.kind == SearchProgress::kNodes) {
                                       // The tick may raise the stop, which is read at once.
                                       if (progress) progress(tick);
                                       const bool stopped = stop != nullptr && stop->load();
                                       if (stopped || (deadline > 0 && elapsed() >= deadline)) {
                                           halt.store(true);
                                       }
                                       return;
                                   }
                                   if (p.move == 0) return;
                                   lastMove = p.move;
                                   if (!progress) return;
                                   PlayerReport report;
                                   report.depth = p.horizon;
                                   report.score = p.score;
                                   report.nodes = p.nodes;
                                   report.timeMs = elapsed();
                                   report.nodesPerSecond = report.nodes * 1000 /
                                                           std::max<std::int64_t>(1, report.timeMs);
                                   const CellIndex* line = classic_->search.pvTable[0];
                                   for (int i = 0; i < kMaxDistance && line[i] != 0; ++i) {
                                       report.line.push_back(line[i]);
                                   }
                                   progress(report);
                               }};
    const CellIndex move = classic_->Think(LevelDepth(level_), LevelStyle(level_), control);
    return move == -1 ? lastMove : move;
}

}  // namespace quintara
