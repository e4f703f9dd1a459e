#include "game/forbidden_points.h"

namespace quintara {

// Waits for the exact judge; until then no point is marked.
std::vector<MoveCode> BlackForbiddenPoints(const GameRecord&) {
    return {};
}

std::vector<MoveCode> ForbiddenPointsToMark(const GameFlow& flow) {
    const GameRecord& record = flow.record();
    const bool blackToMove = record.moveCount % 2 == 0;
    if (flow.forbiddenOff() != 0 || !blackToMove || flow.gameOver()) return {};
    return BlackForbiddenPoints(record);
}

}  // namespace quintara
