// quintara-tool think: the computer's move for a position given as move names.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "engine_setup.h"
#include "game/coords.h"
#include "search/search.h"

namespace quintara::tool {
namespace {

bool ParseInt(const char* text, long low, long high, long* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    *out = value;
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: quintara-tool think [--level 0..5] [--rule on|off] [--seed N] "
                 "[--stop-after N] MOVES...\n");
    return 2;
}

}  // namespace

int RunStrongThink(int argc, char** argv);

int RunThink(int argc, char** argv) {
    for (int i = 0; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--engine") != 0) continue;
        if (std::strcmp(argv[i + 1], "strong") == 0) return RunStrongThink(argc, argv);
        if (std::strcmp(argv[i + 1], "classic") != 0) return Usage();
    }
    long level = kLevelCount - 1;
    bool ruleOn = true;
    long seed = 1;
    long stopAfter = 0;
    std::vector<std::string> moves;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--level") == 0) {
            if (!hasValue || !ParseInt(argv[++i], 0, kLevelCount - 1, &level)) return Usage();
        } else if (std::strcmp(arg, "--rule") == 0) {
            if (!hasValue) return Usage();
            const char* value = argv[++i];
            if (std::strcmp(value, "on") == 0) {
                ruleOn = true;
            } else if (std::strcmp(value, "off") == 0) {
                ruleOn = false;
            } else {
                return Usage();
            }
        } else if (std::strcmp(arg, "--engine") == 0) {
            ++i;  // "classic", checked above
        } else if (std::strcmp(arg, "--seed") == 0) {
            if (!hasValue || !ParseInt(argv[++i], 0, UINT32_MAX, &seed)) return Usage();
        } else if (std::strcmp(arg, "--stop-after") == 0) {
            if (!hasValue || !ParseInt(argv[++i], 1, INT32_MAX, &stopAfter)) return Usage();
        } else if (arg[0] == '-') {
            return Usage();
        } else {
            moves.emplace_back(arg);
        }
    }

    if (!LoadEngine()) return 1;
    ClassicEngine classic;
    const SearchState& search = classic.search;
    if (!SetUpGame(classic.engine, static_cast<std::uint32_t>(seed), ruleOn, moves)) return 1;
    if (classic.engine.stoneCount == kBoardCells) {
        std::fprintf(stderr, "quintara-tool: the board is full\n");
        return 1;
    }

    // Stands in for the window's stop command: the progress call comes every
    // 8192 nodes, so the search stops at the first at or after the node count.
    std::atomic<bool> stop{false};
    ThinkControl control{&stop, {}};
    if (stopAfter > 0) {
        control.progress = [&stop, stopAfter](const SearchProgress& progress) {
            if (progress.kind == SearchProgress::kNodes && progress.nodes >= stopAfter) {
                stop.store(true);
            }
        };
    }
    const double start = NowMilliseconds();
    const CellIndex cell = classic.Think(LevelDepth(static_cast<int>(level)),
                                         LevelStyle(static_cast<int>(level)), control);
    const double elapsed = NowMilliseconds() - start;

    if (cell == -1) {
        std::printf("stopped after %d nodes (%.1f ms)\n", search.nodeCount, elapsed);
        return 0;
    }
    if (cell == 0) {
        std::printf("no move\n");
        return 1;
    }
    if (search.lastHorizon == 0) {
        std::printf("move %s (opening rule or book, no search)\n",
                    MoveName(CellToMove(cell)).c_str());
        return 0;
    }
    std::printf("move %s score %d horizon %d nodes %d time %.1f ms\n",
                MoveName(CellToMove(cell)).c_str(), search.lastScore, search.lastHorizon,
                search.nodeCount, elapsed);
    return 0;
}

}  // namespace quintara::tool
