// The strong engine as a player: it owns a strong::Engine with its hash and
// its opening book.
#pragma once

#include <cstddef>
#include <memory>

#include "book/book.h"
#include "players/player.h"

namespace quintara {

class StrongPlayer : public Player {
  public:
    // A strong engine with a hash of `hashMiB` that plays from `book` under
    // Renju (no book: one without records); the book's records and index must
    // outlive the player.
    explicit StrongPlayer(std::size_t hashMiB = strong::kDefaultHashMiB, const BookData& book = {});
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
    // The choice the engine judges best, within the turn time of `limits`.
    Swap2Choice Swap2(std::span<const CellIndex> stones, Rule rule, const PlayerLimits& limits,
                      const std::atomic<bool>* stop = nullptr) override;
    // Empties the hash.
    void NewGame() override;

  private:
    std::unique_ptr<strong::Engine> engine_;
};

}  // namespace quintara
