// Where the board lies on its surface (the board's widget) and the mapping
// between board points and surface pixels. Everything is measured in board
// units, the pixels of the board picture at its own size, and placed on the
// surface by one scale and offset; at scale 1 the board is the picture pixel
// for pixel. No Qt here, so the mapping is tested without a window.
#pragma once

#include "engine/types.h"

namespace quintara {

// The board picture: lines 19 + 24 k units from its left and top edges.
inline constexpr int kBoardPictureSize = 376;
inline constexpr int kGridMargin = 19;  // picture edge to the outer line
inline constexpr int kGridStep = 24;    // between neighbouring lines
// Stones are kStoneSize square; their corner lies kStoneOffset left of the
// point and one unit more above it.
inline constexpr int kStoneSize = 21;
inline constexpr int kStoneOffset = 10;
inline constexpr int kStoneRaise = 1;
// The red last-move dot: the ellipse in the box of this half-size around the point.
inline constexpr int kMarkHalfSize = 4;
// The band the coordinates take, left of and below the picture, when shown.
inline constexpr int kLabelBand = 16;

struct PixelPoint {
    double x = 0;
    double y = 0;
};

// Unit (u, v) of the picture lies at surface pixel (pictureLeft + scale * u,
// pictureTop + scale * v). `labelBand` units left of and below the picture
// belong to the board too, for the coordinates; the board is the square of
// BoardExtent(labelBand) units from (pictureLeft - labelBand * scale, pictureTop).
struct BoardGeometry {
    double pictureLeft = 0;
    double pictureTop = 0;
    double scale = 1;
    int labelBand = 0;
};

// The side of the board square in units: the picture and the label band.
constexpr int BoardExtent(int labelBand) {
    return kBoardPictureSize + labelBand;
}

// The board with a `labelBand` as large as fits, square and centred, on a
// surface of `width` x `height` pixels at `devicePixelRatio` device pixels per
// surface pixel. The scale is never below 1: a surface smaller than the board
// shows its top-left part. Above 1 the scale is chosen, and the board moved by
// less than a device pixel, so that every line starts on a whole device pixel
// and the lines lie a whole number of device pixels apart.
BoardGeometry FitBoard(double width, double height, int labelBand, double devicePixelRatio);

// The surface position of the corner of the unit pixel of point `m` (a valid
// MoveCode) that its lines cross: A15 at (pictureLeft + 19 scale, pictureTop +
// 19 scale).
PixelPoint PointToPixel(const BoardGeometry& g, MoveCode m);

// The point a surface position belongs to, or kNoPoint. The position is taken
// to the unit pixel it lies in; each point owns the 12 unit pixels before its
// line and 11 after it, and the first column and row also own the 35 before
// their line (the unit divisions truncate toward zero).
MoveCode PixelToPoint(const BoardGeometry& g, double x, double y);

}  // namespace quintara
