// The engine's one position: the board as played, the board the search works
// on, per-colour threat lists and cell flags, and the incremental make/unmake
// that keeps them, the running evaluation and each stone's verdict.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace quintara {

enum class Colour : std::uint8_t { Black = 0, White = 1 };

constexpr Colour Opponent(Colour c) {
    return c == Colour::Black ? Colour::White : Colour::Black;
}

// The five threat lists of a colour, in kind order.
enum ListKind : int {
    kNeighbourList = 0,      // 1 or 2 steps from one of the colour's stones
    kThreePointList = 1,     // a stone here makes a three
    kFourPointList = 2,      // ... a four, five or (Black, rule on) forbidden line
    kOpenFourPointList = 3,  // ... an open four
    kFivePointList = 4,      // ... completes five from a four just made
    kListKinds = 5,
};

// Cell flag bits, per colour and cell. Bit k (k < 5) marks the cell as on list k.
using CellFlags = std::uint8_t;
inline constexpr CellFlags kOnNeighbourList = 0x01;
inline constexpr CellFlags kOnThreePointList = 0x02;
inline constexpr CellFlags kOnFourPointList = 0x04;
inline constexpr CellFlags kOnOpenFourPointList = 0x08;
inline constexpr CellFlags kOnFivePointList = 0x10;
inline constexpr CellFlags kOccupied = 0x20;
inline constexpr CellFlags kListBits = kOnNeighbourList | kOnThreePointList | kOnFourPointList |
                                       kOnOpenFourPointList | kOnFivePointList;  // 0x1F
inline constexpr CellFlags kOffBoardFlags = 0xFF;  // every bit: never a candidate
// Masks the candidate stages test (a cell assigned to an earlier stage, or occupied).
inline constexpr CellFlags kOpenFourOrAbove = kOnOpenFourPointList | kOnFivePointList | kOccupied;
inline constexpr CellFlags kFourOrAbove = kOpenFourOrAbove | kOnFourPointList;
inline constexpr CellFlags kThreeOrAbove = kFourOrAbove | kOnThreePointList;
inline constexpr CellFlags kAnyListOrOccupied = kThreeOrAbove | kOnNeighbourList;
static_assert(kOpenFourOrAbove == 0x38 && kFourOrAbove == 0x3C && kThreeOrAbove == 0x3E &&
              kAnyListOrOccupied == 0x3F && kListBits == 0x1F);

constexpr CellFlags ListBit(int kind) {
    return static_cast<CellFlags>(1u << kind);
}

// An append-only list of cells with its current end; unmake truncates it.
struct ThreatList {
    CellIndex cells[kCellCount];
    std::int32_t end;
};

// What one ply changed, so that its unmake can restore it.
struct PlyRecord {
    CellIndex cell;
    VerdictFlags verdict;
    std::int32_t savedEvaluation;
    std::int32_t savedHorizon;
    std::int32_t savedFullWidthLimit;
    std::int32_t savedListEnd[kListKinds];  // the mover's list ends, in kind order
};

// Storage for the search board covers every cell a line window can reach.
inline constexpr int kSearchBoardOffset = -kLowestWindowCell;
inline constexpr int kSearchBoardCells = kHighestWindowCell - kLowestWindowCell + 1;

struct EngineState {
    CellByte gameBoard[kCellCount];
    // searchBoardCells[c + kSearchBoardOffset] is cell c, for c in -37..755.
    CellByte searchBoardCells[kSearchBoardCells];
    CellFlags blackCellFlags[kCellCount];
    CellFlags whiteCellFlags[kCellCount];
    std::int32_t stoneCount;
    std::int32_t ply;
    std::int32_t evaluation;  // from Black's point of view
    std::int32_t forbiddenRules;
    const std::uint8_t* blackScoreTable;
    const std::uint8_t* whiteScoreTable;
    const std::uint8_t* blackThreatTable;
    const std::uint8_t* whiteThreatTable;
    ThreatList blackLists[kListKinds];
    ThreatList whiteLists[kListKinds];
    PlyRecord plies[kBoardCells];
    std::int32_t blackQuietBudget;
    std::int32_t whiteQuietBudget;
    std::int32_t horizon;
    std::int32_t fullWidthLimit;
};

// The one process-wide position.
extern EngineState engine;

inline CellByte& SearchCell(CellIndex c) {
    return engine.searchBoardCells[c + kSearchBoardOffset];
}

// The verdict of the stone of ply p; 0 before the first stone.
inline VerdictFlags VerdictAt(int p) {
    return p < 0 ? VerdictFlags{0} : engine.plies[p].verdict;
}

// Per-colour access for code written once for both colours.
template <Colour C>
struct Side {
    static constexpr bool kBlack = C == Colour::Black;
    static constexpr Colour kOpponent = kBlack ? Colour::White : Colour::Black;
    static constexpr CellByte kStone = kBlack ? kBlackStone : kWhiteStone;
    static constexpr int kSign = kBlack ? 1 : -1;  // evaluation sign

    static CellFlags* Flags() { return kBlack ? engine.blackCellFlags : engine.whiteCellFlags; }
    static ThreatList* Lists() { return kBlack ? engine.blackLists : engine.whiteLists; }
    static std::int32_t& QuietBudget() {
        return kBlack ? engine.blackQuietBudget : engine.whiteQuietBudget;
    }
    static const std::uint8_t* ScoreTable() {
        return kBlack ? engine.blackScoreTable : engine.whiteScoreTable;
    }
    static const std::uint8_t* ThreatTable() {
        return kBlack ? engine.blackThreatTable : engine.whiteThreatTable;
    }
};

// The line key of the ten cells around s along step d, seen from colour C.
template <Colour C>
inline LineKey LineKeyAt(CellIndex s, int d) {
    const auto cell = [](CellIndex c) -> LineKey { return SearchCell(c); };
    // Each cell byte repeats its code in every bit pair, so the pair that sits
    // where the key wants it can be masked straight out of the byte.
    LineKey t = ((cell(s - 5 * d) << 16) | (cell(s - d) << 8) | cell(s + d)) & 0x303C0u;
    t |= ((cell(s - 2 * d) << 8) | cell(s + 2 * d)) & 0xC30u;
    t |= ((cell(s - 3 * d) << 8) | cell(s + 3 * d)) & 0x300Cu;
    t |= ((cell(s - 4 * d) << 8) | cell(s + 4 * d)) & 0xC003u;
    const LineKey key = (t << 2) | (cell(s + 5 * d) & 3u);
    if constexpr (C == Colour::Black) {
        return key;
    } else {
        return ExchangeColours(key);
    }
}

// ---------------------------------------------------------------------------
// Core operations, called by the search when the parity of `ply` says the
// colour is to move (make) or moved last (unmake). The cell must be an empty
// board cell; nothing is checked.

VerdictFlags MakeBlackStone(CellIndex s);
VerdictFlags MakeWhiteStone(CellIndex s);
void UnmakeBlackStone();
void UnmakeWhiteStone();

template <Colour C>
VerdictFlags MakeStone(CellIndex s);
template <Colour C>
void UnmakeStone();

// Makes the stone of the side to move (Black when `ply` is even).
VerdictFlags EngineMake(CellIndex s);
// Takes back the most recent stone.
void EngineUnmake();

// ---------------------------------------------------------------------------
// Game-side operations, used while no search runs.

// Seeds the random source from the clock, fills every cell as off-board and
// selects the forbidden-rule tables. The table buffers must be loaded.
void InitEngine();
// Empties the board cells, the lists and the counters.
void ResetPosition();
// 1: the forbidden-move rule's tables; anything else: the free tables.
void SelectRuleTables(int on);
// True when the game board's cell is empty.
bool IsCellEmpty(CellIndex s);
// Places the game's next stone and returns its verdict flags. Under the
// forbidden-move rule a Black stone's three bits count only real threes.
int MakeMove(CellIndex s);
// Takes the game's last stone back.
void UnmakeMove();

// ---------------------------------------------------------------------------
// Black's moves judged exactly by the Renju rule (engine/renju_judge.h) on the
// search board, with the rule's Black threat table whatever tables are selected.

// The verdict a Black stone on the empty cell `s` would get, with real threes
// only; IsForbiddenVerdict of it tells whether the move is forbidden. The board
// is left as it was.
VerdictFlags JudgeBlackMove(CellIndex s);

}  // namespace quintara
