#include "ui/board_geometry.h"

#include <gtest/gtest.h>

#include "game/coords.h"

namespace quintara {
namespace {

// The geometry with both tool bars at their design height.
constexpr int kAreaHeight = 59;

struct PixelCase {
    const char* what;
    int dx;  // from gridLeft
    int dy;  // from gridTop
    MoveCode expected;
};

TEST(BoardGeometryTest, PixelToPointOwnsTwelveBeforeAndElevenAfterEachLine) {
    const BoardGeometry g = MakeBoardGeometry(kAreaHeight);
    const PixelCase cases[] = {
        {"on the line of A15", 0, 0, GridToMove(0, 0)},
        {"on the line of column C", 2 * kGridStep, 0, GridToMove(2, 0)},
        {"11 past column C is still C", 2 * kGridStep + 11, 0, GridToMove(2, 0)},
        {"12 past column C is D", 2 * kGridStep + 12, 0, GridToMove(3, 0)},
        {"12 before column D is D", 3 * kGridStep - 12, 0, GridToMove(3, 0)},
        {"11 below rank 15 is rank 15", 0, 11, GridToMove(0, 0)},
        {"12 below rank 15 is rank 14", 0, 12, GridToMove(0, 1)},
        {"the window's left edge is column A", -kGridMargin, 0, GridToMove(0, 0)},
        {"35 before column A is still A (truncation)", -35, 5 * kGridStep, GridToMove(0, 5)},
        {"36 before column A is off the board", -36, 0, kNoPoint},
        {"the picture's margin above rank 15", 7 * kGridStep, -kGridMargin, GridToMove(7, 0)},
        {"35 above rank 15 is still rank 15", 0, -35, GridToMove(0, 0)},
        {"36 above rank 15 is off the board", 0, -36, kNoPoint},
        {"11 past column O is O", 14 * kGridStep + 11, 0, GridToMove(14, 0)},
        {"12 past column O is off the board", 14 * kGridStep + 12, 0, kNoPoint},
        {"12 below rank 1 is off the board", 0, 14 * kGridStep + 12, kNoPoint},
        {"the centre", 7 * kGridStep, 7 * kGridStep, 136},
        {"O1, the far corner", 14 * kGridStep + 5, 14 * kGridStep - 5, 15 * 16 + 1},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(PixelToPoint(g, g.gridLeft + c.dx, g.gridTop + c.dy), c.expected) << c.what;
    }
}

TEST(BoardGeometryTest, PointToPixelPutsA15AtTheGridCornerAndRoundTrips) {
    const BoardGeometry g = MakeBoardGeometry(kAreaHeight);
    EXPECT_EQ(g.gridLeft, kGridMargin);
    EXPECT_EQ(g.gridTop, kAreaHeight + kGridMargin);
    const PixelPoint a15 = PointToPixel(g, ParseMoveName("A15"));
    EXPECT_EQ(a15.x, g.gridLeft);
    EXPECT_EQ(a15.y, g.gridTop);
    const PixelPoint o1 = PointToPixel(g, ParseMoveName("O1"));
    EXPECT_EQ(o1.x, g.gridLeft + 14 * kGridStep);
    EXPECT_EQ(o1.y, g.gridTop + 14 * kGridStep);
    for (int col0 = 0; col0 < kBoardSize; ++col0) {
        for (int row0 = 0; row0 < kBoardSize; ++row0) {
            const MoveCode m = GridToMove(col0, row0);
            const PixelPoint p = PointToPixel(g, m);
            ASSERT_EQ(PixelToPoint(g, p.x, p.y), m) << MoveName(m);
        }
    }
}

TEST(BoardGeometryTest, HidingTheToolBarsMovesTheMappingWithThePicture) {
    const BoardGeometry shown = MakeBoardGeometry(kAreaHeight);
    const BoardGeometry hidden = MakeBoardGeometry(0);
    const MoveCode h8 = ParseMoveName("H8");
    EXPECT_EQ(PointToPixel(shown, h8).y - PointToPixel(hidden, h8).y, kAreaHeight);
    // The same client pixel now lies lower on the board.
    EXPECT_EQ(PixelToPoint(hidden, PointToPixel(shown, h8).x, PointToPixel(shown, h8).y),
              h8 - 2);  // 59 pixels: two and a half rows down, H6
    const PixelPoint corner = StoneCorner(hidden, h8);
    EXPECT_EQ(corner.x, PointToPixel(hidden, h8).x - kStoneOffset);
    EXPECT_EQ(corner.y, PointToPixel(hidden, h8).y - kStoneOffset - kStoneRaise);
}

}  // namespace
}  // namespace quintara
