#include "ui/board_geometry.h"

#include "game/coords.h"

namespace quintara {

BoardGeometry MakeBoardGeometry(int pictureTop) {
    BoardGeometry g;
    g.pictureLeft = 0;
    g.pictureTop = pictureTop;
    g.gridLeft = g.pictureLeft + kGridMargin;
    g.gridTop = g.pictureTop + kGridMargin;
    g.gridStepX = kGridStep;
    g.gridStepY = kGridStep;
    g.stoneOffset = kStoneOffset;
    return g;
}

PixelPoint PointToPixel(const BoardGeometry& g, MoveCode m) {
    const int column = MoveColumn(m);
    const int rank = MoveRank(m);
    return {(column - 1) * g.gridStepX + g.gridLeft, (kLastRank - rank) * g.gridStepY + g.gridTop};
}

MoveCode PixelToPoint(const BoardGeometry& g, int x, int y) {
    // Half steps first, then rounding up to whole steps: C++ division truncates
    // toward zero, which widens the first column and row.
    const int a = (x - g.gridLeft) / (g.gridStepX / 2);
    const int b = (y - g.gridTop) / (g.gridStepY / 2);
    const int col0 = (a + 1) / 2;
    const int row0 = (b + 1) / 2;
    if (col0 < 0 || col0 >= kBoardSize || row0 < 0 || row0 >= kBoardSize) return kNoPoint;
    return GridToMove(col0, row0);
}

PixelPoint StoneCorner(const BoardGeometry& g, MoveCode m) {
    const PixelPoint p = PointToPixel(g, m);
    return {p.x - g.stoneOffset, p.y - g.stoneOffset - kStoneRaise};
}

}  // namespace quintara
