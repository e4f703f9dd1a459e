#include "game/coords.h"

namespace quintara {

CellIndex MoveToCell(MoveCode m) {
    return CellAt(MoveColumn(m) - 1, kLastRank - MoveRank(m));
}

MoveCode CellToMove(CellIndex k) {
    return GridToMove(CellColumn(k), CellRow(k));
}

MoveCode GridToMove(int col0, int row0) {
    return MoveAt(col0 + 1, kLastRank - row0);
}

std::string MoveName(MoveCode m) {
    return PointName({MoveColumn(m), MoveRank(m)});
}

MoveCode ParseMoveName(std::string_view token) {
    const std::optional<Point> point = ParsePointName(token);
    return point ? MoveAt(point->column, point->rank) : kNoPoint;
}

}  // namespace quintara
