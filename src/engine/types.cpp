#include "engine/types.h"

namespace quintara {

static_assert(kCellCount == (kBoardSize + 2 * kPadRows) * kRowStride);
static_assert(kFirstCell == kPadRows * kRowStride);
static_assert(kCentreCell == kFirstCell + 7 * kRowStride + 7);
static_assert(kLowestWindowCell == kFirstCell - kWindowReach * kStepDiagonal);
static_assert(kHighestWindowCell == kLastCell + kWindowReach * kStepDiagonal);
static_assert(KeyFieldShift(-5) == 18 && KeyFieldShift(-1) == 10);
static_assert(KeyFieldShift(1) == 8 && KeyFieldShift(5) == 0);

}  // namespace quintara
