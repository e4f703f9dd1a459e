// The referee of the tool's engine games (match, selfplay): fives by the
// rule, and Black's fouls under Renju by the exact judge.
#pragma once

#include <array>
#include <string>

#include "engine/types.h"
#include "strong/foul.h"
#include "strong/patterns.h"

namespace quintara::tool {

enum class Outcome { kOpen, kBlackWins, kWhiteWins, kDraw };

// Plays a game's stones and says when and why it ends.
class Referee {
  public:
    explicit Referee(Rule rule) : rule_(rule) { cells_.fill(kOffBoard); }

    void Reset() {
        cells_.fill(kOffBoard);
        for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
            if (IsBoardCell(c)) At(c) = kEmpty;
        }
        stones_ = 0;
    }

    // Plays `cell` for `black` (or White) and says how the game stands, with
    // the reason in `why` when it ends.
    Outcome Play(CellIndex cell, bool black, std::string* why) {
        const Outcome loss = black ? Outcome::kWhiteWins : Outcome::kBlackWins;
        const Outcome win = black ? Outcome::kBlackWins : Outcome::kWhiteWins;
        if (!IsBoardCell(cell) || At(cell) != kEmpty) {
            *why = "no legal move";
            return loss;
        }
        const bool foul = black && rule_ == Rule::kRenju &&
                          strong::IsForbiddenForBlack(cells_.data() - kLowestWindowCell, cell);
        At(cell) = black ? kBlackStone : kWhiteStone;
        ++stones_;
        if (MakesFive(cell, black)) {
            *why = "five";
            return win;
        }
        if (foul) {
            *why = "foul";
            return loss;
        }
        if (stones_ == kBoardCells) {
            *why = "full board";
            return Outcome::kDraw;
        }
        return Outcome::kOpen;
    }

  private:
    CellByte& At(CellIndex c) { return cells_[c - kLowestWindowCell]; }

    static constexpr int kFive = 5;

    bool MakesFive(CellIndex c, bool black) {
        const bool exact = rule_ == Rule::kStandard || (rule_ == Rule::kRenju && black);
        for (int step : kLineSteps) {
            int run = 1;
            for (CellIndex x = c + step; At(x) == At(c); x += step) ++run;
            for (CellIndex x = c - step; At(x) == At(c); x -= step) ++run;
            if (exact ? run == kFive : run >= kFive) return true;
        }
        return false;
    }

    Rule rule_;
    int stones_ = 0;
    std::array<CellByte, kHighestWindowCell - kLowestWindowCell + 1> cells_;
};

}  // namespace quintara::tool
