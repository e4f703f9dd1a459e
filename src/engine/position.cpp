#include "engine/position.h"

#include <cstring>

#include "engine/random.h"
#include "engine/renju_judge.h"
#include "engine/tables.h"

namespace quintara {

EngineState engine;

namespace {

// Table buffers by resource number.
enum TableNumber : int {
    kRuleBlackScore = 1,   // DICT1
    kRuleWhiteScore = 2,   // DICT2
    kFreeScore = 3,        // DICT3
    kRuleBlackThreat = 4,  // DICT4
    kFreeThreat = 5,       // DICT5
};

inline CellByte Cell(CellIndex c) {
    return engine.searchBoardCells[c + kSearchBoardOffset];
}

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
    const ThreatCode v = Side<C>::ThreatTable()[keyWithX];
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

// The judge of Black's moves on the search board, with the rule's Black threat
// table whatever tables are selected.
RenjuJudge SearchBoardJudge() {
    return RenjuJudge(engine.searchBoardCells + kSearchBoardOffset, TableBuffer(kRuleBlackThreat));
}

// `verdict` of the Black stone just put on `s`, with its three bits set by the
// lines that are real threes: none, MadeThree for one, both bits for two.
VerdictFlags WithRealThrees(CellIndex s, VerdictFlags verdict) {
    const int real = SearchBoardJudge().RealThrees(s);
    verdict &= static_cast<VerdictFlags>(~(kMadeThree | kMadeDoubleThree));
    if (real > 0) verdict |= kMadeThree;
    if (real > 1) verdict |= kMadeDoubleThree;
    return verdict;
}

// Cell codes along one line, seen from colour C: does cell c hold an own stone?
template <Colour C>
inline bool IsOwn(CellIndex c) {
    return Cell(c) == Side<C>::kStone;
}

}  // namespace

template <Colour C>
VerdictFlags MakeStone(CellIndex s) {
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

    const std::uint8_t* const threatTable = S::ThreatTable();
    const std::uint8_t* const scoreTable = S::ScoreTable();
    CellFlags* const flags = S::Flags();
    // Locals rather than fields: the byte-wide flag stores below may alias any
    // field, which would force the compiler to reload and store them each time.
    const bool listNeighbours = S::QuietBudget() >= 0;
    ThreatList& neighbours = lists[kNeighbourList];
    std::int32_t neighbourEnd = neighbours.end;
    int evaluation = engine.evaluation;
    VerdictFlags verdict = 0;
    int fours = 0;
    int threes = 0;

    for (const int d : kLineSteps) {
        LineKey key = LineKeyAt<C>(s, d);
        const ThreatCode t = threatTable[key];
        evaluation += S::kSign * (static_cast<int>(scoreTable[key]) - kScoreNeutral);

        bool threeStage = t != 0;
        if (t >= kThreatFive) {
            verdict |= t == kThreatFive ? kMadeFive : kMadeOverline;
            continue;  // no lists and no neighbours for this line
        }
        if (t >= kThreatFour) {
            verdict |= t == kThreatOpenFour ? kMadeOpenFour : kMadeFour;
            ++fours;
            // The five points: the first non-own cell on each side, plus side first.
            for (const int side : {1, -1}) {
                int k = 1;
                while (IsOwn<C>(s + side * k * d)) ++k;
                const CellIndex f = s + side * k * d;
                if ((flags[f] & (kOnFivePointList | kOccupied)) == 0 &&
                    threatTable[WithField(key, side * k, kCodeOwn)] == kThreatFive) {
                    Append<C>(kFivePointList, f);
                    // Judge the rest of the line as it stands once the point is blocked.
                    key = WithField(key, side * k, kCodeOpponent);
                }
            }
            if (t == kThreatOpenFour) continue;
            threeStage = t != kThreatFour;
        }
        if (threeStage) {
            if (IsThree(t)) {
                verdict |= kMadeThree;
                ++threes;
            }
            for (const int side : {1, -1}) {
                int k = 1;
                while (IsOwn<C>(s + side * k * d)) ++k;
                if (Cell(s + side * k * d) != kEmpty) continue;
                const int shift = KeyFieldShift(side * k);
                // A five point just marked as blocked stands on the five list already.
                if (((key >> shift) & 3u) == kCodeEmpty) {
                    ExamineCell<C>(s + side * k * d, key | (kCodeOwn << shift));
                }
                if (k >= kWindowReach) continue;
                ++k;
                while (k < kWindowReach && IsOwn<C>(s + side * k * d)) ++k;
                if (Cell(s + side * k * d) == kEmpty) {
                    ExamineCell<C>(s + side * k * d, WithField(key, side * k, kCodeOwn));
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

    engine.evaluation = evaluation;
    neighbours.end = neighbourEnd;
    if constexpr (S::kBlack) {
        if (engine.forbiddenRules != 0) {
            if (fours > 1) verdict |= kMadeDoubleFour;
            // Two table threes: only the whole board says whether both are real.
            if (threes > 1) verdict = WithRealThrees(s, verdict);
        }
    }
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
    engine.ply = p;
}

template VerdictFlags MakeStone<Colour::Black>(CellIndex);
template VerdictFlags MakeStone<Colour::White>(CellIndex);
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
    } else {
        engine.blackScoreTable = TableBuffer(kFreeScore);
        engine.whiteScoreTable = TableBuffer(kFreeScore);
        engine.blackThreatTable = TableBuffer(kFreeThreat);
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
