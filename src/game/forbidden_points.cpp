#include "game/forbidden_points.h"

#include <algorithm>
#include <array>

#include "engine/game_end.h"
#include "engine/position.h"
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

// The engine's verdict of the last stone tells a win from a foul and from a
// draw; the winning lines are its lines of five or more, but not Black's six or
// more under Renju, which only a five beside them outweighs.
GameEndStones GameEndStonesToMark(const GameFlow& flow) {
    const GameRecord& record = flow.record();
    const EngineState& position = flow.position();
    const int last = record.moveCount - 1;
    if (!flow.gameOver() || last < 0 || position.stoneCount != record.moveCount) return {};
    const MoveCode stone = record.moves[last];
    const bool black = last % 2 == 0;
    const EndReason end = EndOfStone(position.VerdictAt(last), flow.rule(),
                                     black ? Colour::Black : Colour::White, false);
    GameEndStones marks;
    if (end == EndReason::kOverline || end == EndReason::kForbidden) marks.foul = stone;
    if (end != EndReason::kFive) return marks;

    // 0 empty, 1 Black, 2 White, row by row from the top.
    std::array<int, kBoardCells> owner{};
    auto at = [&](int col0, int row0) -> int& { return owner[row0 * kBoardSize + col0]; };
    for (int i = 0; i <= last; ++i) {
        at(MoveColumn(record.moves[i]) - 1, kLastRank - MoveRank(record.moves[i])) = 1 + i % 2;
    }
    const int col0 = MoveColumn(stone) - 1;
    const int row0 = kLastRank - MoveRank(stone);
    const int colour = at(col0, row0);
    const bool exactlyFive = black && flow.rule() == Rule::kRenju;
    constexpr int kFive = 5;
    constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    auto inside = [](int c, int r) { return c >= 0 && c < kBoardSize && r >= 0 && r < kBoardSize; };
    for (const auto& d : kDirections) {
        int c = col0;
        int r = row0;
        while (inside(c - d[0], r - d[1]) && at(c - d[0], r - d[1]) == colour) {
            c -= d[0];
            r -= d[1];
        }
        std::vector<MoveCode> line;
        for (; inside(c, r) && at(c, r) == colour; c += d[0], r += d[1]) {
            line.push_back(GridToMove(c, r));
        }
        const int length = static_cast<int>(line.size());
        if (length == kFive || (length > kFive && !exactlyFive)) {
            marks.five.insert(marks.five.end(), line.begin(), line.end());
        }
    }
    std::sort(marks.five.begin(), marks.five.end());
    marks.five.erase(std::unique(marks.five.begin(), marks.five.end()), marks.five.end());
    return marks;
}

}  // namespace quintara
