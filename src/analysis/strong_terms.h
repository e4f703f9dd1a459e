// The analysis's own terms in the strong engine's: its reports and
// what a move on its position decides. For the analysis's sources only.
#pragma once

#include <optional>

#include "analysis/evaluation.h"
#include "strong/engine.h"

namespace quintara::analysis {

// The engine's report as an evaluation.
Evaluation FromReport(const strong::Report& report);

// The colour that wins on the spot when the side to move of `position` plays
// the empty board cell `cell`: itself by a five (the rule decides what counts
// as one), or White when Black plays a foul under Renju; nothing otherwise.
std::optional<Colour> DecidingColour(const strong::Position& position, CellIndex cell);

}  // namespace quintara::analysis
