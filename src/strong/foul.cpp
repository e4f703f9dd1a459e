#include "strong/foul.h"

#include "engine/renju_judge.h"
#include "strong/line_tables.h"

namespace quintara::strong {

bool IsForbiddenForBlack(const CellByte* board, CellIndex cell) {
    // The judge takes back every stone it puts down, so the board is left as
    // it was found.
    const RenjuJudge judge(const_cast<CellByte*>(board), RenjuBlackThreatTable());
    return judge.IsForbidden(cell);
}

}  // namespace quintara::strong
