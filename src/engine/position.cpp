#include "engine/position.h"

#include <array>
#include <cassert>
#include <cstring>

#include "engine/random.h"
#include "engine/renju_judge.h"
#include "engine/tables.h"

namespace quintara {

namespace {

// Sets the field of the cell at signed distance k to `code` (the field is empty
// before, except where a five point is re-marked).
inline LineKey WithField(LineKey key, int k, std::uint32_t code) {
    const int shift = KeyFieldShift(k);
    return (key & ~(3u << shift)) | (code << shift);
}

// Stepping over own stones along one side of a stone, read from the side's
// half of the line key rather than from the board: `first` is the distance of
// the first cell without an own stone (6 when all five hold one), `next` that
// of the next such cell beyond it, 5 at most (0 when `first` is 5 or more).
struct OwnSteps {
    std::uint8_t first;
    std::uint8_t next;
};

// The steps of every half key; the nearest cell is in the highest field of the
// plus side's half and in the lowest of the minus side's.
constexpr std::array<OwnSteps, kSideCodes> StepTable(bool nearIsHigh) {
    std::array<OwnSteps, kSideCodes> table{};
    for (std::uint32_t half = 0; half < kSideCodes; ++half) {
        const auto own = [&](int k) {
            const int shift = nearIsHigh ? 2 * (kWindowReach - k) : 2 * (k - 1);
            return ((half >> shift) & 3u) == kCodeOwn;
        };
        int k = 1;
        while (k <= kWindowReach && own(k)) ++k;
        table[half].first = static_cast<std::uint8_t>(k);
        if (k >= kWindowReach) continue;
        ++k;
        while (k < kWindowReach && own(k)) ++k;
        table[half].next = static_cast<std::uint8_t>(k);
    }
    return table;
}

inline constexpr std::array<OwnSteps, kSideCodes> kPlusSteps = StepTable(true);
inline constexpr std::array<OwnSteps, kSideCodes> kMinusSteps = StepTable(false);

// The steps on side `side` (+1 or -1) of a key seen from the stone's colour.
inline OwnSteps StepsOf(LineKey key, int side) {
    return side > 0 ? kPlusSteps[key & (kSideCodes - 1)] : kMinusSteps[key >> (2 * kSideCells)];
}

// The code of the cell at signed distance k (|k| <= 5) in a key.
inline std::uint32_t FieldOf(LineKey key, int k) {
    return (key >> KeyFieldShift(k)) & 3u;
}

// The judge of Black's moves on a search board, with the rule's Black threat
// table whatever tables are selected.
RenjuJudge SearchBoardJudge(CellByte* searchBoardCells) {
    return RenjuJudge(searchBoardCells + kSearchBoardOffset, TableBuffer(kRuleBlackThreat));
}

}  // namespace

template <Colour C>
inline void EngineState::Append(int kind, CellIndex c) {
    ThreatList& list = Side<C>::Lists(*this)[kind];
    list.cells[list.end++] = c;
    Side<C>::Flags(*this)[c] |= ListBit(kind);
}

// Lists an empty cell X by what a stone of colour C there would make on the
// line, given the line's key with X as own. Each list takes a cell only if no
// list of its rank or above holds it already.
template <Colour C>
inline void EngineState::ExamineCell(CellIndex x, LineKey keyWithX) {
    const ThreatCode v = Side<C>::Lines(*this)[LineIndex(keyWithX)].threat;
    const CellFlags flags = Side<C>::Flags(*this)[x];
    if (v < kThreatFour) {
        if (IsThree(v) && (flags & (kListBits & ~kOnNeighbourList)) == 0) {
            Append<C>(kThreePointList, x);
        }
    } else if (v == kThreatOpenFour) {
        if ((flags & (kOnOpenFourPointList | kOnFivePointList)) == 0) {
            Append<C>(kOpenFourPointList, x);
        }
    } else if ((flags & (kOnFourPointList | kOnOpenFourPointList | kOnFivePointList)) == 0) {
        Append<C>(kFourPointList, x);
    }
}

// Puts the stone on s into the kept line keys (kPut, with its board code 2 or
// 3), or takes it out. The cell k steps before s along a line sees s at
// distance +k, the cell k steps after it at -k.
template <bool kPut>
inline void EngineState::UpdateLineKeys(CellIndex s, std::uint32_t code) {
#pragma GCC unroll 4
    for (int line = 0; line < kLineCount; ++line) {
        const int d = kLineSteps[line];
        LineKey* const keys = lineKeys[line] + s + kSearchBoardOffset;
#pragma GCC unroll 5
        for (int k = 1; k <= kWindowReach; ++k) {
            if constexpr (kPut) {
                keys[-k * d] |= code << KeyFieldShift(k);
                keys[k * d] |= code << KeyFieldShift(-k);
            } else {
                keys[-k * d] &= ~(3u << KeyFieldShift(k));
                keys[k * d] &= ~(3u << KeyFieldShift(-k));
            }
        }
    }
}

// Sets the kept line keys of every board cell from the search board, and
// clears the entries of the off-board cells.
void EngineState::RebuildLineKeys() {
    std::memset(lineKeys, 0, sizeof lineKeys);
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c)) continue;
        for (int line = 0; line < kLineCount; ++line) {
            lineKeys[line][c + kSearchBoardOffset] = LineKeyAt<Colour::Black>(c, kLineSteps[line]);
        }
    }
}

VerdictFlags EngineState::WithRealThrees(CellIndex s, VerdictFlags verdict) {
    // The judge reads the stone from the board: put it there for the look if
    // the make has not placed it yet.
    CellByte& cell = SearchCell(s);
    const CellByte before = cell;
    cell = kBlackStone;
    const int real = SearchBoardJudge(searchBoardCells).RealThrees(s);
    cell = before;
    verdict &= static_cast<VerdictFlags>(~(kMadeThree | kMadeDoubleThree));
    if (real > 0) verdict |= kMadeThree;
    if (real > 1) verdict |= kMadeDoubleThree;
    return verdict;
}

template <Colour C>
VerdictFlags EngineState::MakeStone(CellIndex s) {
    return MakeStone<C>(s, ReadStone<C>(s));
}

template <Colour C>
VerdictFlags EngineState::MakeStone(CellIndex s, const StoneReading& reading) {
    using S = Side<C>;
    PlyRecord& record = plies[ply];
    record.cell = s;
    record.savedEvaluation = evaluation;
    record.savedHorizon = horizon;
    record.savedFullWidthLimit = fullWidthLimit;
    ThreatList* const lists = S::Lists(*this);
    static_assert(kListKinds == 5);
    record.savedListEnd[kNeighbourList] = lists[kNeighbourList].end;
    record.savedListEnd[kThreePointList] = lists[kThreePointList].end;
    record.savedListEnd[kFourPointList] = lists[kFourPointList].end;
    record.savedListEnd[kOpenFourPointList] = lists[kOpenFourPointList].end;
    record.savedListEnd[kFivePointList] = lists[kFivePointList].end;

    blackCellFlags[s] |= kOccupied;
    whiteCellFlags[s] |= kOccupied;
    searchBoardCells[s + kSearchBoardOffset] = S::kStone;
    UpdateLineKeys<true>(s, S::kStone & 3u);

    const LineEntry* const lines = S::Lines(*this);
    CellFlags* const flags = S::Flags(*this);
    // Locals rather than fields: the byte-wide flag stores below may alias any
    // field, which would force the compiler to reload and store them each time.
    const bool listNeighbours = S::QuietBudget(*this) >= 0;
    ThreatList& neighbours = lists[kNeighbourList];
    std::int32_t neighbourEnd = neighbours.end;
    const VerdictFlags verdict = reading.verdict;

    for (int i = 0; i < kLineCount; ++i) {
        const int d = kLineSteps[i];
        // The line as the board holds it, and as the stages judge it: a five
        // point found below reads as the opponent's for the rest of the line.
        const LineKey board = reading.keys[i];
        LineKey key = board;
        const ThreatCode t = reading.codes[i];
        bool threeStage = t != 0;
        if (t >= kThreatFive) continue;  // no lists and no neighbours for this line
        if (t >= kThreatFour) {
            // The five points: the first non-own cell on each side, plus side
            // first. (A line with an own run of six or more is a five or a
            // forbidden line, so the run ends inside the window.)
            for (const int side : {1, -1}) {
                const int k = StepsOf(board, side).first;
                assert(k <= kWindowReach);
                const CellIndex f = s + side * k * d;
                if ((flags[f] & (kOnFivePointList | kOccupied)) == 0 &&
                    lines[LineIndex(WithField(key, side * k, kCodeOwn))].threat == kThreatFive) {
                    Append<C>(kFivePointList, f);
                    // Judge the rest of the line as it stands once the point is blocked.
                    key = WithField(key, side * k, kCodeOpponent);
                }
            }
            if (t == kThreatOpenFour) continue;
            threeStage = t != kThreatFour;
        }
        if (threeStage) {
            for (const int side : {1, -1}) {
                const OwnSteps steps = StepsOf(board, side);
                const int k = steps.first;
                assert(k <= kWindowReach);
                if (FieldOf(board, side * k) != kCodeEmpty) continue;
                // A five point just marked as blocked stands on the five list already.
                if (FieldOf(key, side * k) == kCodeEmpty) {
                    ExamineCell<C>(s + side * k * d, key | (kCodeOwn << KeyFieldShift(side * k)));
                }
                if (k >= kWindowReach) continue;
                if (FieldOf(board, side * steps.next) == kCodeEmpty) {
                    ExamineCell<C>(s + side * steps.next * d,
                                   WithField(key, side * steps.next, kCodeOwn));
                }
            }
        }
        if (listNeighbours) {
            const auto listNeighbour = [&](CellIndex c) {
                if (flags[c] == 0) {
                    flags[c] = kOnNeighbourList;
                    neighbours.cells[neighbourEnd++] = c;
                }
            };
            listNeighbour(s + d);
            listNeighbour(s + 2 * d);
            listNeighbour(s - d);
            listNeighbour(s - 2 * d);
        }
    }

    evaluation += reading.evaluationChange;
    neighbours.end = neighbourEnd;
    record.verdict = verdict;
    if (verdict & (kMadeFour | kMadeOpenFour)) {
        ++horizon;
        ++fullWidthLimit;
    }
    ++ply;
    return verdict;
}

template <Colour C>
void EngineState::UnmakeStone() {
    using S = Side<C>;
    const int p = ply - 1;
    const PlyRecord& record = plies[p];
    evaluation = record.savedEvaluation;
    horizon = record.savedHorizon;
    fullWidthLimit = record.savedFullWidthLimit;
    ThreatList* const lists = S::Lists(*this);
    CellFlags* const flags = S::Flags(*this);
    const auto truncate = [&](int kind) {
        ThreatList& list = lists[kind];
        const CellFlags keep = static_cast<CellFlags>(~ListBit(kind));
        const std::int32_t savedEnd = record.savedListEnd[kind];
        std::int32_t end = list.end;
        while (end > savedEnd) flags[list.cells[--end]] &= keep;
        list.end = end;
    };
    truncate(kFivePointList);
    truncate(kOpenFourPointList);
    truncate(kFourPointList);
    truncate(kThreePointList);
    truncate(kNeighbourList);
    blackCellFlags[record.cell] &= kListBits;
    whiteCellFlags[record.cell] &= kListBits;
    searchBoardCells[record.cell + kSearchBoardOffset] = kEmpty;
    UpdateLineKeys<false>(record.cell, 0);
    ply = p;
}

template VerdictFlags EngineState::MakeStone<Colour::Black>(CellIndex);
template VerdictFlags EngineState::MakeStone<Colour::White>(CellIndex);
template VerdictFlags EngineState::MakeStone<Colour::Black>(CellIndex, const StoneReading&);
template VerdictFlags EngineState::MakeStone<Colour::White>(CellIndex, const StoneReading&);
template void EngineState::UnmakeStone<Colour::Black>();
template void EngineState::UnmakeStone<Colour::White>();

VerdictFlags EngineState::MakeBlackStone(CellIndex s) {
    return MakeStone<Colour::Black>(s);
}
VerdictFlags EngineState::MakeWhiteStone(CellIndex s) {
    return MakeStone<Colour::White>(s);
}
void EngineState::UnmakeBlackStone() {
    UnmakeStone<Colour::Black>();
}
void EngineState::UnmakeWhiteStone() {
    UnmakeStone<Colour::White>();
}

VerdictFlags EngineState::EngineMake(CellIndex s) {
    return (ply & 1) == 0 ? MakeBlackStone(s) : MakeWhiteStone(s);
}

void EngineState::EngineUnmake() {
    if ((ply & 1) != 0) {
        UnmakeBlackStone();
    } else {
        UnmakeWhiteStone();
    }
}

void EngineState::InitEngine() {
    random.SeedFromClock();
    std::memset(gameBoard, kOffBoard, sizeof gameBoard);
    std::memset(searchBoardCells, kOffBoard, sizeof searchBoardCells);
    std::memset(blackCellFlags, kOffBoardFlags, sizeof blackCellFlags);
    std::memset(whiteCellFlags, kOffBoardFlags, sizeof whiteCellFlags);
    RebuildLineKeys();
    SelectRuleTables(1);
}

void EngineState::ResetPosition() {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            const CellIndex c = CellAt(col, row);
            gameBoard[c] = kEmpty;
            searchBoardCells[c + kSearchBoardOffset] = kEmpty;
            blackCellFlags[c] = 0;
            whiteCellFlags[c] = 0;
        }
    }
    RebuildLineKeys();
    ply = 0;
    stoneCount = 0;
    evaluation = 0;
    for (int k = 0; k < kListKinds; ++k) {
        blackLists[k].end = 0;
        whiteLists[k].end = 0;
    }
}

void EngineState::SelectRuleTables(int on) {
    forbiddenRules = on;
    if (on == 1) {
        blackScoreTable = TableBuffer(kRuleBlackScore);
        whiteScoreTable = TableBuffer(kRuleWhiteScore);
        blackThreatTable = TableBuffer(kRuleBlackThreat);
        blackLines = LineTable(kRuleBlackLines);
        whiteLines = LineTable(kRuleWhiteLines);
    } else {
        blackScoreTable = TableBuffer(kFreeScore);
        whiteScoreTable = TableBuffer(kFreeScore);
        blackThreatTable = TableBuffer(kFreeThreat);
        blackLines = LineTable(kFreeLines);
        whiteLines = LineTable(kFreeLines);
    }
    whiteThreatTable = TableBuffer(kFreeThreat);
}

int EngineState::MakeMove(CellIndex s) {
    const bool black = (stoneCount & 1) == 0;
    gameBoard[s] = black ? kBlackStone : kWhiteStone;
    ++stoneCount;
    blackQuietBudget = 2;
    whiteQuietBudget = 2;
    EngineMake(s);
    VerdictFlags& verdict = plies[stoneCount - 1].verdict;
    // The make judges a lone three by its line alone; a game's stone is worth
    // the whole board's word, so that the referee names only real threes.
    if (black && forbiddenRules != 0 && (verdict & kMadeThree) != 0) {
        verdict = WithRealThrees(s, verdict);
    }
    return verdict;
}

VerdictFlags EngineState::JudgeBlackMove(CellIndex s) {
    return SearchBoardJudge(searchBoardCells).Verdict(s);
}

void EngineState::UnmakeMove() {
    --stoneCount;
    gameBoard[plies[stoneCount].cell] = kEmpty;
    EngineUnmake();
}

}  // namespace quintara
