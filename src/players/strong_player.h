// The strong engine as a player: it owns a strong::Engine with its hash and
// its opening book.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "book/book.h"
#include "players/player.h"

namespace quintara {

namespace strong {
class Engine;
}

class StrongPlayer : public Player {
  public:
    // A strong engine with a hash of `hashMiB` (0: the engine's default size)
    // that plays from `book` under Renju (no book: one without records); the
    // book's records and index must outlive the player.
    explicit StrongPlayer(std::size_t hashMiB = 0, const BookData& book = {});
    ~StrongPlayer() override;
    StrongPlayer(const StrongPlayer&) = delete;
    StrongPlayer& operator=(const StrongPlayer&) = delete;

    // The engine itself, for its hash, switches and evaluation table.
    strong::Engine& Engine() { return *engine_; }

    // strong::Engine::Think on the position; every completed iteration is
    // reported, and there are no ticks.
    CellIndex Think(const PlayerPosition& position, const PlayerLimits& limits,
                    const std::atomic<bool>* stop = nullptr,
                    const PlayerProgress& progress = {}) override;
    // Empties the hash.
    void NewGame() override;

    // The turn time that a think within `limits` may use at most on a board
    // with `stones` stones (strong::TimeBudgetMs); 0 when there is no time limit.
    static std::int64_t TimeBudgetMs(const PlayerLimits& limits, int stones);

  private:
    std::unique_ptr<strong::Engine> engine_;
};

}  // namespace quintara
