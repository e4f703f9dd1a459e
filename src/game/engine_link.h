// What the game flow asks of the engine's search besides the position
// operations: the think, its stop flag and the depth and style of each level.
// The program links the engine's own search; tests put scripted thinks in its
// place. Nothing of the search itself is visible through this header.
#pragma once

#include "engine/types.h"

namespace quintara {

// The intelligence levels the window offers, 0 (first in the level list) to
// kLevelChoices - 1.
inline constexpr int kLevelChoices = 6;

// The two search parameters of a level.
struct LevelSetting {
    int depth;
    int style;
};

// The depth and style of `level` (0 .. kLevelChoices - 1) in the engine's level table.
LevelSetting SearchLevelSetting(int level);

struct EngineLink {
    // Finds the move of the side to move: a cell, -1 when stopped, 0 for none.
    CellIndex (*think)(int depth, int style);
    // Sets or clears the search's stop flag.
    void (*setStopRequest)(bool stop);
    // The depth and style of a level: the engine's own table unless a test puts another.
    LevelSetting (*levelSetting)(int level) = &SearchLevelSetting;
};

// The link to the engine's own search.
EngineLink SearchEngineLink();

}  // namespace quintara
