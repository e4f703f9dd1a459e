// Speed of unpacking one table-sized stream, as at start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/unpack.h"
#include "packer.h"
#include "sample_data.h"

namespace {

void BM_UnpackTable(benchmark::State& state) {
    const std::vector<std::uint8_t> table = quintara::MakeTableLikeBuffer(1);
    const std::vector<std::uint8_t> packed = quintara::PackStream(table);
    std::vector<std::uint8_t> out(table.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(quintara::UnpackStream(packed.data(), out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
    state.counters["packed_bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_UnpackTable)->Unit(benchmark::kMicrosecond);

void BM_PackTable(benchmark::State& state) {
    const std::vector<std::uint8_t> table = quintara::MakeTableLikeBuffer(1);
    for (auto _ : state) benchmark::DoNotOptimize(quintara::PackStream(table));
}
BENCHMARK(BM_PackTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
