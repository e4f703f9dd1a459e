#include "strong_setup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/coords.h"

namespace quintara::tool {

std::optional<Rule> ParseStrongRule(std::string_view name) {
    if (name == "renju" || name == "on") return Rule::kRenju;
    if (name == "freestyle" || name == "off") return Rule::kFreeStyle;
    if (name == "standard") return Rule::kStandard;
    return std::nullopt;
}

const char* RuleName(Rule rule) {
    switch (rule) {
        case Rule::kFreeStyle:
            return "freestyle";
        case Rule::kStandard:
            return "standard";
        case Rule::kRenju:
            break;
    }
    return "renju";
}

namespace {

// The search switches by name.
using Options = strong::SearchOptions;
struct IntSwitch {
    const char* name;
    int Options::*member;
};
struct BoolSwitch {
    const char* name;
    bool Options::*member;
};
constexpr IntSwitch kIntSwitches[] = {
    {"leafVcfNodes", &Options::leafVcfNodes},
    {"leafVcfFours", &Options::leafVcfFours},
    {"quiescencePlies", &Options::quiescencePlies},
    {"quiescenceMoves", &Options::quiescenceMoves},
    {"tacticalFrom", &Options::tacticalFrom},
    {"theirTacticalFrom", &Options::theirTacticalFrom},
    {"nullMoveReduction", &Options::nullMoveReduction},
    {"aspirationWindow", &Options::aspirationWindow},
    {"staticPruneMargin", &Options::staticPruneMargin},
    {"rootVctDepth", &Options::rootVctDepth},
    {"rootVctNodesPerMs", &Options::rootVctNodesPerMs},
    {"refuteVctDepth", &Options::refuteVctDepth},
    {"refuteNodesPerMove", &Options::refuteNodesPerMove},
    {"refuteNodesPerMs", &Options::refuteNodesPerMs},
    {"verifyVctDepth", &Options::verifyVctDepth},
    {"verifyNodes", &Options::verifyNodes},
    {"verifyMoves", &Options::verifyMoves},
    {"verifyFromDepth", &Options::verifyFromDepth},
    {"answerExtension", &Options::answerExtension},
    {"vctQuietNodes", &Options::vctQuietNodes},
    {"vctQuietMoves", &Options::vctQuietMoves},
    {"proofTreeNodes", &Options::proofTreeNodes},
    {"deferFromDepth", &Options::deferFromDepth},
    {"skipCrowd", &Options::skipCrowd},
    {"threatDepth", &Options::threatDepth},
    {"threatNodes", &Options::threatNodes},
    {"threatOwnDepth", &Options::threatOwnDepth},
    {"threatOwnNodes", &Options::threatOwnNodes},
};
constexpr BoolSwitch kBoolSwitches[] = {
    {"useTable", &Options::useTable},
    {"prune", &Options::prune},
    {"tableInQuiescence", &Options::tableInQuiescence},
    {"useBook", &Options::useBook},
    {"bookAsWhite", &Options::bookAsWhite},
    {"bookBySearch", &Options::bookBySearch},
    {"threatThread", &Options::threatThread},
};

}  // namespace

bool SetSearchOption(const std::string& setting, strong::SearchOptions* options) {
    const std::size_t eq = setting.find('=');
    long long value = 0;
    if (eq == std::string::npos ||
        !ParseNumber(setting.c_str() + eq + 1, 0, 1'000'000'000, &value)) {
        std::fprintf(stderr, "quintara-tool: '%s' is not NAME=VALUE\n", setting.c_str());
        return false;
    }
    const std::string name = setting.substr(0, eq);
    for (const auto& [switchName, member] : kIntSwitches) {
        if (name == switchName) {
            options->*member = static_cast<int>(value);
            return true;
        }
    }
    for (const auto& [switchName, member] : kBoolSwitches) {
        if (name == switchName) {
            options->*member = value != 0;
            return true;
        }
    }
    std::fprintf(stderr, "quintara-tool: no search switch '%s'\n", name.c_str());
    return false;
}

std::optional<std::vector<CellIndex>> ParseCells(const std::vector<std::string>& names) {
    std::vector<CellIndex> cells;
    for (const std::string& name : names) {
        const MoveCode move = ParseMoveName(name);
        if (move == kNoPoint) {
            std::fprintf(stderr, "quintara-tool: '%s' is not a board point (A1 .. O15)\n",
                         name.c_str());
            return std::nullopt;
        }
        for (CellIndex earlier : cells) {
            if (earlier == MoveToCell(move)) {
                std::fprintf(stderr, "quintara-tool: %s is played twice\n", name.c_str());
                return std::nullopt;
            }
        }
        cells.push_back(MoveToCell(move));
    }
    return cells;
}

std::vector<std::string> SplitMoves(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string CellName(CellIndex cell) {
    return IsBoardCell(cell) ? MoveName(CellToMove(cell)) : std::string("-");
}

std::string DescribeReport(const strong::Report& report) {
    char head[160];
    std::string score;
    if (report.mate > 0) {
        score = "win in " + std::to_string(report.mate);
    } else if (report.mate < 0) {
        score = "loss in " + std::to_string(-report.mate);
    } else {
        score = "score " + std::to_string(report.score);
    }
    std::snprintf(head, sizeof head, "depth %2d/%-2d %-14s nodes %10lld  %6.2f Mn/s  %6lld ms ",
                  report.depth, report.selectiveDepth, score.c_str(),
                  static_cast<long long>(report.nodes), report.nodesPerSecond / 1e6,
                  static_cast<long long>(report.timeMs));
    std::string text = head;
    for (CellIndex c : report.line) text += " " + (c == 0 ? std::string("*") : CellName(c));
    return text;
}

bool ParseNumber(const char* text, long long low, long long high, long long* out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < low || value > high) return false;
    *out = value;
    return true;
}

}  // namespace quintara::tool
