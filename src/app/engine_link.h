// The program's connection between the game flow and the engine's search. The
// search declares its own level table, so its header stays out of the sources
// that see the game flow's.
#pragma once

#include "engine/types.h"

namespace quintara {

// The search's Think: the move of the side to move, -1 when stopped, 0 for none.
CellIndex SearchThink(int depth, int style);

// Sets or clears the search's stop flag.
void SetSearchStop(bool stop);

// Lets the search dispatch pending window events through `pump` every few
// thousand nodes; nullptr removes it.
void InstallSearchPump(void (*pump)());

}  // namespace quintara
