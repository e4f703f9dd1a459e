// The class of a line for the strong engine, read from the threat rule of the
// classic tables: the threat code of the line with the stone, and below a two
// the codes of the line with one more stone.
#pragma once

#include <cstdint>
#include <vector>

#include "strong/patterns.h"
#include "threat_rule.h"

namespace quintara {

class LineClassRule {
  public:
    explicit LineClassRule(ThreatVariant variant);

    // The class of the line of `key` for its middle stone (own, code 3).
    strong::LineClass Class(LineKey key);

  private:
    strong::LineClass Solve(LineKey blocked);

    ThreatRule threats_;
    std::vector<std::uint8_t> memo_;
};

// Fills `table` (kTableSize bytes): for every key read with the board's codes
// (Black 3, White 2), LineEntry of the class for a Black and for a White stone
// in the middle, each under its own variant.
void GenerateLineTable(std::uint8_t* table, ThreatVariant black, ThreatVariant white);

// The variants of the rule's colours.
ThreatVariant BlackVariant(Rule rule);
ThreatVariant WhiteVariant(Rule rule);

}  // namespace quintara
