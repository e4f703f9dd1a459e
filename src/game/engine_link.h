// What the game flow asks of the engines besides the position operations: the
// classic think, the strong engine's think by time and what each level asks of
// them. The program links the engines themselves; tests put scripted thinks in
// their place. Nothing of either search is visible through this header.
#pragma once

#include "engine/think_control.h"
#include "engine/types.h"

namespace quintara {

class ClassicEngine;
struct EngineState;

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

// The classic engine's move for the side to move of its position, at the
// depth and style of a level (ClassicEngine::Think).
CellIndex ClassicThink(ClassicEngine& classic, int depth, int style, const ThinkControl& control);

// The strong engine's move for the side to move of `position`, under the rule
// its tables are selected for, after a think of `milliseconds` on a worker
// thread; meanwhile control.progress runs every few milliseconds on the
// calling thread, and control.stop ends the think. A cell, -1 when stopped, 0
// for none.
CellIndex StrongThink(const EngineState& position, int milliseconds, const ThinkControl& control);

struct EngineLink {
    // Finds the move of the side to move of the engine's position: a cell, -1
    // when stopped, 0 for none; the position is left as it was. The think
    // raises no flag of its own: `control` carries the caller's stop token and
    // the progress call that lets the window's events run.
    CellIndex (*think)(ClassicEngine& classic, int depth, int style,
                       const ThinkControl& control) = &ClassicThink;
    // What a level asks: the engines' own settings unless a test puts others.
    LevelSetting (*levelSetting)(int level) = &SearchLevelSetting;
    // The think by time, as think answers.
    CellIndex (*thinkByTime)(const EngineState& position, int milliseconds,
                             const ThinkControl& control) = &StrongThink;
};

// The link to the engines' own searches.
EngineLink SearchEngineLink();

}  // namespace quintara
