/*
 * Builds the tables behind TablesFor and RenjuBlackThreatTable on first use and hands out pointers
 * into them. Line tables are unpacked from generated streams, while categories and codes are
 * computed once and shared by the three rules. The function-local statics own all the memory, so
 * callers must not free what they get.
 */
#include "strong/line_tables.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "engine/unpack.h"

namespace quintara::strong {
namespace {

struct Combined {
    std::array<std::uint8_t, kCombineIndexCount> category[kCombineVariantCount];
    std::array<std::uint16_t, kCombineIndexCount> code;

    Combined() {
        for (int v = 0; v < kCombineVariantCount; ++v) {
            for (int index = 0; index < kCombineIndexCount; ++index) {
                LineClass lines[4];
                bool valid = true;
                // Each direction has its own nibble: index 0x0097 holds an open three (7), a four
                // (9) and two empty classes, which combine to kCategoryFourThree.
                for (int d = 0; d < 4; ++d) {
                    const int c = (index >> (kLineClassBits * d)) & kLineClassMask;
                    // Nibbles 13 to 15 name no class. They must not reach CombineClasses, which
                    // would count them past the end of its array.
                    valid = valid && c < kLineClassCount;
                    lines[d] = static_cast<LineClass>(c);
                }
                category[v][index] =
                    valid ? CombineClasses(static_cast<CombineVariant>(v), lines) : kCategoryNone;
                // The code does not depend on the variant, so the second pass stores the same
                // values again.
                code[index] = static_cast<std::uint16_t>(valid ? CellCode(lines) : 0);
            }
        }
    }
};

// A table of kLineTableSize bytes unpacked from `packed`.
std::unique_ptr<std::uint8_t[]> Unpack(const PackedLineTable& packed) {
    // The bytes start uninitialised; the size check below keeps a partly filled table from being
    // returned.
    std::unique_ptr<std::uint8_t[]> table(new std::uint8_t[kLineTableSize]);
    const auto written = UnpackStreamChecked(std::span(packed.data, packed.size),
                                             std::span(table.get(), kLineTableSize));
    if (!written || *written != kLineTableSize) {
        // The generator checks every stream it writes; this is a broken build.
        std::fputs("strong engine: a generated table does not unpack\n", stderr);
        std::abort();
    }
    return table;
}

// Owns one rule's line table but only points into `combined`, which must therefore outlive it.
struct Unpacked {
    std::unique_ptr<std::uint8_t[]> line;
    RuleTables tables;

    Unpacked(Rule rule, const Combined& combined)
        : line(Unpack(kPackedLineTables[static_cast<int>(rule)])) {
        tables.line = line.get();
        for (int colour = 0; colour < 2; ++colour) {
            // Only Black under Renju gets the foul-judging categories; otherwise both colours
            // share one array.
            tables.combine[colour] = combined.category[VariantFor(rule, colour)].data();
        }
        tables.code = combined.code.data();
    }
};

const Combined& CombinedTables() {
    static const Combined combined;
    return combined;
}

}  // namespace

const std::uint8_t* RenjuBlackThreatTable() {
    static const std::unique_ptr<std::uint8_t[]> table = Unpack(kPackedRenjuBlackThreats);
    return table.get();
}

// The first call unpacks the line tables of all three rules, whichever one is asked for.
const RuleTables& TablesFor(Rule rule) {
    // Function-local statics: built once, on first use, safely from any thread.
    static const Unpacked freeStyle(Rule::kFreeStyle, CombinedTables());
    static const Unpacked standard(Rule::kStandard, CombinedTables());
    static const Unpacked renju(Rule::kRenju, CombinedTables());
    switch (rule) {
        case Rule::kFreeStyle:
            return freeStyle.tables;
        case Rule::kStandard:
            return standard.tables;
        case Rule::kRenju:
            break;
    }
    // Renju leaves the switch by its break, so every path ends in a return.
    return renju.tables;
}

}  // namespace quintara::strong
