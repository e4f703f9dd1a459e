#include "line.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

TEST(LinePictureTest, PicturesAndKeysAgree) {
    struct Case {
        const char* picture;
        LineKey key;
    };
    const Case cases[] = {
        {".....X.....", 0x00000}, {".....XX....", 0x00300}, {"#....X.....", 0x40000},
        {".....X#####", 0x00155}, {"OOOOOX.....", 0xAA800}, {"..X..XX..X.", 0x0C30C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_EQ(ParseLine(c.picture), c.key);
        EXPECT_EQ(RenderKey(c.key), c.picture);
    }
}

TEST(LinePictureTest, MalformedPicturesAreRefused) {
    for (const char* bad :
         {"", ".....X....", ".....X......", ".....O.....", "....aX.....", "..........."}) {
        EXPECT_FALSE(ParseLine(bad).has_value()) << bad;
    }
}

TEST(LineKeyTest, DecodeEncodeAndReverseRoundTrip) {
    for (LineKey key = 0; key < kTableSize; key += 331) {
        ASSERT_EQ(EncodeKey(DecodeKey(key)), key);
        ASSERT_EQ(ReverseKey(ReverseKey(key)), key);
    }
    EXPECT_EQ(RenderKey(ReverseKey(*ParseLine("##..OXX.X.."))), "..X.XXO..##");
}

TEST(LineKeyTest, CanonicalKeyWallsOffEverythingBeyondTheFirstOffBoardCell) {
    struct Case {
        const char* line;
        const char* canonical;
    };
    const Case cases[] = {
        {"X.#.OX.O#X.", "###.OX.O###"},
        {".....X.....", ".....X....."},
        {"....#X#....", "#####X#####"},
        {"O#X.XX..#O#", "##X.XX..###"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RenderKey(CanonicalKey(*ParseLine(c.line))), c.canonical) << c.line;
    }
}

TEST(LineKeyTest, PartKeysReplaceOneColourByOffBoard) {
    const LineKey key = *ParseLine("..OX.XO.X#O");
    EXPECT_EQ(RenderKey(OwnPartKey(key)), "..#X.X#.X##");
    EXPECT_EQ(RenderKey(OpponentPartKey(key)), "..O#.XO.##O");
    EXPECT_EQ(RenderKey(BaseKey(key)), "..##.X#.###");
    EXPECT_EQ(CountCode(key, kCodeOpponent), 3);
    EXPECT_EQ(RenderKey(WithCell(key, 4, kCodeOwn)), "..OXXXO.X#O");
}

}  // namespace
}  // namespace quintara
