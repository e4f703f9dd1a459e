// The board picture as gen-board writes it: the bitmap's header facts and the
// board lines where the window expects them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the bitmap into memory once and checks its raw bytes, without an image library. The
// helpers build on each other: Byte feeds U16 and U32 for the header, and Brightness looks a pixel
// up through the palette. The sizes hang together: 54 + 4 * 256 = 1078 and 1078 + 376 * 376 =
// 142454, so a change to one constant must be carried through the others and the literals in the
// tests.
constexpr int kSize = 376;
constexpr int kPixelOffset = 1078;
constexpr int kPaletteOffset = 54;
constexpr int kGridOrigin = 19;
constexpr int kGridStep = 24;
constexpr int kLines = 15;

class BoardPictureTest : public ::testing::Test {
  protected:
    // A file that cannot be opened leaves file_ empty, which the size check at the head of each
    // test catches.
    static void SetUpTestSuite() {
        std::ifstream in(QUINTARA_BOARD_BMP, std::ios::binary);
        file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Little-endian: the bytes 120, 1, 0, 0 give 120 + 256 = 376.
    static std::uint32_t U32(int at) {
        return Byte(at) | Byte(at + 1) << 8 | Byte(at + 2) << 16 |
               std::uint32_t{Byte(at + 3)} << 24;
    }
    static std::uint32_t U16(int at) { return Byte(at) | Byte(at + 1) << 8; }
    // The cast keeps bytes above 127 from turning negative where char is signed. The index is not
    // checked, hence the size check first in each test.
    static std::uint32_t Byte(int at) { return static_cast<std::uint8_t>(file_[at]); }
    // Brightness (0..765) of the pixel x from the left, y from the top.
    static int Brightness(int x, int y) {
        // Rows are stored bottom first, so y = 0 starts 375 * 376 bytes into the pixels. As 376 is
        // a multiple of 4, rows carry no padding.
        const int index = static_cast<int>(Byte(kPixelOffset + (kSize - 1 - y) * kSize + x));
        const int entry = kPaletteOffset + 4 * index;
        return static_cast<int>(Byte(entry) + Byte(entry + 1) + Byte(entry + 2));
    }
    static int Line(int k) { return kGridOrigin + kGridStep * k; }

    static std::string file_;
};

std::string BoardPictureTest::file_;

TEST_F(BoardPictureTest, HeaderHoldsTheFixedFacts) {
    ASSERT_EQ(file_.size(), 142454u);
    EXPECT_EQ(file_.substr(0, 2), "BM");
    const struct {
        const char* field;
        int offset;
        int bytes;
        std::uint32_t value;
    } kFields[] = {
        {"file size", 2, 4, 142454},
        {"pixel offset", 10, 4, 1078},
        {"info header size", 14, 4, 40},
        {"width", 18, 4, 376},
        {"height (bottom row first)", 22, 4, 376},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 8},
        {"compression", 30, 4, 0},
        {"image size", 34, 4, 141376},
        {"x pixels per metre", 38, 4, 3780},
        {"y pixels per metre", 42, 4, 3780},
    };
    for (const auto& f : kFields) {
        EXPECT_EQ(f.bytes == 4 ? U32(f.offset) : U16(f.offset), f.value) << f.field;
    }
    // In this field 0 stands for the full 256 colours of an 8-bit bitmap.
    const std::uint32_t coloursUsed = U32(46);
    EXPECT_TRUE(coloursUsed == 0 || coloursUsed == 256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(Byte(kPaletteOffset + 4 * i + 3), 0u) << "entry " << i;
}

TEST_F(BoardPictureTest, LinesLieWhereTheGridSays) {
    ASSERT_EQ(file_.size(), 142454u);
    // Halfway between two lines, and a few pixels off each line, the wood shows.
    for (int k = 0; k < kLines; ++k) {
        for (int across = 0; across < kLines - 1; ++across) {
            // Line(0) gives 19 + 12 = 31, clear of the crossing lines at 19 and 43.
            const int mid = Line(across) + kGridStep / 2;
            SCOPED_TRACE(::testing::Message() << "line " << k << ", cell " << across);
            // Vertical line k at column Line(k), horizontal line k at row Line(k).
            EXPECT_LT(2 * Brightness(Line(k), mid), Brightness(Line(k) + 5, mid));
            EXPECT_LT(2 * Brightness(Line(k), mid), Brightness(Line(k) - 5, mid));
            EXPECT_LT(2 * Brightness(mid, Line(k)), Brightness(mid, Line(k) + 5));
            EXPECT_LT(2 * Brightness(mid, Line(k)), Brightness(mid, Line(k) - 5));
        }
    }
}

TEST_F(BoardPictureTest, OuterLinesAreThickerThanInnerOnes) {
    ASSERT_EQ(file_.size(), 142454u);
    const int mid = Line(7) + kGridStep / 2;
    auto dark = [&](int x) { return 2 * Brightness(x, mid) < Brightness(Line(7) + 5, mid); };
    auto width = [&](int line) {
        int w = 0;
        for (int x = line - 3; x <= line + 3; ++x) w += dark(x);
        return w;
    };
    EXPECT_GT(width(Line(0)), 1);
    EXPECT_GT(width(Line(kLines - 1)), 1);
    for (int k = 1; k < kLines - 1; ++k) EXPECT_EQ(width(Line(k)), 1) << "line " << k;
}

}  // namespace
