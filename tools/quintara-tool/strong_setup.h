// What the tool's strong-engine commands share: rule names, move lists and
// the text of a search report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "strong/engine.h"

namespace quintara::tool {

// "renju" (or "on"), "freestyle" (or "off"), "standard"; nothing otherwise.
std::optional<Rule> ParseStrongRule(std::string_view name);
const char* RuleName(Rule rule);

// The cells of move names; prints the reason and returns nothing on a bad or
// repeated name.
std::optional<std::vector<CellIndex>> ParseCells(const std::vector<std::string>& names);

// The words of `text`, split at spaces.
std::vector<std::string> SplitMoves(const char* text);

// "H8", or "-" for no cell.
std::string CellName(CellIndex cell);

// One line of text: depth, score or mate, nodes, speed, time and line.
std::string DescribeReport(const strong::Report& report);

// Applies "NAME=VALUE" to the search switch of that name (a field of
// strong::SearchOptions: a number, or for the yes-or-no switches 0 or 1);
// prints the reason and returns false otherwise.
bool SetSearchOption(const std::string& setting, strong::SearchOptions* options);

// Parses a whole number in low..high; false when it is not one.
bool ParseNumber(const char* text, long long low, long long high, long long* out);

}  // namespace quintara::tool
