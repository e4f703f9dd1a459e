// What the game flow asks of the engines besides the position operations: the
// classic think, the strong engine's think by time, their stop flag and what
// each level asks of them. The program links the engines themselves; tests put
// scripted thinks in their place. Nothing of either search is visible through
// this header.
#pragma once

#include "engine/types.h"

namespace quintara {

// The intelligence levels the window offers, 0 (first in the level list) to
// kLevelChoices - 1: the six classic levels, then the master level, which the
// strong engine plays.
inline constexpr int kLevelChoices = 7;
inline constexpr int kMasterLevel = 6;
// How long the master level thinks on a move.
inline constexpr int kMasterThinkMs = 3000;

// What a level asks of the engines: the classic search's depth and style, or
// a think of the strong engine for thinkMs milliseconds when that is above 0.
struct LevelSetting {
    int depth;
    int style;
    int thinkMs = 0;
};

// The setting of `level` (0 .. kLevelChoices - 1): the classic engine's level
// table, and kMasterThinkMs for the master level.
LevelSetting SearchLevelSetting(int level);

// The strong engine's move for the side to move of the engine position, under
// the rule its tables are selected for, after a think of `milliseconds` on a
// worker thread; meanwhile the window's pending events run every few
// milliseconds through the search's pump. A cell, -1 when stopped, 0 for none.
// The engine position is left as it was.
CellIndex StrongThink(int milliseconds);

struct EngineLink {
    // Finds the move of the side to move: a cell, -1 when stopped, 0 for none.
    CellIndex (*think)(int depth, int style);
    // Sets or clears the stop flag of both engines.
    void (*setStopRequest)(bool stop);
    // What a level asks: the engines' own settings unless a test puts others.
    LevelSetting (*levelSetting)(int level) = &SearchLevelSetting;
    // The think by time, as think answers.
    CellIndex (*thinkByTime)(int milliseconds) = &StrongThink;
};

// The link to the engines' own searches.
EngineLink SearchEngineLink();

}  // namespace quintara
