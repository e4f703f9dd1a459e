// gen-board OUT.bmp: the empty board picture, a 376 x 376 pixel, 256-colour
// Windows bitmap. The wood texture of ui/board_wood.h, fifteen lines
// each way at 19 + 24 k pixels with thicker outer lines, and star points at the
// centre and the four 4-4 points. The output is the same on every run.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "ui/board_geometry.h"
#include "ui/board_wood.h"

namespace quintara {
namespace {

// Picture geometry. The window maps points to pixels by the same facts, so they come from its
// header.
constexpr int kPictureSize = kBoardPictureSize;
constexpr int kGridOrigin = kGridMargin;
constexpr int kLines = kBoardSize;
constexpr int kOuterLineHalfWidth = 1;  // outer lines are 3 pixels wide, inner ones 1
constexpr double kStarRadius = 3.2;
constexpr int kStarLines[] = {3, 7, 11};  // the 4-4 points and the centre

// File layout of an 8-bit bitmap with a full palette.
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kPaletteEntries = 256;
constexpr int kPaletteEntryBytes = 4;
constexpr int kPixelOffset =
    kFileHeaderBytes + kInfoHeaderBytes + kPaletteEntries * kPaletteEntryBytes;
constexpr int kImageBytes = kPictureSize * kPictureSize;  // rows of 376 need no padding
constexpr int kFileBytes = kPixelOffset + kImageBytes;
constexpr int kPixelsPerMetre = 3780;
constexpr int kBitsPerPixel = 8;
constexpr int kPlanes = 1;
constexpr int kNoCompression = 0;

static_assert(kFileBytes == 142454);
static_assert(kPaletteEntries == kWoodPaletteEntries);

// The palette entry of the bare wood at a pixel.
int WoodShade(int x, int y) {
    return WoodShadeOf(Wood(x, y));
}

// Whether pixel coordinate p lies on line `line` (0..14), outer lines being wider.
bool OnLine(int p, int line) {
    const int centre = kGridOrigin + kGridStep * line;
    const int half = (line == 0 || line == kLines - 1) ? kOuterLineHalfWidth : 0;
    return p >= centre - half && p <= centre + half;
}

// Whether pixel coordinate p lies on any of the fifteen lines.
bool OnAnyLine(int p) {
    for (int line = 0; line < kLines; ++line) {
        if (OnLine(p, line)) return true;
    }
    return false;
}

constexpr int kFirstLine = kGridOrigin - kOuterLineHalfWidth;
constexpr int kLastLine = kGridOrigin + kGridStep * (kLines - 1) + kOuterLineHalfWidth;

// Whether a pixel belongs to the grid; lines stop at the outer lines.
bool OnGrid(int x, int y) {
    const bool insideX = x >= kFirstLine && x <= kLastLine;
    const bool insideY = y >= kFirstLine && y <= kLastLine;
    return (insideY && OnAnyLine(x)) || (insideX && OnAnyLine(y));
}

// Whether a pixel belongs to a star point (the centre and the four 4-4 points).
bool OnStar(int x, int y) {
    for (int row : kStarLines) {
        for (int col : kStarLines) {
            if (row == col || (row != kLines / 2 && col != kLines / 2)) {
                const double dx = x - (kGridOrigin + kGridStep * col);
                const double dy = y - (kGridOrigin + kGridStep * row);
                if (dx * dx + dy * dy <= kStarRadius * kStarRadius) return true;
            }
        }
    }
    return false;
}

// Little-endian writers for the headers.
void Put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, int v) {
    Put16(out, v & 0xFFFF);
    Put16(out, (v >> 16) & 0xFFFF);
}

// A colour channel rounded and clamped to 0..255.
std::uint8_t Channel(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// The whole file image.
std::vector<std::uint8_t> BuildBitmap() {
    std::vector<std::uint8_t> out;
    out.reserve(kFileBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, kFileBytes);
    Put32(out, 0);  // reserved
    Put32(out, kPixelOffset);

    Put32(out, kInfoHeaderBytes);
    Put32(out, kPictureSize);  // width
    Put32(out, kPictureSize);  // positive height: bottom row first
    Put16(out, kPlanes);
    Put16(out, kBitsPerPixel);
    Put32(out, kNoCompression);
    Put32(out, kImageBytes);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPaletteEntries);  // colours used
    Put32(out, 0);                // important colours: all

    for (int i = 0; i < kPaletteEntries; ++i) {
        const WoodRgb c = WoodPaletteColour(i);
        out.push_back(Channel(c.b));
        out.push_back(Channel(c.g));
        out.push_back(Channel(c.r));
        out.push_back(0);
    }

    for (int y = kPictureSize - 1; y >= 0; --y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const int shade = WoodShade(x, y);
            const bool ink = OnGrid(x, y) || OnStar(x, y);
            out.push_back(static_cast<std::uint8_t>(ink ? InkFor(shade) : shade));
        }
    }
    return out;
}

}  // namespace
}  // namespace quintara

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gen-board OUT.bmp\n";
        return 2;
    }
    const std::vector<std::uint8_t> bitmap = quintara::BuildBitmap();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bitmap.data()),
              static_cast<std::streamsize>(bitmap.size()));
    if (!out) {
        std::cerr << "gen-board: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
