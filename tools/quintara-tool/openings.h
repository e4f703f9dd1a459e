// The 26 standard Renju openings (game/openings.h) as the tool's commands name
// and play them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "game/openings.h"

namespace quintara::tool {

// The index (0..25) of "1".."26" (the direct openings first) or of "D1".."I13".
std::optional<int> FindOpening(std::string_view id);

// The opening's three stones as engine cells, in the order they are played.
std::vector<CellIndex> OpeningCells(const Opening& opening);

}  // namespace quintara::tool
