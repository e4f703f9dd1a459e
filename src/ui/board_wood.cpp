#include "ui/board_wood.h"

#include <climits>
#include <vector>

namespace quintara {
namespace {

constexpr int kOctaves = 4;

// WoodFractal(u * scaleX, v * scaleY, seed) over the unit positions u of one
// raster row, row after row. A noise value is a blend across the lattice row
// below and the one above; both blends along x are kept per pixel and octave
// and made again only when the row crosses a lattice line, so a pixel costs a
// few blends. The results are exactly WoodFractal's.
class FractalRows {
  public:
    FractalRows(double scaleX, double scaleY, std::uint32_t seed, const std::vector<double>& u)
        : scaleY_(scaleY), seed_(seed), width_(u.size()) {
        for (int o = 0; o < kOctaves; ++o) {
            Octave& octave = octaves_[o];
            octave.xi.resize(width_);
            octave.fx.resize(width_);
            octave.top.resize(width_);
            octave.bottom.resize(width_);
            for (std::size_t i = 0; i < width_; ++i) {
                double x = u[i] * scaleX;
                for (int k = 0; k < o; ++k) x *= 2.0;
                octave.xi[i] = static_cast<int>(std::floor(x));
                octave.fx[i] = WoodSmooth(x - octave.xi[i]);
            }
        }
    }

    // Moves to the row at unit v.
    void setRow(double v) {
        double y = v * scaleY_;
        for (int o = 0; o < kOctaves; ++o) {
            Octave& octave = octaves_[o];
            const int yi = static_cast<int>(std::floor(y));
            octave.fy = WoodSmooth(y - yi);
            if (yi != octave.yi) {
                octave.yi = yi;
                const std::uint32_t seed = seed_ + o;
                for (std::size_t i = 0; i < width_; ++i) {
                    const int xi = octave.xi[i];
                    const double fx = octave.fx[i];
                    octave.top[i] =
                        std::lerp(WoodLattice(xi, yi, seed), WoodLattice(xi + 1, yi, seed), fx);
                    octave.bottom[i] = std::lerp(WoodLattice(xi, yi + 1, seed),
                                                 WoodLattice(xi + 1, yi + 1, seed), fx);
                }
            }
            y *= 2.0;
        }
    }

    // The fractal at pixel i of the current row.
    double at(std::size_t i) const {
        double sum = 0.0, amplitude = 0.5, total = 0.0;
        for (const Octave& octave : octaves_) {
            sum += amplitude * std::lerp(octave.top[i], octave.bottom[i], octave.fy);
            total += amplitude;
            amplitude *= 0.5;
        }
        return sum / total;
    }

  private:
    struct Octave {
        std::vector<int> xi;
        std::vector<double> fx;
        std::vector<double> top;
        std::vector<double> bottom;
        int yi = INT_MIN;
        double fy = 0.0;
    };
    double scaleY_;
    std::uint32_t seed_;
    std::size_t width_;
    Octave octaves_[kOctaves];
};

}  // namespace

void RenderWoodShades(std::uint8_t* shades, int width, int height, double left, double top,
                      double unitsPerPixel) {
    if (width <= 0 || height <= 0) return;
    // Pixel (i, j) samples the unit point (u0 + i p, v0 + j p): its centre less
    // half a unit, which for one-unit pixels is their corner, as gen-board has it.
    const double p = unitsPerPixel;
    const double u0 = left + 0.5 * p - 0.5;
    const double v0 = top + 0.5 * p - 0.5;
    std::vector<double> u(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) u[i] = u0 + i * p;
    // The four fractals of the field, as WoodSlow and WoodFibre take them.
    FractalRows warp(0.005, 0.0015, 11, u);
    FractalRows drift(0.012, 0.004, 53, u);
    FractalRows patch(0.004, 0.004, 37, u);
    FractalRows fibre(0.4, 0.01, 23, u);
    for (int j = 0; j < height; ++j) {
        const double v = v0 + j * p;
        for (FractalRows* f : {&warp, &drift, &patch, &fibre}) f->setRow(v);
        std::uint8_t* out = shades + static_cast<std::size_t>(j) * width;
        for (int i = 0; i < width; ++i) {
            const WoodSlowParts slow{warp.at(i) * 9.0, drift.at(i) * 1.5, patch.at(i)};
            out[i] =
                static_cast<std::uint8_t>(WoodShadeOf(WoodBrightness(u[i], slow, fibre.at(i))));
        }
    }
}

}  // namespace quintara
