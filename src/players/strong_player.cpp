#include "players/strong_player.h"

#include "strong/engine.h"

namespace quintara {
namespace {

strong::Limits EngineLimits(const PlayerLimits& limits) {
    strong::Limits engine;
    engine.turnTimeMs = limits.turnTimeMs;
    engine.matchTimeLeftMs = limits.matchTimeLeftMs;
    engine.depth = limits.depth;
    engine.nodes = limits.nodes;
    engine.threads = limits.threads;
    if (limits.moveCostMs > 0) engine.moveCostMs = limits.moveCostMs;
    return engine;
}

}  // namespace

StrongPlayer::StrongPlayer(std::size_t hashMiB, const BookData& book)
    : engine_(std::make_unique<strong::Engine>(hashMiB > 0 ? hashMiB : strong::kDefaultHashMiB)) {
    engine_->SetBook(book);
}

StrongPlayer::~StrongPlayer() = default;

CellIndex StrongPlayer::Think(const PlayerPosition& position, const PlayerLimits& limits,
                              const std::atomic<bool>* stop, const PlayerProgress& progress) {
    engine_->SetRule(position.rule);
    if (!engine_->SetMoves(position.moves)) return 0;
    std::function<void(const strong::Report&)> report;
    if (progress) {
        report = [&progress](const strong::Report& r) {
            PlayerReport out;
            out.depth = r.depth;
            out.selectiveDepth = r.selectiveDepth;
            out.score = r.score;
            out.mate = r.mate;
            out.nodes = r.nodes;
            out.nodesPerSecond = r.nodesPerSecond;
            out.timeMs = r.timeMs;
            out.line = r.line;
            progress(out);
        };
    }
    return engine_->Think(EngineLimits(limits), stop, report).move;
}

void StrongPlayer::NewGame() {
    engine_->ClearHash();
}

std::int64_t StrongPlayer::TimeBudgetMs(const PlayerLimits& limits, int stones) {
    return strong::TimeBudgetMs(EngineLimits(limits), stones);
}

}  // namespace quintara
