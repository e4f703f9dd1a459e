// The classic levels as a player: a level 0..5 of the classic engine, which
// the player owns.
#pragma once

#include <cstdint>
#include <memory>

#include "players/player.h"

namespace quintara {

class ClassicEngine;

// The classic levels, as the game offers them: 0 .. kClassicLevels - 1.
inline constexpr int kClassicLevels = 6;

class ClassicPlayer : public Player {
  public:
    // A player at `level` (0 .. kClassicLevels - 1) whose turn time is read
    // on `clock`. The classic engine's random source is seeded from the clock
    // of the machine until Seed says otherwise.
    explicit ClassicPlayer(int level, PlayerClock clock = SteadyMilliseconds);
    ~ClassicPlayer() override;
    ClassicPlayer(const ClassicPlayer&) = delete;
    ClassicPlayer& operator=(const ClassicPlayer&) = delete;

    int Level() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    // Seeds the random source that the thinks draw from, for thinks that repeat.
    void Seed(std::uint32_t seed);

    // ClassicEngine::Think at the level's depth and style on the position
    // (under the standard rule the classic engine plays free-style). Of the
    // limits it keeps the turn time and the match time left, the smaller
    // where both are given, and looks at them and at `stop` every 8,192
    // nodes; a stopped think gives the move of its last completed iteration.
    // Ticks come every 8,192 nodes, iteration reports after each completed
    // iteration, its re-search included.
    CellIndex Think(const PlayerPosition& position, const PlayerLimits& limits,
                    const std::atomic<bool>* stop = nullptr,
                    const PlayerProgress& progress = {}) override;
    void NewGame() override {}

  private:
    int level_;
    PlayerClock clock_;
    std::unique_ptr<ClassicEngine> classic_;
};

}  // namespace quintara
