#include "openings.h"

#include <string>

namespace quintara::tool {

std::optional<int> FindOpening(std::string_view id) {
    for (int i = 0; i < kOpeningCount; ++i) {
        if (id == kOpenings[i].id || id == std::to_string(i + 1)) return i;
    }
    return std::nullopt;
}

std::vector<CellIndex> OpeningCells(const Opening& opening) {
    std::vector<CellIndex> cells;
    for (Point p : opening.stones) cells.push_back(PointCell(p));
    return cells;
}

}  // namespace quintara::tool
