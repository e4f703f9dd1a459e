#include "strong/game_end.h"

#include <algorithm>

#include "strong/foul.h"

namespace quintara::strong {
namespace {

constexpr int kFive = 5;

}  // namespace

GameEnding JudgeMove(const CellByte* board, CellIndex cell, Colour mover, Rule rule, int stones) {
    const CellByte own = mover == Colour::Black ? kBlackStone : kWhiteStone;
    const Colour other = Opponent(mover);
    bool exactFive = false;
    int longest = 1;
    for (const int step : kLineSteps) {
        int run = 1;
        for (CellIndex x = cell + step; board[x] == own; x += step) ++run;
        for (CellIndex x = cell - step; board[x] == own; x -= step) ++run;
        exactFive = exactFive || run == kFive;
        longest = std::max(longest, run);
    }
    if (exactFive) return {EndReason::kFive, mover};

    const bool blackUnderRenju = rule == Rule::kRenju && mover == Colour::Black;
    if (longest > kFive) {
        if (blackUnderRenju) return {EndReason::kOverline, other};
        if (rule != Rule::kStandard) return {EndReason::kFive, mover};
    }
    if (blackUnderRenju && IsForbiddenForBlack(board, cell)) return {EndReason::kForbidden, other};
    if (stones + 1 == kBoardCells) return {EndReason::kFullBoard, std::nullopt};
    return {};
}

}  // namespace quintara::strong
