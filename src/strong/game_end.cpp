#include "strong/game_end.h"

#include <algorithm>

#include "strong/foul.h"

namespace quintara::strong {
namespace {

constexpr int kFive = 5;

}  // namespace

GameEnding JudgeMove(const CellByte* board, CellIndex cell, Colour mover, Rule rule, int stones) {
    const CellByte own = mover == Colour::Black ? kBlackStone : kWhiteStone;
    const bool blackUnderRenju = rule == Rule::kRenju && mover == Colour::Black;
    bool exactFive = false;
    int longest = 1;
    for (const int step : kLineSteps) {
        int run = 1;
        for (CellIndex x = cell + step; board[x] == own; x += step) ++run;
        for (CellIndex x = cell - step; board[x] == own; x -= step) ++run;
        exactFive = exactFive || run == kFive;
        longest = std::max(longest, run);
    }
    const bool overline = longest > kFive;
    const bool overlineWins = overline && rule != Rule::kStandard && !blackUnderRenju;
    VerdictFlags made = 0;
    if (exactFive || overlineWins) made |= kMadeFive;
    if (overline) made |= kMadeOverline;
    // The exact judge says whether the move is forbidden, not by which of the
    // two shapes: both bits stand for its answer.
    if (blackUnderRenju && !exactFive && !overline && IsForbiddenForBlack(board, cell)) {
        made |= kMadeDoubleThree | kMadeDoubleFour;
    }
    const EndReason reason = EndOfStone(made, rule, mover, stones + 1 == kBoardCells);
    switch (reason) {
        case EndReason::kFive:
            return {reason, mover};
        case EndReason::kOverline:
        case EndReason::kForbidden:
            return {reason, Opponent(mover)};
        case EndReason::kNone:
        case EndReason::kFullBoard:
            break;
    }
    return {reason, std::nullopt};
}

}  // namespace quintara::strong
