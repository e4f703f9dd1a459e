#include "engine/renju_judge.h"

namespace quintara {
namespace {

// A straight four holds the stone judged and the stone that makes it within
// four adjacent cells, so a three's open-four points lie at most three steps
// from the stone.
inline constexpr int kOpenFourPointReach = 3;

// Puts a Black stone on an empty cell for the length of a scope.
class TrialStone {
  public:
    TrialStone(CellByte* cells, CellIndex s) : cell_(cells[s]) { cell_ = kBlackStone; }
    ~TrialStone() { cell_ = kEmpty; }
    TrialStone(const TrialStone&) = delete;
    TrialStone& operator=(const TrialStone&) = delete;

  private:
    CellByte& cell_;
};

}  // namespace

// Built as the make builds Black's keys: each cell byte repeats its code in
// every bit pair, so the pair that sits where the key wants it is masked out.
LineKey RenjuJudge::KeyAt(CellIndex s, int d) const {
    const auto cell = [this](CellIndex c) -> LineKey { return cells_[c]; };
    LineKey t = ((cell(s - 5 * d) << 16) | (cell(s - d) << 8) | cell(s + d)) & 0x303C0u;
    t |= ((cell(s - 2 * d) << 8) | cell(s + 2 * d)) & 0xC30u;
    t |= ((cell(s - 3 * d) << 8) | cell(s + 3 * d)) & 0x300Cu;
    t |= ((cell(s - 4 * d) << 8) | cell(s + 4 * d)) & 0xC003u;
    return (t << 2) | (cell(s + 5 * d) & 3u);
}

// The open-four points are judged with the stone of `s` on the board.
bool RenjuJudge::IsRealThree(CellIndex s, int d, LineKey key, int level) const {
    for (int k = -kOpenFourPointReach; k <= kOpenFourPointReach; ++k) {
        if (k == 0) continue;
        const int shift = KeyFieldShift(k);
        if (((key >> shift) & 3u) != kCodeEmpty) continue;
        if (table_[key | (kCodeOwn << shift)] != kThreatOpenFour) continue;
        if (!IsForbiddenAt(s + k * d, level + 1)) return true;
    }
    return false;
}

int RenjuJudge::RealThreesAt(CellIndex s, int level) const {
    int real = 0;
    for (const int d : kLineSteps) {
        const LineKey key = KeyAt(s, d);
        if (IsThree(table_[key]) && IsRealThree(s, d, key, level) && ++real == 2) break;
    }
    return real;
}

bool RenjuJudge::IsForbiddenAt(CellIndex s, int level) const {
    const TrialStone stone(cells_, s);
    int fours = 0;
    int threes = 0;
    bool overline = false;
    for (const int d : kLineSteps) {
        const ThreatCode t = table_[KeyAt(s, d)];
        if (t == kThreatFive) return false;  // a five wins before anything else counts
        if (t > kThreatFive) {
            overline = true;
        } else if (t >= kThreatFour) {
            ++fours;
        } else if (IsThree(t)) {
            ++threes;
        }
    }
    if (overline || fours > 1) return true;
    if (threes < 2) return false;
    if (level >= depthLimit_) return true;
    return RealThreesAt(s, level) >= 2;
}

VerdictFlags RenjuJudge::Verdict(CellIndex s) const {
    const TrialStone stone(cells_, s);
    VerdictFlags verdict = 0;
    int fours = 0;
    bool three = false;
    for (const int d : kLineSteps) {
        const ThreatCode t = table_[KeyAt(s, d)];
        if (t >= kThreatFive) {
            verdict |= t == kThreatFive ? kMadeFive : kMadeOverline;
        } else if (t >= kThreatFour) {
            verdict |= t == kThreatOpenFour ? kMadeOpenFour : kMadeFour;
            ++fours;
        } else if (IsThree(t)) {
            three = true;
        }
    }
    if (fours > 1) verdict |= kMadeDoubleFour;
    if (three) {
        const int real = RealThreesAt(s, 0);
        if (real > 0) verdict |= kMadeThree;
        if (real > 1) verdict |= kMadeDoubleThree;
    }
    return verdict;
}

bool RenjuJudge::IsForbidden(CellIndex s) const {
    return IsForbiddenAt(s, 0);
}

int RenjuJudge::RealThrees(CellIndex s) const {
    return RealThreesAt(s, 0);
}

}  // namespace quintara
