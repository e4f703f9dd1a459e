/*
 * Grades the middle stone of a line by looking ahead. The solver adds an own stone to each empty
 * cell in turn and recurses until the run through the middle reaches five, then builds a line's
 * code from the codes of these longer lines. Results go into a memo that one rule object keeps, so
 * filling a whole table solves each blocked line once.
 */
#include "threat_rule.h"

#include "line.h"

namespace quintara {
namespace {

// No threat code has this value, so it marks lines not yet solved.
constexpr std::uint8_t kUnsolved = 0xFF;

// Fewest cells in a row that make a five, and the distance between the two five
// points of a straight open four.
constexpr int kFiveLength = 5;
constexpr int kOpenFourSpan = 5;
// Open-four points needed for each three level.
constexpr int kTwoWaysCount = 2;
constexpr int kManyFoursCount = 3;

// The key with opponent stones read as off-board and canonicalised.
LineKey BlockedKey(LineKey key) {
    return CanonicalKey(ReplaceCode(key, kCodeOpponent, kCodeOffBoard));
}

// Counts the middle as own without reading it, so a five that does not pass through the middle is
// not seen.
int RunThroughMiddle(const LineCells& cells) {
    int run = 1;
    for (int i = kLineMiddle - 1; i >= 0 && cells[i] == kCodeOwn; --i) ++run;
    for (int i = kLineMiddle + 1; i < kLineLength && cells[i] == kCodeOwn; ++i) ++run;
    return run;
}

}  // namespace

ThreatRule::ThreatRule(bool forbiddenVariant)
    : ThreatRule(forbiddenVariant ? ThreatVariant::kForbidden : ThreatVariant::kPlain) {}

ThreatRule::ThreatRule(ThreatVariant variant) : variant_(variant), memo_(kTableSize, kUnsolved) {}

ThreatCode ThreatRule::Code(LineKey key) {
    return Solve(BlockedKey(key & kLineKeyMask));
}

ThreatCode ThreatRule::Solve(LineKey blocked) {
    // This reference stays valid through the recursion below because memo_ gets its full size in
    // the constructor and is not resized.
    std::uint8_t& memo = memo_[blocked];
    if (memo != kUnsolved) return memo;

    const LineCells cells = DecodeKey(blocked);
    const int run = RunThroughMiddle(cells);
    if (run >= kFiveLength) {
        memo =
            variant_ != ThreatVariant::kPlain && run > kFiveLength ? kThreatForbidden : kThreatFive;
        return memo;
    }

    // Codes of the line with one more own stone, for every empty cell.
    std::uint8_t child[kLineLength] = {};
    int firstFive = -1;
    int lastFive = -1;
    int fivePoints = 0;
    for (int i = 0; i < kLineLength; ++i) {
        if (cells[i] != kCodeEmpty) continue;
        // Each call fills one empty cell, so the recursion must end.
        child[i] = Solve(WithCell(blocked, i, kCodeOwn));
        if (child[i] == kThreatFive) {
            if (firstFive < 0) firstFive = i;
            lastFive = i;
            ++fivePoints;
        }
    }

    if (fivePoints >= 2) {
        // XXXX on cells 4 to 7 has five points 3 and 8, a span of 5. X.XXX.X on cells 2 to 8 has 3
        // and 7, a span of 4: two fours in one line, forbidden in this variant only.
        memo = variant_ == ThreatVariant::kForbidden && lastFive - firstFive != kOpenFourSpan
                   ? kThreatForbidden
                   : kThreatOpenFour;
        return memo;
    }
    if (fivePoints == 1) {
        memo = kThreatFour;
        for (int f = 0; f < kLineLength; ++f) {
            if (cells[f] != kCodeEmpty || f == firstFive) continue;
            // With stones on 2, 4, 5 and 6 the five point is 3; adding 7 makes 8 a second one, so
            // the code is kThreatFourPlus.
            if (HasFivePointOtherThan(WithCell(blocked, f, kCodeOwn), firstFive)) {
                memo = kThreatFourPlus;
                break;
            }
        }
        return memo;
    }

    int openFours = 0;
    int fours = 0;
    for (int i = 0; i < kLineLength; ++i) {
        if (cells[i] != kCodeEmpty) continue;
        if (child[i] == kThreatOpenFour) ++openFours;
        if (child[i] == kThreatFour || child[i] == kThreatFourPlus) ++fours;
    }
    const ThreatCode level = openFours >= kTwoWaysCount ? kThreatTwoWays
                             : openFours == 1           ? kThreatOneWay
                                                        : 0;
    int risers = 0;
    for (int i = 0; i < kLineLength; ++i) {
        // Fours and higher codes are left out, as they are already counted above or are forbidden.
        if (cells[i] == kCodeEmpty && child[i] < kThreatFour &&
            (child[i] & kThreatLevelMask) > level) {
            ++risers;
        }
    }
    ThreatCode code = level | static_cast<ThreatCode>(risers);
    if (fours >= 1) code |= kThreatCanFour;
    if (fours >= kManyFoursCount) code |= kThreatManyFours;
    memo = code;
    return memo;
}

bool ThreatRule::HasFivePointOtherThan(LineKey blocked, int excluded) {
    const LineCells cells = DecodeKey(blocked);
    for (int g = 0; g < kLineLength; ++g) {
        // The excluded cell would still complete the first five, so it proves nothing new.
        if (cells[g] == kCodeEmpty && g != excluded &&
            Solve(WithCell(blocked, g, kCodeOwn)) == kThreatFive) {
            return true;
        }
    }
    return false;
}

void GenerateThreatTable(std::uint8_t* table, bool forbiddenVariant) {
    ThreatRule rule(forbiddenVariant);
    for (LineKey key = 0; key < kTableSize; ++key) table[key] = rule.Code(key);
}

}  // namespace quintara
