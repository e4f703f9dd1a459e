// The referee: turns what a stone made into the verdict text of the status bar and
// an outcome for the game flow, and asks Black whether a forbidden move stands.
#pragma once

#include "engine/types.h"
#include "game/window.h"

namespace quintara {

enum class RefereeOutcome {
    ForbiddenLoss = 0,       // Black chose to play the forbidden move and loses
    ForbiddenWithdrawn = 1,  // Black declined it; the stone is to be taken back
    Five = 2,                // the stone made five; its side wins
    PlayOn = 4,              // nothing ends the game
};

// Writes the verdict of the stone just made at `stone` (its VerdictFlags in
// `verdictFlags`) to the verdict panel. `stoneCount` is the engine's count
// including that stone; odd means the stone is Black's. A five wins before
// anything else is looked at. A forbidden shape of a Black stone raises the
// forbidden-move question only when `ruleEnforced`; otherwise it is only named
// and play goes on. The question is about `stone`, and Cancel is its default.
RefereeOutcome AnnounceVerdict(GameWindow& window, int verdictFlags, bool ruleEnforced,
                               int stoneCount, MoveCode stone);

// Shows the side and number of the last stone in the move-number panel ("" when
// `stoneCount` is 0) and clears the pointer panel.
void ShowMoveNumber(GameWindow& window, int stoneCount);

}  // namespace quintara
