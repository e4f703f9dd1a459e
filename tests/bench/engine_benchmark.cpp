// Engine benchmarks: unpacking every table resource as start-up does, and make +
// unmake against a floor that only builds the four line keys and reads the two
// tables per line, over realistic mid-game positions of both colours.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/position.h"
#include "engine/resource.h"
#include "engine/tables.h"

namespace quintara {

// The position every benchmark works on.
EngineState engine{};

struct Position {
    std::vector<CellIndex> moves;       // the game so far
    std::vector<CellIndex> candidates;  // empty cells near the stones
};

// Games grown stone by stone next to earlier stones, as real games are, with a
// fixed seed; each yields the position after `length` stones.
std::vector<Position> MidGamePositions() {
    std::vector<Position> positions;
    std::mt19937 rng(20261216);
    for (int length : {20, 24, 29, 33, 40, 47}) {
        engine.InitEngine();
        engine.ResetPosition();
        Position p;
        engine.MakeMove(kCentreCell);
        p.moves.push_back(kCentreCell);
        while (static_cast<int>(p.moves.size()) < length) {
            const CellIndex near = p.moves[rng() % p.moves.size()];
            const int d = kLineSteps[rng() % 4] * (static_cast<int>(rng() % 5) - 2);
            const CellIndex c = near + d;
            if (!IsBoardCell(c) || !engine.IsCellEmpty(c)) continue;
            const int verdict = engine.MakeMove(c);
            if (verdict & (kMadeFive | kForbiddenShapes)) {
                engine.UnmakeMove();
                continue;
            }
            p.moves.push_back(c);
        }
        for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
            if (!IsBoardCell(c) || !engine.IsCellEmpty(c)) continue;
            for (const int d : kLineSteps) {
                if (!engine.IsCellEmpty(c + d) || !engine.IsCellEmpty(c - d)) {
                    p.candidates.push_back(c);
                    break;
                }
            }
        }
        positions.push_back(p);
    }
    return positions;
}

const std::vector<Position>& Positions() {
    static const std::vector<Position> positions = [] {
        if (!LoadTables(ProgramResources())) std::abort();
        engine.random.Seed(1);
        return MidGamePositions();
    }();
    return positions;
}

void SetUp(const Position& p) {
    engine.InitEngine();
    engine.ResetPosition();
    for (const CellIndex c : p.moves) engine.MakeMove(c);
}

void BM_MakeUnmake(benchmark::State& state) {
    const Position& p = Positions()[state.range(0)];
    SetUp(p);
    for (auto _ : state) {
        for (const CellIndex c : p.candidates) {
            benchmark::DoNotOptimize(engine.EngineMake(c));
            engine.EngineUnmake();
        }
    }
    state.SetItemsProcessed(state.iterations() * p.candidates.size());
}

template <Colour C>
int Floor(const std::vector<CellIndex>& cells) {
    int sum = 0;
    for (const CellIndex c : cells) {
        for (const int d : kLineSteps) {
            const LineKey key = engine.LineKeyAt<C>(c, d);
            sum += Side<C>::ScoreTable(engine)[key] + Side<C>::ThreatTable(engine)[key];
        }
    }
    return sum;
}

void BM_Floor(benchmark::State& state) {
    const Position& p = Positions()[state.range(0)];
    SetUp(p);
    const bool black = (engine.ply & 1) == 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(black ? Floor<Colour::Black>(p.candidates)
                                       : Floor<Colour::White>(p.candidates));
    }
    state.SetItemsProcessed(state.iterations() * p.candidates.size());
}

void BM_LoadTables(benchmark::State& state) {
    for (auto _ : state) {
        if (!LoadTables(ProgramResources())) std::abort();
    }
}

BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeUnmake)->DenseRange(0, 5);
BENCHMARK(BM_Floor)->DenseRange(0, 5);

}  // namespace quintara

// With QUINTARA_BENCH_FIXED set, make + unmake and the floor also run a fixed
// number of iterations each, so that an instruction count (callgrind) of the
// two compares like for like whatever the machine's load.
int main(int argc, char** argv) {
    if (std::getenv("QUINTARA_BENCH_FIXED") != nullptr) {
        benchmark::RegisterBenchmark("Fixed_MakeUnmake", quintara::BM_MakeUnmake)
            ->DenseRange(0, 5)
            ->Iterations(2000);
        benchmark::RegisterBenchmark("Fixed_Floor", quintara::BM_Floor)
            ->DenseRange(0, 5)
            ->Iterations(2000);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
