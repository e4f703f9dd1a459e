// The referee of the tool's engine games (match, selfplay): keeps the board
// and asks the strong engine's judge whether each move ends the game.
#pragma once

#include <array>
#include <string>

#include "engine/types.h"
#include "strong/game_end.h"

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
        const Colour mover = black ? Colour::Black : Colour::White;
        const strong::GameEnding ending =
            strong::JudgeMove(cells_.data() - kLowestWindowCell, cell, mover, rule_, stones_);
        At(cell) = black ? kBlackStone : kWhiteStone;
        ++stones_;
        switch (ending.reason) {
            case EndReason::kFive:
                *why = "five";
                return win;
            case EndReason::kOverline:
            case EndReason::kForbidden:
                *why = "foul";
                return loss;
            case EndReason::kFullBoard:
                *why = "full board";
                return Outcome::kDraw;
            case EndReason::kNone:
                break;
        }
        return Outcome::kOpen;
    }

  private:
    CellByte& At(CellIndex c) { return cells_[c - kLowestWindowCell]; }

    Rule rule_;
    int stones_ = 0;
    std::array<CellByte, kHighestWindowCell - kLowestWindowCell + 1> cells_;
};

}  // namespace quintara::tool
