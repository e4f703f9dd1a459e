#include "engine/position.h"

#include <array>
#include <cassert>
#include <cstring>

#include "engine/random.h"
#include "engine/renju_judge.h"
#include "engine/tables.h"

namespace quintara {

EngineState engine;

namespace {


// Sets the field of the cell at signed distance k to `code` (the field is empty
// before, except where a five point is re-marked).
inline LineKey WithField(LineKey key, int k, std::uint32_t code) {
    const int shift = KeyFieldShift(k);
    return (key & ~(3u << shift)) | (code << shift);
}

template <Colour C>
inline void Append(int kind, CellIndex c) {
    ThreatList& list = Side<C>::Lists()[kind];
    list.cells[list.end++] = c;
    Side<C>::Flags()[c] |= ListBit(kind);
}

// Lists an empty cell X by what a stone of colour C there would make on the
// line, given the line's key with X as own. Each list takes a cell only if no
// list of its rank or above holds it already.
template <Colour C>
inline void ExamineCell(CellIndex x, LineKey keyWithX) {
    const ThreatCode v = Side<C>::Lines()[LineIndex(keyWithX)].threat;
    const CellFlags flags = Side<C>::Flags()[x];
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
inline void UpdateLineKeys(CellIndex s, std::uint32_t code) {
#pragma GCC unroll 4
    for (int line = 0; line < kLineCount; ++line) {
        const int d = kLineSteps[line];
        LineKey* const keys = engine.lineKeys[line] + s + kSearchBoardOffset;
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
void RebuildLineKeys() {
    std::memset(engine.lineKeys, 0, sizeof engine.lineKeys);
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c)) continue;
        for (int line = 0; line < kLineCount; ++line) {
            engine.lineKeys[line][c + kSearchBoardOffset] =
                LineKeyAt<Colour::Black>(c, kLineSteps[line]);
        }
    }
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

// The judge of Black's moves on the search board, with the rule's Black threat
// table whatever tables are selected.
RenjuJudge SearchBoardJudge() {
    return RenjuJudge(engine.searchBoardCells + kSearchBoardOffset, TableBuffer(kRuleBlackThreat));
}

}  // namespace

VerdictFlags WithRealThrees(CellIndex s, VerdictFlags verdict) {
    // The judge reads the stone from the board: put it there for the look if
    // the make has not placed it yet.
    CellByte& cell = SearchCell(s);
    const CellByte before = cell;
    cell = kBlackStone;
    const int real = SearchBoardJudge().RealThrees(s);
    cell = before;
    verdict &= static_cast<VerdictFlags>(~(kMadeThree | kMadeDoubleThree));
    if (real > 0) verdict |= kMadeThree;
    if (real > 1) verdict |= kMadeDoubleThree;
    return verdict;
}

template <Colour C>
VerdictFlags MakeStone(CellIndex s) {
    return MakeStone<C>(s, ReadStone<C>(s));
}

template <Colour C>
VerdictFlags MakeStone(CellIndex s, const StoneReading& reading) {
    using S = Side<C>;
    PlyRecord& record = engine.plies[engine.ply];
    record.cell = s;
    record.savedEvaluation = engine.evaluation;
    record.savedHorizon = engine.horizon;
    record.savedFullWidthLimit = engine.fullWidthLimit;
    ThreatList* const lists = S::Lists();
    static_assert(kListKinds == 5);
    record.savedListEnd[kNeighbourList] = lists[kNeighbourList].end;
    record.savedListEnd[kThreePointList] = lists[kThreePointList].end;
    record.savedListEnd[kFourPointList] = lists[kFourPointList].end;
    record.savedListEnd[kOpenFourPointList] = lists[kOpenFourPointList].end;
    record.savedListEnd[kFivePointList] = lists[kFivePointList].end;

    engine.blackCellFlags[s] |= kOccupied;
    engine.whiteCellFlags[s] |= kOccupied;
    engine.searchBoardCells[s + kSearchBoardOffset] = S::kStone;
    UpdateLineKeys<true>(s, S::kStone & 3u);

    const LineEntry* const lines = S::Lines();
    CellFlags* const flags = S::Flags();
    // Locals rather than fields: the byte-wide flag stores below may alias any
    // field, which would force the compiler to reload and store them each time.
    const bool listNeighbours = S::QuietBudget() >= 0;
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

    engine.evaluation += reading.evaluationChange;
    neighbours.end = neighbourEnd;
    record.verdict = verdict;
    if (verdict & (kMadeFour | kMadeOpenFour)) {
        ++engine.horizon;
        ++engine.fullWidthLimit;
    }
    ++engine.ply;
    return verdict;
}

template <Colour C>
void UnmakeStone() {
    using S = Side<C>;
    const int p = engine.ply - 1;
    const PlyRecord& record = engine.plies[p];
    engine.evaluation = record.savedEvaluation;
    engine.horizon = record.savedHorizon;
    engine.fullWidthLimit = record.savedFullWidthLimit;
    ThreatList* const lists = S::Lists();
    CellFlags* const flags = S::Flags();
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
    engine.blackCellFlags[record.cell] &= kListBits;
    engine.whiteCellFlags[record.cell] &= kListBits;
    engine.searchBoardCells[record.cell + kSearchBoardOffset] = kEmpty;
    UpdateLineKeys<false>(record.cell, 0);
    engine.ply = p;
}

template VerdictFlags MakeStone<Colour::Black>(CellIndex);
template VerdictFlags MakeStone<Colour::White>(CellIndex);
template VerdictFlags MakeStone<Colour::Black>(CellIndex, const StoneReading&);
template VerdictFlags MakeStone<Colour::White>(CellIndex, const StoneReading&);
template void UnmakeStone<Colour::Black>();
template void UnmakeStone<Colour::White>();

VerdictFlags MakeBlackStone(CellIndex s) {
    return MakeStone<Colour::Black>(s);
}
VerdictFlags MakeWhiteStone(CellIndex s) {
    return MakeStone<Colour::White>(s);
}
void UnmakeBlackStone() {
    UnmakeStone<Colour::Black>();
}
void UnmakeWhiteStone() {
    UnmakeStone<Colour::White>();
}

VerdictFlags EngineMake(CellIndex s) {
    return (engine.ply & 1) == 0 ? MakeBlackStone(s) : MakeWhiteStone(s);
}

void EngineUnmake() {
    if ((engine.ply & 1) != 0) {
        UnmakeBlackStone();
    } else {
        UnmakeWhiteStone();
    }
}

void InitEngine() {
    SeedRandomFromClock();
    std::memset(engine.gameBoard, kOffBoard, sizeof engine.gameBoard);
    std::memset(engine.searchBoardCells, kOffBoard, sizeof engine.searchBoardCells);
    std::memset(engine.blackCellFlags, kOffBoardFlags, sizeof engine.blackCellFlags);
    std::memset(engine.whiteCellFlags, kOffBoardFlags, sizeof engine.whiteCellFlags);
    RebuildLineKeys();
    SelectRuleTables(1);
}

void ResetPosition() {
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            const CellIndex c = CellAt(col, row);
            engine.gameBoard[c] = kEmpty;
            engine.searchBoardCells[c + kSearchBoardOffset] = kEmpty;
            engine.blackCellFlags[c] = 0;
            engine.whiteCellFlags[c] = 0;
        }
    }
    RebuildLineKeys();
    engine.ply = 0;
    engine.stoneCount = 0;
    engine.evaluation = 0;
    for (int k = 0; k < kListKinds; ++k) {
        engine.blackLists[k].end = 0;
        engine.whiteLists[k].end = 0;
    }
}

void SelectRuleTables(int on) {
    engine.forbiddenRules = on;
    if (on == 1) {
        engine.blackScoreTable = TableBuffer(kRuleBlackScore);
        engine.whiteScoreTable = TableBuffer(kRuleWhiteScore);
        engine.blackThreatTable = TableBuffer(kRuleBlackThreat);
        engine.blackLines = LineTable(kRuleBlackLines);
        engine.whiteLines = LineTable(kRuleWhiteLines);
    } else {
        engine.blackScoreTable = TableBuffer(kFreeScore);
        engine.whiteScoreTable = TableBuffer(kFreeScore);
        engine.blackThreatTable = TableBuffer(kFreeThreat);
        engine.blackLines = LineTable(kFreeLines);
        engine.whiteLines = LineTable(kFreeLines);
    }
    engine.whiteThreatTable = TableBuffer(kFreeThreat);
}

bool IsCellEmpty(CellIndex s) {
    return engine.gameBoard[s] == kEmpty;
}

int MakeMove(CellIndex s) {
    const bool black = (engine.stoneCount & 1) == 0;
    engine.gameBoard[s] = black ? kBlackStone : kWhiteStone;
    ++engine.stoneCount;
    engine.blackQuietBudget = 2;
    engine.whiteQuietBudget = 2;
    EngineMake(s);
    VerdictFlags& verdict = engine.plies[engine.stoneCount - 1].verdict;
    // The make judges a lone three by its line alone; a game's stone is worth
    // the whole board's word, so that the referee names only real threes.
    if (black && engine.forbiddenRules != 0 && (verdict & kMadeThree) != 0) {
        verdict = WithRealThrees(s, verdict);
    }
    return verdict;
}

VerdictFlags JudgeBlackMove(CellIndex s) {
    return SearchBoardJudge().Verdict(s);
}

void UnmakeMove() {
    --engine.stoneCount;
    engine.gameBoard[engine.plies[engine.stoneCount].cell] = kEmpty;
    EngineUnmake();
}

}  // namespace quintara
