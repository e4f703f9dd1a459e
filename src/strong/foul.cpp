#include "strong/foul.h"

#include <array>
#include <cstring>

namespace quintara::strong {
namespace {

// A stand-in for the shared exact judge until it lands: the rule read straight
// off the board, recursing through the straight-four points of each three.
// Each level adds one stone; real positions need two or three levels, and
// beyond this bound a three is taken as real.
constexpr int kMaxDepth = 6;
constexpr int kFive = 5;
constexpr int kFourReach = 4;  // a five through a stone lies within four steps of it

class Judge {
  public:
    explicit Judge(const CellByte* board) {
        std::memcpy(cells_.data(), board + kLowestWindowCell, cells_.size());
    }

    bool IsFoul(CellIndex c, int depth) {
        At(c) = kBlackStone;
        const bool foul = Decide(c, depth);
        At(c) = kEmpty;
        return foul;
    }

  private:
    CellByte& At(CellIndex c) { return cells_[c - kLowestWindowCell]; }
    bool IsBlack(CellIndex c) { return At(c) == kBlackStone; }

    // Length of the run of Black stones through the Black stone on c.
    int Run(CellIndex c, int step) {
        int run = 1;
        for (CellIndex x = c + step; IsBlack(x); x += step) ++run;
        for (CellIndex x = c - step; IsBlack(x); x -= step) ++run;
        return run;
    }

    // True when a Black stone on the empty cell x makes exactly five along step.
    bool MakesFive(CellIndex x, int step) {
        At(x) = kBlackStone;
        const bool five = Run(x, step) == kFive;
        At(x) = kEmpty;
        return five;
    }

    // The first cell past the run through c on the side of `step`.
    CellIndex RunEnd(CellIndex c, int step) {
        CellIndex x = c + step;
        while (IsBlack(x)) x += step;
        return x;
    }

    // The fours that the stone on c makes along step (0, 1 or 2), and whether
    // the line is one straight four.
    int Fours(CellIndex c, int step, bool* straight) {
        const CellIndex plus = RunEnd(c, step);
        const CellIndex minus = RunEnd(c, -step);
        const bool fivePlus = At(plus) == kEmpty && MakesFive(plus, step);
        const bool fiveMinus = At(minus) == kEmpty && MakesFive(minus, step);
        *straight = fivePlus && fiveMinus && plus - minus == kFive * step;
        if (*straight) return 1;
        return (fivePlus ? 1 : 0) + (fiveMinus ? 1 : 0);
    }

    // True when the line through c along step is a real three: some empty cell
    // within reach turns it into a straight four through c, and a Black stone
    // there is no foul.
    bool IsRealThree(CellIndex c, int step, int depth) {
        for (int k = -kFourReach; k <= kFourReach; ++k) {
            const CellIndex x = c + k * step;
            if (k == 0 || At(x) != kEmpty) continue;
            At(x) = kBlackStone;
            bool straight = false;
            const bool opens =
                Run(c, step) == kFive - 1 && Fours(c, step, &straight) == 1 && straight;
            const bool real = opens && (depth >= kMaxDepth || !Decide(x, depth + 1));
            At(x) = kEmpty;
            if (real) return true;
        }
        return false;
    }

    // The foul test of the Black stone already on c.
    bool Decide(CellIndex c, int depth) {
        bool overline = false;
        for (int step : kLineSteps) {
            const int run = Run(c, step);
            if (run == kFive) return false;
            overline = overline || run > kFive;
        }
        if (overline) return true;
        int fours = 0;
        std::array<bool, 4> fourLine{};
        for (int d = 0; d < 4; ++d) {
            bool straight = false;
            const int n = Fours(c, kLineSteps[d], &straight);
            fours += n;
            fourLine[d] = n > 0;
        }
        if (fours >= 2) return true;
        int threes = 0;
        for (int d = 0; d < 4 && threes < 2; ++d) {
            if (!fourLine[d] && IsRealThree(c, kLineSteps[d], depth)) ++threes;
        }
        return threes >= 2;
    }

    std::array<CellByte, kHighestWindowCell - kLowestWindowCell + 1> cells_;
};

}  // namespace

bool IsForbiddenForBlack(const CellByte* board, CellIndex cell) {
    Judge judge(board);
    return judge.IsFoul(cell, 0);
}

}  // namespace quintara::strong
