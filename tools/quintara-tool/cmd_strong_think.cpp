// quintara-tool think --engine strong: the strong engine's move for a
// position given as move names, with each iteration as it completes.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "strong/engine.h"
#include "strong_setup.h"
#include "table_source.h"

namespace quintara::tool {
namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: quintara-tool think --engine strong [--rule renju|freestyle|standard] "
                 "[--time MS | --depth N] [--threads N] [--hash MIB] [--set NAME=VALUE]... "
                 "[--table FILE] MOVES...\n");
    return 2;
}

}  // namespace

int RunStrongThink(int argc, char** argv) {
    Rule rule = Rule::kRenju;
    strong::Limits limits;
    long long hash = static_cast<long long>(strong::kDefaultHashMiB);
    std::vector<std::string> names;
    strong::SearchOptions options;
    strong::EvalTable table{};
    bool ownTable = false;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long value = 0;
        if (std::strcmp(arg, "--engine") == 0) {
            if (!hasValue || std::strcmp(argv[++i], "strong") != 0) return Usage();
        } else if (std::strcmp(arg, "--rule") == 0) {
            const auto parsed = hasValue ? ParseStrongRule(argv[++i]) : std::nullopt;
            if (!parsed) return Usage();
            rule = *parsed;
        } else if (std::strcmp(arg, "--time") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 3'600'000, &value)) return Usage();
            limits.turnTimeMs = value;
        } else if (std::strcmp(arg, "--depth") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 100, &value)) return Usage();
            limits.depth = static_cast<int>(value);
        } else if (std::strcmp(arg, "--threads") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 256, &value)) return Usage();
            limits.threads = static_cast<int>(value);
        } else if (std::strcmp(arg, "--hash") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 65536, &hash)) return Usage();
        } else if (std::strcmp(arg, "--set") == 0) {
            if (!hasValue || !SetSearchOption(argv[++i], &options)) return Usage();
        } else if (std::strcmp(arg, "--table") == 0) {
            if (!hasValue || !LoadTable(argv[++i], &table)) return Usage();
            ownTable = true;
        } else if (arg[0] == '-') {
            return Usage();
        } else {
            names.emplace_back(arg);
        }
    }
    if (limits.turnTimeMs > 0 && limits.depth > 0) return Usage();
    if (limits.turnTimeMs == 0 && limits.depth == 0) limits.turnTimeMs = 1000;
    const auto cells = ParseCells(names);
    if (!cells) return 1;

    strong::Engine engine(static_cast<std::size_t>(hash));
    engine.SetRule(rule);
    engine.Options() = options;
    if (ownTable) engine.SetEvalTable(&table);
    if (!engine.SetMoves(*cells)) return 1;
    if (engine.GetPosition().StoneCount() == kBoardCells) {
        std::fprintf(stderr, "quintara-tool: the board is full\n");
        return 1;
    }
    const strong::ThinkResult result = engine.Think(limits, nullptr, [](const strong::Report& r) {
        std::printf("%s\n", DescribeReport(r).c_str());
        std::fflush(stdout);
    });
    std::printf("move %s\n", CellName(result.move).c_str());
    return result.move == 0 ? 1 : 0;
}

}  // namespace quintara::tool
