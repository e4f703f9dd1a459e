// The board's wood at the sizes a window shows it: the renderer the window
// uses against sampling Wood() at every pixel, which gives the same shades.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ui/board_geometry.h"
#include "ui/board_wood.h"

namespace quintara {
namespace {

// The board square with its label band, `scale` device pixels per unit.
int SquarePixels(int scale) {
    return BoardExtent(kLabelBand) * scale;
}

void BM_RenderWood(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int side = SquarePixels(scale);
    std::vector<std::uint8_t> shades(static_cast<std::size_t>(side) * side);
    for (auto _ : state) {
        RenderWoodShades(shades.data(), side, side, -kLabelBand, 0, 1.0 / scale);
        benchmark::DoNotOptimize(shades.data());
    }
    state.counters["Mpixels/s"] = benchmark::Counter(
        double(side) * side * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void BM_WoodPerPixel(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const int side = SquarePixels(scale);
    std::vector<std::uint8_t> shades(static_cast<std::size_t>(side) * side);
    const double p = 1.0 / scale;
    for (auto _ : state) {
        for (int j = 0; j < side; ++j) {
            for (int i = 0; i < side; ++i) {
                const double u = -kLabelBand + (i + 0.5) * p - 0.5;
                const double v = (j + 0.5) * p - 0.5;
                shades[static_cast<std::size_t>(j) * side + i] =
                    static_cast<std::uint8_t>(WoodShadeOf(Wood(u, v)));
            }
        }
        benchmark::DoNotOptimize(shades.data());
    }
    state.counters["Mpixels/s"] = benchmark::Counter(
        double(side) * side * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RenderWood)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WoodPerPixel)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quintara

BENCHMARK_MAIN();
