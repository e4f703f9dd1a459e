// The recursive rule that gives every threat code of the threat tables.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace quintara {

// The three readings of a line that the rule knows:
// - kPlain: five or more in a row is a five (DICT5; free-style, and White under
//   the forbidden-move rule);
// - kForbidden: Black under the forbidden-move rule (DICT4): a run longer than
//   five, and two fours inside the one line, are forbidden lines (0xE0);
// - kExactFive: exactly five wins, for either colour, and nothing is forbidden:
//   a run longer than five reads 0xE0 (an overline, which wins nothing), but two
//   fours in one line are an open four as in kPlain.
enum class ThreatVariant { kPlain, kForbidden, kExactFive };

// Threat codes of single lines, memoised by line. Off-board cells and opponent
// stones both block, so lines are memoised with both read as off-board and with
// everything beyond the first block of each side dropped.
class ThreatRule {
  public:
    // With `forbiddenVariant`, runs longer than five and fours that cannot be
    // completed into exactly five count as described for Black under the rule.
    explicit ThreatRule(bool forbiddenVariant);
    explicit ThreatRule(ThreatVariant variant);

    // The code of the line of `key` (any key; the middle stone is own).
    ThreatCode Code(LineKey key);

  private:
    ThreatCode Solve(LineKey blocked);
    bool HasFivePointOtherThan(LineKey blocked, int excluded);

    ThreatVariant variant_;
    std::vector<std::uint8_t> memo_;
};

// Fills `table` (kTableSize bytes) with the code of every key: DICT5 without the
// variant, DICT4 with it.
void GenerateThreatTable(std::uint8_t* table, bool forbiddenVariant);

}  // namespace quintara
