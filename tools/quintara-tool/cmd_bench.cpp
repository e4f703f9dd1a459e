// quintara-tool bench: searches a fixed list of positions and prints the total
// node count, a signature that changes only when the search's behaviour does.
// With --expect it also checks the total, which is how the test suite pins it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "engine/position.h"
#include "engine_setup.h"
#include "game/coords.h"
#include "search/search.h"
#include "strong/engine.h"
#include "strong_setup.h"

namespace quintara::tool {
namespace {

inline constexpr int kDefaultBenchLevel = kLevelCount - 1;  // about 25 s on 2 idle cores
inline constexpr std::uint32_t kBenchSeed = 1;

struct BenchPosition {
    bool ruleOn;
    const char* moves;  // move names separated by spaces
};

// Positions from five self-played games at different stages, and two
// openings out of the book. With the rule on, every position is either out of
// the book or past its nine stones, so the search always runs. Some are quiet,
// some hold fours and threes to answer, some a win to find.
const BenchPosition kBenchPositions[] = {
    {false, "H8 J9 I7 J6"},
    {false, "H8 J9 I7 J6 H7 J7 J8 H6"},
    {false, "H8 J9 I7 J6 H7 J7 J8 H6 I6 I8 I9 H9"},
    {false, "H8 J9 I7 J6 H7 J7 J8 H6 I6 I8 I9 H9 G10 G7 H10 G11"},
    {false, "H8 J9 I7 J6 H7 J7 J8 H6 I6 I8 I9 H9 G10 G7 H10 G11 F10 E10 F8 K6"},
    {false, "H8 J9 I7 J6 H7 J7 J8 H6 I6 I8 I9 H9 G10 G7 H10 G11 F10 E10 F8 K6 L5 E11 L6 K7"},
    {false, "G7 H8 H6 F8"},
    {false, "G7 H8 H6 F8 I7 F7 I8 F9"},
    {false, "G7 H8 H6 F8 I7 F7 I8 F9 F6 G6 G5 F4"},
    {true, "H8 I9 J10 H10 J8 J9 K9 I7 I11 L8"},
    {true, "H8 I9 J10 H10 J8 J9 K9 I7 I11 L8 L10 K8 M11 N12"},
    {true, "H8 I9 J10 H10 J8 J9 K9 I7 I11 L8 L10 K8 M11 N12 I10 I6 K11 L11"},
    {true, "H8 I9 J10 H10 J8 J9 K9 I7 I11 L8 L10 K8 M11 N12 I10 I6 K11 L11 K10 M10 J12 L9"},
    {true,
     "H8 I9 J10 H10 J8 J9 K9 I7 I11 L8 L10 K8 M11 N12 I10 I6 K11 L11 K10 M10 J12 L9 J7 I5 I8 O12"},
    {true, "F6 H8 E7"},
    {true, "F6 H8 E7 G5 E6 G6"},
    {true, "F6 H8 E7 G5 E6 G6 F7 G7 G8 H9"},
    {false, "H8 H9 I8 G8 I10"},
    {false, "H8 H9 I8 G8 I10 G7 J9 G6 G9"},
    {false, "H8 H9 I8 G8 I10 G7 J9 G6 G9 I7 K8 L7 J7"},
    {false, "H8 H9 I8 G8 I10 G7 J9 G6 G9 I7 K8 L7 J7 J8 G5 F7 E7"},
    {false, "H8 H9 I8 G8 I10 G7 J9 G6 G9 I7 K8 L7 J7 J8 G5 F7 E7 F6 H6 F8 F5"},
    {false, "H8 H9 I8 G8 I10 G7 J9 G6 G9 I7 K8 L7 J7 J8 G5 F7 E7 F6 H6 F8 F5 E6 D5 H5 E8"},
    {true, "H8 J10"},
    {true, "G7"},
};

int Usage() {
    std::fprintf(stderr,
                 "usage: quintara-tool bench [--engine classic] [--level 0..5] [--expect NODES]\n"
                 "       quintara-tool bench --engine strong [--depth N] [--expect NODES]\n"
                 "       quintara-tool bench --engine strong [--depth N] --threads N\n"
                 "  the strong engine also takes --set NAME=VALUE (search switches, as think)\n"
                 "  and --positions FILE [--rule on|off] (a game a line, as move names) and\n"
                 "  --hash MIB (the table, 16 MiB unless given)\n");
    return 2;
}

// 0 when there is no expected total or `total` is it; 1, with the message, otherwise.
int CheckTotal(std::int64_t total, long long expected) {
    if (expected < 0 || total == expected) return 0;
    std::fprintf(stderr, "quintara-tool: the node total is %lld, expected %lld\n",
                 static_cast<long long>(total), expected);
    return 1;
}

// The strong engine's bench: this depth, a fresh table per position. On one
// thread its node total is the signature; on several, the threads share the
// work differently each run, and the time to the depth is what it measures.
inline constexpr int kStrongBenchDepth = 8;
inline constexpr std::size_t kStrongBenchHashMiB = 16;

// The positions of a file: one game a line, as move names, under the rule;
// blank lines and lines from '#' on are skipped. False, with the reason
// printed, when the file cannot be read or a line is no position.
bool ReadPositions(const char* path, std::vector<std::string>* lines) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "quintara-tool: cannot read %s\n", path);
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!ParseCells(SplitMoves(line.c_str()))) {
            std::fprintf(stderr, "quintara-tool: in line %d of %s\n", number, path);
            return false;
        }
        lines->push_back(line);
    }
    if (lines->empty()) {
        std::fprintf(stderr, "quintara-tool: %s holds no position\n", path);
        return false;
    }
    return true;
}

int RunStrongBench(const std::vector<BenchPosition>& positions, int depth, int threads,
                   std::size_t hashMiB, const strong::SearchOptions& options, long long expected) {
    std::int64_t totalNodes = 0;
    double totalMs = 0;
    int number = 0;
    strong::Engine engine(hashMiB);
    engine.Options() = options;
    for (const BenchPosition& position : positions) {
        ++number;
        const auto cells = ParseCells(SplitMoves(position.moves));
        if (!cells) return 1;
        engine.SetRule(position.ruleOn ? Rule::kRenju : Rule::kFreeStyle);
        if (!engine.SetMoves(*cells)) return 1;
        engine.ClearHash();
        strong::Limits limits;
        limits.depth = depth;
        limits.threads = threads;
        const double start = NowMilliseconds();
        const strong::ThinkResult result = engine.Think(limits);
        const double elapsed = NowMilliseconds() - start;
        totalNodes += result.report.nodes;
        totalMs += elapsed;
        // The report's depth and score, then its nodes (the report's own text
        // would be cut inside them).
        std::printf("%2d %-9s %-4s %-26s nodes %9lld %8.1f ms  %s\n", number,
                    RuleName(engine.GetRule()), CellName(result.move).c_str(),
                    DescribeReport(result.report).substr(0, 26).c_str(),
                    static_cast<long long>(result.report.nodes), elapsed, position.moves);
    }
    const double seconds = totalMs / 1000.0;
    std::printf(
        "strong engine, depth %d, %d thread%s: %d positions\nnodes %lld\ntime %.2f s\n"
        "nodes/s %.0f\n",
        depth, threads, threads == 1 ? "" : "s", number, static_cast<long long>(totalNodes),
        seconds, seconds > 0 ? static_cast<double>(totalNodes) / seconds : 0.0);
    return CheckTotal(totalNodes, expected);
}

}  // namespace

int RunBench(int argc, char** argv) {
    long level = kDefaultBenchLevel;
    long long expected = -1;  // none
    long long depth = -1;     // the strong engine's, when given
    long long threads = 1;    // the strong engine's
    const char* positionsFile = nullptr;
    long long hashMiB = kStrongBenchHashMiB;
    bool ruleOn = true;  // the rule of the file's positions
    strong::SearchOptions options;
    bool strongOnly = false;  // an option that only the strong bench takes
    bool strongEngine = false;
    for (int i = 0; i < argc; ++i) {
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        char* end = nullptr;
        if (std::strcmp(argv[i - 1], "--engine") == 0) {
            if (std::strcmp(value, "strong") == 0) {
                strongEngine = true;
            } else if (std::strcmp(value, "classic") != 0) {
                return Usage();
            }
        } else if (std::strcmp(argv[i - 1], "--depth") == 0) {
            if (!ParseNumber(value, 1, 60, &depth)) return Usage();
        } else if (std::strcmp(argv[i - 1], "--threads") == 0) {
            if (!ParseNumber(value, 1, 256, &threads)) return Usage();
        } else if (std::strcmp(argv[i - 1], "--hash") == 0) {
            if (!ParseNumber(value, 1, 65536, &hashMiB)) return Usage();
            strongOnly = true;
        } else if (std::strcmp(argv[i - 1], "--positions") == 0) {
            positionsFile = value;
        } else if (std::strcmp(argv[i - 1], "--rule") == 0) {
            if (std::strcmp(value, "on") != 0 && std::strcmp(value, "off") != 0) return Usage();
            ruleOn = std::strcmp(value, "on") == 0;
        } else if (std::strcmp(argv[i - 1], "--set") == 0) {
            if (!SetSearchOption(value, &options)) return Usage();
            strongOnly = true;
        } else if (std::strcmp(argv[i - 1], "--level") == 0) {
            level = std::strtol(value, &end, 10);
            if (end == value || *end != '\0' || level < 0 || level >= kLevelCount) return Usage();
        } else if (std::strcmp(argv[i - 1], "--expect") == 0) {
            expected = std::strtoll(value, &end, 10);
            if (end == value || *end != '\0' || expected < 0) return Usage();
        } else {
            return Usage();
        }
    }
    // Only one thread searches the same nodes every run.
    if (threads > 1 && (!strongEngine || expected >= 0)) return Usage();
    if ((strongOnly || positionsFile != nullptr) && !strongEngine) return Usage();
    if (strongEngine) {
        std::vector<std::string> lines;
        std::vector<BenchPosition> positions(std::begin(kBenchPositions),
                                             std::end(kBenchPositions));
        if (positionsFile != nullptr) {
            if (!ReadPositions(positionsFile, &lines)) return 1;
            positions.clear();
            for (const std::string& line : lines) positions.push_back({ruleOn, line.c_str()});
        }
        return RunStrongBench(positions, depth > 0 ? static_cast<int>(depth) : kStrongBenchDepth,
                              static_cast<int>(threads), static_cast<std::size_t>(hashMiB), options,
                              expected);
    }
    if (depth > 0) return Usage();
    if (!LoadEngine()) return 1;

    const int levelDepth = LevelDepth(static_cast<int>(level));
    const int style = LevelStyle(static_cast<int>(level));
    std::int64_t totalNodes = 0;
    double totalMs = 0;
    int number = 0;
    ClassicEngine classic;
    const SearchState& search = classic.search;
    for (const BenchPosition& position : kBenchPositions) {
        ++number;
        if (!SetUpGame(classic.engine, kBenchSeed, position.ruleOn, SplitMoves(position.moves))) {
            return 1;
        }
        const double start = NowMilliseconds();
        const CellIndex cell = classic.Think(levelDepth, style);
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
    return CheckTotal(totalNodes, expected);
}

}  // namespace quintara::tool
