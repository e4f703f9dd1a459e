// Where the board lies on the main window's client area (the part below the menu
// bar) and the mapping between board points and client pixels. No Qt here, so
// the mapping is tested without a window.
#pragma once

#include "engine/types.h"

namespace quintara {

// The board picture: lines 19 + 24 k pixels from its left and top edges.
inline constexpr int kBoardPictureSize = 376;
inline constexpr int kGridMargin = 19;  // picture edge to the outer line
inline constexpr int kGridStep = 24;    // between neighbouring lines
// Stone images are kStoneSize square; their corner lies kStoneOffset left of the
// point and one pixel more above it.
inline constexpr int kStoneSize = 21;
inline constexpr int kStoneOffset = 10;
inline constexpr int kStoneRaise = 1;
// The red last-move dot: the ellipse in the box of this half-size around the point.
inline constexpr int kMarkHalfSize = 4;

struct PixelPoint {
    int x = 0;
    int y = 0;
};

struct BoardGeometry {
    int pictureLeft = 0;
    int pictureTop = 0;
    int gridLeft = 0;
    int gridTop = 0;
    int gridStepX = 0;
    int gridStepY = 0;
    int stoneOffset = 0;
};

// The geometry of a picture whose top edge lies `pictureTop` pixels below the
// client area's top (the height of the tool-bar area).
BoardGeometry MakeBoardGeometry(int pictureTop);

// The client pixel of point `m` (a valid MoveCode): A15 at (gridLeft, gridTop).
PixelPoint PointToPixel(const BoardGeometry& g, MoveCode m);

// The point a client pixel belongs to, or kNoPoint. Each point owns 12 pixels
// before its line and 11 after it; the divisions truncate toward zero, so the
// first column and row also own the 35 pixels before their line.
MoveCode PixelToPoint(const BoardGeometry& g, int x, int y);

// The top-left client pixel of the stone square of point `m`.
PixelPoint StoneCorner(const BoardGeometry& g, MoveCode m);

}  // namespace quintara
