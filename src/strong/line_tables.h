// The tables the strong position reads: per rule, the line table generated at
// build time (unpacked once, on first use) and the combination of four line
// classes into a cell category. All of it is read-only once built and shared
// by every position in the process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "strong/patterns.h"

namespace quintara::strong {

// A packed line table as gen-patterns writes it.
struct PackedLineTable {
    const std::uint8_t* data;
    std::size_t size;
};

// Defined by the source that gen-patterns generates: the line tables indexed
// by Rule, and the threat table of Black's stones under Renju (the table the
// foul judge reads, the classic engine's "DICT4").
extern const PackedLineTable kPackedLineTables[kRuleCount];
extern const PackedLineTable kPackedRenjuBlackThreats;

// Four line classes of one colour packed into 16 bits, direction k in bits 4k..4k+3.
inline constexpr int kCombineIndexCount = 1 << (4 * kLineClassBits);

struct RuleTables {
    // kLineTableSize entries: LineEntry(black class, white class) per LineKey.
    const std::uint8_t* line;
    // Per colour (Black 0, White 1): the category of each combine index.
    const std::uint8_t* combine[2];
    // The cell code of each combine index (the same for every rule).
    const std::uint16_t* code;
};

// The tables of `rule`. The first call for a rule unpacks its line table.
const RuleTables& TablesFor(Rule rule);

// The threat table of Black's stones under Renju (kTableSize bytes of
// ThreatCode), unpacked on the first call.
const std::uint8_t* RenjuBlackThreatTable();

// The combination variant of a colour (0 Black, 1 White) under a rule.
constexpr CombineVariant VariantFor(Rule rule, int colour) {
    return rule == Rule::kRenju && colour == 0 ? kCombineRenjuBlack : kCombineFree;
}

}  // namespace quintara::strong
