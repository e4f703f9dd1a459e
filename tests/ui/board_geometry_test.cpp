#include "ui/board_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/coords.h"

namespace quintara {
namespace {

// Surfaces of several sizes and device-pixel ratios, from the board's own size
// to a maximised window on a 2x screen.
struct Surface {
    const char* what;
    double width;
    double height;
    int labelBand;
    double ratio;
};
constexpr Surface kSurfaces[] = {
    {"picture size", kBoardPictureSize, kBoardPictureSize, 0, 1.0},
    {"picture and band", BoardExtent(kLabelBand), BoardExtent(kLabelBand), kLabelBand, 1.0},
    {"wide and low", 1000, 600, kLabelBand, 1.0},
    {"tall and narrow", 450, 900, 0, 1.0},
    {"2x screen at the smallest size", BoardExtent(kLabelBand), BoardExtent(kLabelBand), kLabelBand,
     2.0},
    {"2x screen, maximised", 1280, 940, kLabelBand, 2.0},
    {"1.25x screen", 700, 650, kLabelBand, 1.25},
    {"1.5x screen", 801, 777, 0, 1.5},
};

// A position (dx, dy) board units right of and below the corner of point m's
// line pixel, and a hundredth of a surface pixel more, clear of unit edges.
struct Offset {
    const char* what;
    const char* point;
    double dx;  // units
    double dy;
    const char* expected;  // nullptr: off the board
};
constexpr Offset kOffsets[] = {
    {"on A15", "A15", 0, 0, "A15"},
    {"on O1", "O1", 0, 0, "O1"},
    {"on A1", "A1", 0, 0, "A1"},
    {"on O15", "O15", 0, 0, "O15"},
    {"on the centre", "H8", 0, 0, "H8"},
    {"the last unit pixel right of H8 before I8", "H8", 11.5, 0, "H8"},
    {"the first unit pixel of I8", "H8", 12, 0, "I8"},
    {"the last unit pixel below H8 before H7", "H8", 0, 11.5, "H8"},
    {"the first unit pixel of H7", "H8", 0, 12, "H7"},
    {"the last unit pixel left of H8 that is still H8", "H8", -12, 0, "H8"},
    {"just left of that: G8", "H8", -12.5, 0, "G8"},
    {"between four points, right and below: the lower right one", "H8", 12, 12, "I7"},
    {"the picture's left edge: column A", "A8", -kGridMargin, 0, "A8"},
    {"35 units left of column A is still A", "A8", -35, 0, "A8"},
    {"36 units left of column A is off the board", "A8", -35.5, 0, nullptr},
    {"35 units above rank 15 is still rank 15", "H15", 0, -35, "H15"},
    {"past column O is off the board", "O8", 12, 0, nullptr},
    {"below rank 1 is off the board", "H1", 0, 12, nullptr},
    {"the last unit pixel of O1", "O1", 11.5, 11.5, "O1"},
};

TEST(BoardGeometryTest, PointerMappingAtEveryScaleAndRatio) {
    for (const Surface& s : kSurfaces) {
        const BoardGeometry g = FitBoard(s.width, s.height, s.labelBand, s.ratio);
        for (const Offset& o : kOffsets) {
            const PixelPoint p = PointToPixel(g, ParseMoveName(o.point));
            const double x = p.x + o.dx * g.scale + 0.01;
            const double y = p.y + o.dy * g.scale + 0.01;
            const MoveCode expected = o.expected ? ParseMoveName(o.expected) : kNoPoint;
            EXPECT_EQ(PixelToPoint(g, x, y), expected)
                << s.what << ", " << o.what << " (scale " << g.scale << ")";
        }
    }
}

TEST(BoardGeometryTest, TheBoardFitsSquareCentredAndLinesOnWholeDevicePixels) {
    for (const Surface& s : kSurfaces) {
        const BoardGeometry g = FitBoard(s.width, s.height, s.labelBand, s.ratio);
        const double side = BoardExtent(s.labelBand) * g.scale;
        const double boardLeft = g.pictureLeft - s.labelBand * g.scale;
        EXPECT_GE(g.scale, 1.0) << s.what;
        EXPECT_LE(side, std::min(s.width, s.height) + 1e-9) << s.what;
        // Less than a line step, in device pixels, is left unused along the shorter side.
        EXPECT_GT(side + BoardExtent(s.labelBand) / double(kGridStep) / s.ratio + 1e-9,
                  std::min(s.width, s.height))
            << s.what;
        // Centred, give or take the device pixel the lines are moved by.
        EXPECT_NEAR(boardLeft, (s.width - side) / 2, 1.0 / s.ratio) << s.what;
        EXPECT_NEAR(g.pictureTop, (s.height - side) / 2, 1.0 / s.ratio) << s.what;
        for (const char* name : {"A15", "H8", "O1"}) {
            const PixelPoint p = PointToPixel(g, ParseMoveName(name));
            EXPECT_NEAR(p.x * s.ratio, std::round(p.x * s.ratio), 1e-6) << s.what << " " << name;
            EXPECT_NEAR(p.y * s.ratio, std::round(p.y * s.ratio), 1e-6) << s.what << " " << name;
        }
    }
}

TEST(BoardGeometryTest, AtTheBoardsOwnSizeItIsThePicturePixelForPixel) {
    const BoardGeometry g = FitBoard(kBoardPictureSize, kBoardPictureSize, 0, 1.0);
    EXPECT_EQ(g.scale, 1.0);
    EXPECT_EQ(g.pictureLeft, 0.0);
    EXPECT_EQ(g.pictureTop, 0.0);
    const PixelPoint a15 = PointToPixel(g, ParseMoveName("A15"));
    EXPECT_EQ(a15.x, kGridMargin);
    EXPECT_EQ(a15.y, kGridMargin);
    const BoardGeometry banded =
        FitBoard(BoardExtent(kLabelBand), BoardExtent(kLabelBand), kLabelBand, 1.0);
    EXPECT_EQ(banded.scale, 1.0);
    EXPECT_EQ(banded.pictureLeft, kLabelBand);
    EXPECT_EQ(banded.pictureTop, 0.0);
    // A surface too small for the board shows its top-left part at scale 1.
    const BoardGeometry cramped = FitBoard(300, 200, kLabelBand, 1.0);
    EXPECT_EQ(cramped.scale, 1.0);
    EXPECT_EQ(cramped.pictureLeft, kLabelBand);
    EXPECT_EQ(cramped.pictureTop, 0.0);
    // Every point's own pixel maps back to it.
    for (int col0 = 0; col0 < kBoardSize; ++col0) {
        for (int row0 = 0; row0 < kBoardSize; ++row0) {
            const MoveCode m = GridToMove(col0, row0);
            const PixelPoint p = PointToPixel(g, m);
            ASSERT_EQ(PixelToPoint(g, p.x, p.y), m) << MoveName(m);
        }
    }
}

}  // namespace
}  // namespace quintara
