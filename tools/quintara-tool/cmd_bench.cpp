// quintara-tool bench: searches a fixed list of positions and prints the total
// node count, a signature that changes only when the search's behaviour does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "engine/position.h"
#include "engine_setup.h"
#include "game/coords.h"
#include "search/search.h"

namespace quintara::tool {
namespace {

inline constexpr int kDefaultBenchLevel = 3;
inline constexpr std::uint32_t kBenchSeed = 1;

struct BenchPosition {
    bool ruleOn;
    const char* moves;  // move names separated by spaces
};

// Openings off the fixed rules and out of the book, middle games with threats
// on either side, under both rule sets. With the rule on, every position is
// either off the book or past its nine stones, so the search always runs.
const BenchPosition kBenchPositions[] = {
    {false, "H8 H9"},
    {false, "H8 I8"},
    {false, "G7 H8"},
    {true, "H8 J10"},
    {true, "H8 H10"},
    {true, "G8 H8 G9"},
};

std::vector<std::string> SplitMoves(const char* text) {
    std::vector<std::string> moves;
    std::istringstream in(text);
    for (std::string token; in >> token;) moves.push_back(token);
    return moves;
}

}  // namespace

int RunBench(int argc, char** argv) {
    long level = kDefaultBenchLevel;
    for (int i = 0; i < argc; ++i) {
        char* end = nullptr;
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
            level = std::strtol(argv[++i], &end, 10);
            if (*end == '\0' && level >= 0 && level < kLevelCount) continue;
        }
        std::fprintf(stderr, "usage: quintara-tool bench [--level 0..5]\n");
        return 2;
    }
    if (!LoadEngine()) return 1;

    const int depth = LevelDepth(static_cast<int>(level));
    const int style = LevelStyle(static_cast<int>(level));
    std::int64_t totalNodes = 0;
    double totalMs = 0;
    int number = 0;
    for (const BenchPosition& position : kBenchPositions) {
        ++number;
        if (!SetUpGame(kBenchSeed, position.ruleOn, SplitMoves(position.moves))) return 1;
        const double start = NowMilliseconds();
        const CellIndex cell = Think(depth, style);
        const double elapsed = NowMilliseconds() - start;
        totalNodes += search.nodeCount;
        totalMs += elapsed;
        const std::string name = cell > 0 ? MoveName(CellToMove(cell)) : std::string("-");
        std::printf("%2d rule %-3s %-4s score %6d horizon %2d nodes %9d %8.1f ms  %s\n", number,
                    position.ruleOn ? "on" : "off", name.c_str(), search.lastScore,
                    search.lastHorizon, search.nodeCount, elapsed, position.moves);
    }
    const double seconds = totalMs / 1000.0;
    std::printf("level %ld: %d positions\nnodes %lld\ntime %.2f s\nnodes/s %.0f\n", level, number,
                static_cast<long long>(totalNodes), seconds,
                seconds > 0 ? static_cast<double>(totalNodes) / seconds : 0.0);
    return 0;
}

}  // namespace quintara::tool
