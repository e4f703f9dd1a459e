// gen-board OUT.bmp: the empty board picture, a 376 x 376 pixel, 256-colour
// Windows bitmap. A wood texture from smooth deterministic noise, fifteen lines
// each way at 19 + 24 k pixels with thicker outer lines, and star points at the
// centre and the four 4-4 points. The output is the same on every run.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

#include "ui/board_geometry.h"

namespace quintara {
namespace {

// Picture geometry. The window maps points to pixels by the same facts, so they come from its header.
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

// Palette: a ramp of wood shades from dark to light, then the same shades
// darkened into ink for the lines, so a line keeps a trace of the grain below.
constexpr int kWoodShades = 192;
constexpr int kInkShades = kPaletteEntries - kWoodShades;  // 64
struct Rgb {
    double r, g, b;
};
constexpr Rgb kWoodDark = {172.0, 116.0, 58.0};
constexpr Rgb kWoodLight = {240.0, 204.0, 138.0};
constexpr double kInkStrength = 0.22;  // ink keeps this share of the wood colour

static_assert(kFileBytes == 142454);

// A reproducible hash of a lattice point to [0, 1).
double Lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFFFFu) / double(0x1000000);
}

// Smoothstep: 0 at 0, 1 at 1, flat at both ends.
double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// Value noise in [0, 1), smooth between lattice points.
double Noise(double x, double y, std::uint32_t seed) {
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const double fx = Smooth(x - xi);
    const double fy = Smooth(y - yi);
    const double top = std::lerp(Lattice(xi, yi, seed), Lattice(xi + 1, yi, seed), fx);
    const double bottom = std::lerp(Lattice(xi, yi + 1, seed), Lattice(xi + 1, yi + 1, seed), fx);
    return std::lerp(top, bottom, fy);
}

// Four octaves of noise, in [0, 1).
double Fractal(double x, double y, std::uint32_t seed) {
    double sum = 0.0, amplitude = 0.5, total = 0.0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * Noise(x, y, seed + octave);
        total += amplitude;
        x *= 2.0;
        y *= 2.0;
        amplitude *= 0.5;
    }
    return sum / total;
}

// Brightness of the wood at a pixel, 0 (dark grain) to 1 (light): growth rings
// running top to bottom, bent by low-frequency noise, with fine fibres on top.
double Wood(int x, int y) {
    const double warp = Fractal(x * 0.005, y * 0.0015, 11);
    const double drift = Fractal(x * 0.012, y * 0.004, 53);
    const double rings = x * 0.032 + warp * 9.0 + drift * 1.5;
    const double ring = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * rings);
    const double lateWood = std::pow(ring, 4.0);  // narrow dark bands
    const double fibre = Fractal(x * 0.4, y * 0.01, 23);
    const double patch = Fractal(x * 0.004, y * 0.004, 37);
    const double v = 0.80 - 0.28 * lateWood + 0.20 * (fibre - 0.5) + 0.25 * (patch - 0.5);
    return std::clamp(v, 0.0, 1.0);
}

// The palette entry of the bare wood at a pixel.
int WoodShade(int x, int y) {
    return std::min(kWoodShades - 1, static_cast<int>(Wood(x, y) * kWoodShades));
}

// The palette entry of a line drawn over wood shade `shade`.
int InkFor(int shade) {
    return kWoodShades + shade * kInkShades / kWoodShades;
}

// The wood colour at brightness t, 0 dark to 1 light.
Rgb WoodColour(double t) {
    return {std::lerp(kWoodDark.r, kWoodLight.r, t), std::lerp(kWoodDark.g, kWoodLight.g, t),
            std::lerp(kWoodDark.b, kWoodLight.b, t)};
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
        Rgb c;
        if (i < kWoodShades) {
            c = WoodColour((i + 0.5) / kWoodShades);
        } else {
            const double t = (i - kWoodShades + 0.5) / kInkShades;
            const Rgb wood = WoodColour(t);
            c = {wood.r * kInkStrength, wood.g * kInkStrength, wood.b * kInkStrength};
        }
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
