#include "line_class.h"

#include "line.h"

namespace quintara {
namespace {

using strong::LineClass;

constexpr std::uint8_t kUnsolved = 0xFF;
// Twos with this many cells or more that make an open three are strong.
constexpr int kStrongTwoRisers = 3;

LineKey BlockedKey(LineKey key) {
    return CanonicalKey(ReplaceCode(key & kLineKeyMask, kCodeOpponent, kCodeOffBoard));
}

// The class that the threat code alone decides; kUnsolved below a two.
std::uint8_t ClassOfCode(ThreatCode code) {
    if (code == kThreatForbidden) return strong::kLineOverline;
    if (code == kThreatFive) return strong::kLineFive;
    if (code == kThreatOpenFour) return strong::kLineOpenFour;
    if (code >= kThreatFour) return strong::kLineFour;
    if (code & kThreatTwoWays) return strong::kLineThreeStrong;
    if (code & kThreatOneWay) return strong::kLineThree;
    if (code & kThreatCanFour) return strong::kLineBlockedThree;
    const int risers = code & kThreatRiserMask;
    if (risers >= kStrongTwoRisers) return strong::kLineTwoStrong;
    if (risers > 0) return strong::kLineTwo;
    return kUnsolved;
}

}  // namespace

LineClassRule::LineClassRule(ThreatVariant variant)
    : threats_(variant), memo_(kTableSize, kUnsolved) {}

LineClass LineClassRule::Class(LineKey key) {
    return Solve(BlockedKey(key));
}

LineClass LineClassRule::Solve(LineKey blocked) {
    std::uint8_t& memo = memo_[blocked];
    if (memo != kUnsolved) return static_cast<LineClass>(memo);

    std::uint8_t result = ClassOfCode(threats_.Code(blocked));
    if (result == kUnsolved) {
        // No three, four or two: what one more stone can reach decides.
        bool blockedThree = false;
        bool two = false;
        bool blockedTwo = false;
        const LineCells cells = DecodeKey(blocked);
        for (int i = 0; i < kLineLength; ++i) {
            if (cells[i] != kCodeEmpty) continue;
            const LineClass child = Solve(BlockedKey(WithCell(blocked, i, kCodeOwn)));
            blockedThree = blockedThree || child == strong::kLineBlockedThree;
            two = two || child == strong::kLineTwo || child == strong::kLineTwoStrong;
            blockedTwo = blockedTwo || child == strong::kLineBlockedTwo;
        }
        result = blockedThree ? strong::kLineBlockedTwo
                 : two        ? strong::kLineOne
                 : blockedTwo ? strong::kLineBlockedOne
                              : strong::kLineNone;
    }
    memo = result;
    return static_cast<LineClass>(result);
}

void GenerateLineTable(std::uint8_t* table, ThreatVariant black, ThreatVariant white) {
    LineClassRule blackRule(black);
    LineClassRule whiteRule(white);
    for (LineKey key = 0; key < kTableSize; ++key) {
        table[key] = strong::LineEntry(blackRule.Class(key), whiteRule.Class(ExchangeColours(key)));
    }
}

ThreatVariant BlackVariant(Rule rule) {
    switch (rule) {
        case Rule::kFreeStyle:
            return ThreatVariant::kPlain;
        case Rule::kStandard:
            return ThreatVariant::kExactFive;
        case Rule::kRenju:
            return ThreatVariant::kForbidden;
    }
    return ThreatVariant::kPlain;
}

ThreatVariant WhiteVariant(Rule rule) {
    return rule == Rule::kStandard ? ThreatVariant::kExactFive : ThreatVariant::kPlain;
}

}  // namespace quintara
