#include "app/program_icon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace quintara {
namespace {

// Where the stones stand, as fractions of the icon's side.
constexpr double kBlackStoneCentre = 124.0 / 256;
constexpr double kWhiteStoneCentre = 188.0 / 256;
// The middle of an empty square of the grid, above and right of the black stone.
constexpr double kEmptySquareX = 156.0 / 256;
constexpr double kEmptySquareY = 92.0 / 256;

QColor PixelAt(const QImage& image, double fx, double fy) {
    const int side = image.width();
    return image.pixelColor(static_cast<int>(fx * side), static_cast<int>(fy * side));
}

class ProgramIconTest : public ::testing::TestWithParam<int> {};

// At every size the picture scales as a whole: transparent corners around the
// rounded tile, an opaque wooden tile, a dark stone and a light one where the
// drawing puts them.
TEST_P(ProgramIconTest, ScalesTheWholeDrawing) {
    const int size = GetParam();
    const QImage image = ProgramIconImage(size);
    ASSERT_EQ(image.size(), QSize(size, size));

    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(size - 1, size - 1).alpha(), 0);

    const QColor black = PixelAt(image, kBlackStoneCentre, kBlackStoneCentre);
    const QColor white = PixelAt(image, kWhiteStoneCentre, kWhiteStoneCentre);
    const QColor wood = PixelAt(image, kEmptySquareX, kEmptySquareY);
    for (const QColor& c : {black, white, wood}) EXPECT_EQ(c.alpha(), 255);
    EXPECT_LT(black.lightness(), 100);
    EXPECT_GT(white.lightness(), 180);
    EXPECT_GT(wood.red(), wood.blue() + 60) << "the tile is wood-coloured";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramIconTest, ::testing::Values(16, 48, 256));

}  // namespace
}  // namespace quintara
