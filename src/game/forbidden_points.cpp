#include "game/forbidden_points.h"

#include <algorithm>
#include <array>

#include "engine/renju_judge.h"
#include "engine/tables.h"
#include "game/coords.h"

namespace quintara {

// The judge works on a padded board of its own, laid out as the search board,
// so nothing of the engine's position is read or touched.
std::vector<MoveCode> BlackForbiddenPoints(const GameRecord& record) {
    const std::uint8_t* threats = TableBuffer(kRuleBlackThreat);
    if (threats == nullptr) return {};
    std::array<CellByte, kHighestWindowCell - kLowestWindowCell + 1> board;
    board.fill(kOffBoard);
    CellByte* cells = board.data() - kLowestWindowCell;
    for (int row0 = 0; row0 < kBoardSize; ++row0) {
        for (int col0 = 0; col0 < kBoardSize; ++col0) cells[CellAt(col0, row0)] = kEmpty;
    }
    for (int i = 0; i < record.moveCount; ++i) {
        cells[MoveToCell(record.moves[i])] = i % 2 == 0 ? kBlackStone : kWhiteStone;
    }
    const RenjuJudge judge(cells, threats);
    std::vector<MoveCode> points;
    for (int row0 = 0; row0 < kBoardSize; ++row0) {
        for (int col0 = 0; col0 < kBoardSize; ++col0) {
            const CellIndex c = CellAt(col0, row0);
            if (cells[c] == kEmpty && judge.IsForbidden(c)) points.push_back(CellToMove(c));
        }
    }
    std::sort(points.begin(), points.end());
    return points;
}

std::vector<MoveCode> ForbiddenPointsToMark(const GameFlow& flow) {
    const GameRecord& record = flow.record();
    const bool blackToMove = record.moveCount % 2 == 0;
    if (flow.forbiddenOff() != 0 || !blackToMove || flow.gameOver()) return {};
    return BlackForbiddenPoints(record);
}

}  // namespace quintara
