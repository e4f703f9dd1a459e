#include "players/strong_player.h"

#include <vector>

#include "players/queries.h"

namespace quintara {

StrongPlayer::StrongPlayer(std::size_t hashMiB, const BookData& book)
    : engine_(std::make_unique<strong::Engine>(hashMiB)) {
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
            static_cast<strong::Report&>(out) = r;
            progress(out);
        };
    }
    return engine_->Think(limits, stop, report).move;
}

Swap2Choice StrongPlayer::Swap2(std::span<const CellIndex> stones, Rule rule,
                                const PlayerLimits& limits, const std::atomic<bool>* stop) {
    engine_->SetRule(rule);
    const PlayerClock now = SteadyMilliseconds;
    const QueryClock clock = TurnClock(now, stop, limits, static_cast<int>(stones.size()));
    return StrongSwap2(*engine_, std::vector<CellIndex>(stones.begin(), stones.end()), limits,
                       clock);
}

void StrongPlayer::NewGame() {
    engine_->ClearHash();
}

}  // namespace quintara
