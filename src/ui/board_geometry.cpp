#include "ui/board_geometry.h"

#include <algorithm>
#include <cmath>

#include "game/coords.h"

namespace quintara {
namespace {

// Positions are taken to unit pixels with this much slack, so that a position
// computed from a point's own unit lands in that unit despite rounding.
constexpr double kUnitSlack = 1e-9;

// The offset that puts the board's `extent` units (`scale` each) in the middle
// of `room` pixels, or at 0 when it does not fit.
double CentreIn(double room, double extent, double scale) {
    return std::max(0.0, (room - extent * scale) / 2.0);
}

// `offset` moved so that the unit `unit` after it lies on a whole device pixel.
double SnapToDevice(double offset, double unit, double scale, double ratio) {
    const double device = (offset + unit * scale) * ratio;
    return std::round(device) / ratio - unit * scale;
}

}  // namespace

BoardGeometry FitBoard(double width, double height, int labelBand, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int extent = BoardExtent(labelBand);
    const double fit = std::min(width, height) / extent;
    double scale = 1.0;
    if (fit > 1.0) {
        const double deviceStep = std::floor(kGridStep * fit * ratio + kUnitSlack);
        scale = std::max(1.0, deviceStep / (kGridStep * ratio));
    }
    BoardGeometry g;
    g.scale = scale;
    g.labelBand = labelBand;
    g.pictureLeft = CentreIn(width, extent, scale) + labelBand * scale;
    g.pictureTop = CentreIn(height, extent, scale);
    g.pictureLeft = SnapToDevice(g.pictureLeft, kGridMargin, scale, ratio);
    g.pictureTop = SnapToDevice(g.pictureTop, kGridMargin, scale, ratio);
    return g;
}

PixelPoint PointToPixel(const BoardGeometry& g, MoveCode m) {
    const int column = MoveColumn(m);
    const int rank = MoveRank(m);
    const int u = kGridMargin + (column - 1) * kGridStep;
    const int v = kGridMargin + (kLastRank - rank) * kGridStep;
    return {g.pictureLeft + u * g.scale, g.pictureTop + v * g.scale};
}

MoveCode PixelToPoint(const BoardGeometry& g, double x, double y) {
    const int u = static_cast<int>(std::floor((x - g.pictureLeft) / g.scale + kUnitSlack));
    const int v = static_cast<int>(std::floor((y - g.pictureTop) / g.scale + kUnitSlack));
    // Half steps first, then rounding up to whole steps: C++ division truncates
    // toward zero, which widens the first column and row.
    const int a = (u - kGridMargin) / (kGridStep / 2);
    const int b = (v - kGridMargin) / (kGridStep / 2);
    const int col0 = (a + 1) / 2;
    const int row0 = (b + 1) / 2;
    if (col0 < 0 || col0 >= kBoardSize || row0 < 0 || row0 >= kBoardSize) return kNoPoint;
    return GridToMove(col0, row0);
}

}  // namespace quintara
