#include "strong_setup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/coords.h"

namespace quintara::tool {

std::optional<strong::Rule> ParseStrongRule(std::string_view name) {
    if (name == "renju" || name == "on") return strong::Rule::kRenju;
    if (name == "freestyle" || name == "off") return strong::Rule::kFreeStyle;
    if (name == "standard") return strong::Rule::kStandard;
    return std::nullopt;
}

const char* RuleName(strong::Rule rule) {
    switch (rule) {
        case strong::Rule::kFreeStyle:
            return "freestyle";
        case strong::Rule::kStandard:
            return "standard";
        case strong::Rule::kRenju:
            break;
    }
    return "renju";
}

bool SetSearchOption(const std::string& setting, strong::SearchOptions* options) {
    const std::size_t eq = setting.find('=');
    long long value = 0;
    if (eq == std::string::npos ||
        !ParseNumber(setting.c_str() + eq + 1, 0, 1'000'000'000, &value)) {
        std::fprintf(stderr, "quintara-tool: '%s' is not NAME=VALUE\n", setting.c_str());
        return false;
    }
    const std::string name = setting.substr(0, eq);
    const int v = static_cast<int>(value);
    if (name == "useTable") {
        options->useTable = v != 0;
    } else if (name == "prune") {
        options->prune = v != 0;
    } else if (name == "leafVcfNodes") {
        options->leafVcfNodes = v;
    } else if (name == "leafVcfFours") {
        options->leafVcfFours = v;
    } else if (name == "quiescencePlies") {
        options->quiescencePlies = v;
    } else if (name == "quiescenceMoves") {
        options->quiescenceMoves = v;
    } else if (name == "moveLimit") {
        options->moveLimit = v;
    } else if (name == "moveLimitPv") {
        options->moveLimitPv = v;
    } else if (name == "nullMoveReduction") {
        options->nullMoveReduction = v;
    } else if (name == "rootVctDepth") {
        options->rootVctDepth = v;
    } else if (name == "rootVctNodesPerMs") {
        options->rootVctNodesPerMs = v;
    } else if (name == "refuteVctDepth") {
        options->refuteVctDepth = v;
    } else if (name == "refuteNodesPerMove") {
        options->refuteNodesPerMove = v;
    } else if (name == "refuteNodesPerMs") {
        options->refuteNodesPerMs = v;
    } else if (name == "verifyVctDepth") {
        options->verifyVctDepth = v;
    } else if (name == "verifyNodes") {
        options->verifyNodes = v;
    } else if (name == "verifyMoves") {
        options->verifyMoves = v;
    } else if (name == "tableInQuiescence") {
        options->tableInQuiescence = v != 0;
    } else if (name == "tacticalFrom") {
        options->tacticalFrom = v;
    } else if (name == "answerExtension") {
        options->answerExtension = v;
    } else {
        std::fprintf(stderr, "quintara-tool: no search switch '%s'\n", name.c_str());
        return false;
    }
    return true;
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
