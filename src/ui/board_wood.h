// The board's wood: a brightness field over the plane of board units (the
// pixels of the board picture at its own size), smooth deterministic noise with
// growth rings and fibres, and the palette that turns brightness into colour.
// gen-board samples the field at every pixel of the board picture; the window
// samples the same field at the pixels of any larger board, so the wood looks
// the same at every scale. No Qt here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace quintara {

// The palette: a ramp of wood shades from dark to light, then the same shades
// darkened into ink for the lines, so a line keeps a trace of the grain below.
inline constexpr int kWoodPaletteEntries = 256;
inline constexpr int kWoodShades = 192;
inline constexpr int kInkShades = kWoodPaletteEntries - kWoodShades;  // 64
inline constexpr double kInkStrength = 0.22;  // ink keeps this share of the wood colour

struct WoodRgb {
    double r, g, b;
};
inline constexpr WoodRgb kWoodDark = {172.0, 116.0, 58.0};
inline constexpr WoodRgb kWoodLight = {240.0, 204.0, 138.0};

// A reproducible hash of a lattice point to [0, 1).
inline double WoodLattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return (h & 0xFFFFFFu) / double(0x1000000);
}

// Smoothstep: 0 at 0, 1 at 1, flat at both ends.
inline double WoodSmooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// Value noise in [0, 1), smooth between lattice points.
inline double WoodNoise(double x, double y, std::uint32_t seed) {
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const double fx = WoodSmooth(x - xi);
    const double fy = WoodSmooth(y - yi);
    const double top = std::lerp(WoodLattice(xi, yi, seed), WoodLattice(xi + 1, yi, seed), fx);
    const double bottom =
        std::lerp(WoodLattice(xi, yi + 1, seed), WoodLattice(xi + 1, yi + 1, seed), fx);
    return std::lerp(top, bottom, fy);
}

// Four octaves of noise, in [0, 1).
inline double WoodFractal(double x, double y, std::uint32_t seed) {
    double sum = 0.0, amplitude = 0.5, total = 0.0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * WoodNoise(x, y, seed + octave);
        total += amplitude;
        x *= 2.0;
        y *= 2.0;
        amplitude *= 0.5;
    }
    return sum / total;
}

// The field's slowly varying parts at unit (x, y): the two bends of the growth
// rings (in rings) and the large light and dark patches.
struct WoodSlowParts {
    double warp;
    double drift;
    double patch;
};

inline WoodSlowParts WoodSlow(double x, double y) {
    return {WoodFractal(x * 0.005, y * 0.0015, 11) * 9.0,
            WoodFractal(x * 0.012, y * 0.004, 53) * 1.5, WoodFractal(x * 0.004, y * 0.004, 37)};
}

// The fine fibres at unit (x, y), in [0, 1).
inline double WoodFibre(double x, double y) {
    return WoodFractal(x * 0.4, y * 0.01, 23);
}

// Brightness from the field's parts, 0 (dark grain) to 1 (light): growth rings
// running top to bottom, bent by the slow parts, with the fibres on top.
inline double WoodBrightness(double x, const WoodSlowParts& slow, double fibre) {
    const double rings = x * 0.032 + slow.warp + slow.drift;
    const double ring = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * rings);
    const double ring2 = ring * ring;
    const double lateWood = ring2 * ring2;  // narrow dark bands
    const double v = 0.80 - 0.28 * lateWood + 0.20 * (fibre - 0.5) + 0.25 * (slow.patch - 0.5);
    return std::clamp(v, 0.0, 1.0);
}

// Brightness of the wood at unit (x, y), 0 (dark grain) to 1 (light).
inline double Wood(double x, double y) {
    return WoodBrightness(x, WoodSlow(x, y), WoodFibre(x, y));
}

// The palette entry of wood of brightness `v`.
inline int WoodShadeOf(double v) {
    return std::min(kWoodShades - 1, static_cast<int>(v * kWoodShades));
}

// The palette entry of a line drawn over wood shade `shade`.
inline int InkFor(int shade) {
    return kWoodShades + shade * kInkShades / kWoodShades;
}

// The wood colour at brightness t, 0 dark to 1 light.
inline WoodRgb WoodColour(double t) {
    return {std::lerp(kWoodDark.r, kWoodLight.r, t), std::lerp(kWoodDark.g, kWoodLight.g, t),
            std::lerp(kWoodDark.b, kWoodLight.b, t)};
}

// Palette entry `i` (0 .. kWoodPaletteEntries - 1): a wood shade, or ink.
inline WoodRgb WoodPaletteColour(int i) {
    if (i < kWoodShades) return WoodColour((i + 0.5) / kWoodShades);
    const WoodRgb wood = WoodColour((i - kWoodShades + 0.5) / kInkShades);
    return {wood.r * kInkStrength, wood.g * kInkStrength, wood.b * kInkStrength};
}

// Fills a raster with wood: pixel (i, j) of a `width` x `height` raster whose
// pixels are `unitsPerPixel` units wide covers the units from (left + i *
// unitsPerPixel, top + j * unitsPerPixel) on, and gets the palette entry of
// Wood() at its centre less half a unit (for one-unit pixels their corner, where
// gen-board samples a picture pixel). `shades` receives width * height entries,
// row by row. A large board thus shows the fibres as finely as its pixels
// allow, at a cost of a few blends per pixel.
void RenderWoodShades(std::uint8_t* shades, int width, int height, double left, double top,
                      double unitsPerPixel);

}  // namespace quintara
