// The classic engine's position: the board as played, the board the search
// works on, per-colour threat lists and cell flags, and the incremental
// make/unmake that keeps them, the running evaluation and each stone's verdict.
#pragma once

#include <array>
#include <cstdint>

#include "engine/random.h"
#include "engine/tables.h"
#include "engine/types.h"

namespace quintara {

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

inline constexpr int kLineCount = 4;  // the lines through a cell, one per step of kLineSteps

// A stone of colour C on an empty board cell as its four lines judge it, read
// before it is placed: the make reads exactly this, and the search reads it
// alone where it needs no more than the verdict and the evaluation.
struct StoneReading {
    LineKey keys[kLineCount];  // seen from C
    ThreatCode codes[kLineCount];
    int evaluationChange;  // from Black's point of view
    VerdictFlags verdict;
};

// The classic engine's position: the board as played, the board the search
// works on, the kept line keys, the per-colour lists and flags, the plies'
// records and the random source the think draws from. It allocates nothing and
// refers only to the read-only tables; each engine owns one, and a position is
// used by one thread at a time.
struct EngineState {
    CellByte gameBoard[kCellCount];
    // searchBoardCells[c + kSearchBoardOffset] is cell c, for c in -37..755.
    CellByte searchBoardCells[kSearchBoardCells];
    // lineKeys[i][c + kSearchBoardOffset]: the key of the line through board
    // cell c along kLineSteps[i], seen from Black, as LineKeyAt builds it from
    // the search board. The make and the unmake keep it, so that reading a
    // line costs one load instead of ten. Entries of off-board cells are not
    // keys; make and unmake pairs leave them as they found them.
    LineKey lineKeys[kLineCount][kSearchBoardCells];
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
    // The same tables as pairs, the ones the make reads (LineIndex of the key).
    const LineEntry* blackLines;
    const LineEntry* whiteLines;
    ThreatList blackLists[kListKinds];
    ThreatList whiteLists[kListKinds];
    PlyRecord plies[kBoardCells];
    std::int32_t blackQuietBudget;
    std::int32_t whiteQuietBudget;
    std::int32_t horizon;
    std::int32_t fullWidthLimit;
    Random random;

    CellByte& SearchCell(CellIndex c) { return searchBoardCells[c + kSearchBoardOffset]; }
    CellByte SearchCell(CellIndex c) const { return searchBoardCells[c + kSearchBoardOffset]; }

    // The verdict of the stone of ply p; 0 before the first stone.
    VerdictFlags VerdictAt(int p) const { return p < 0 ? VerdictFlags{0} : plies[p].verdict; }

    // The line key of the ten cells around s along step d, seen from colour C.
    template <Colour C>
    LineKey LineKeyAt(CellIndex s, int d) const;
    // The key of the line through the board cell s along kLineSteps[line], seen
    // from colour C: LineKeyAt<C>(s, kLineSteps[line]), read from the kept keys.
    template <Colour C>
    LineKey StoredLineKey(CellIndex s, int line) const;

    // `verdict` of a Black stone on the board cell `s`, which the search board
    // may or may not hold yet, with its three bits set by the lines that the
    // Renju judge finds real threes: none, MadeThree for one, both bits for
    // two. The board is left as it was.
    VerdictFlags WithRealThrees(CellIndex s, VerdictFlags verdict);

    // The verdict of a stone of colour C on `s` from the threat codes of its
    // four lines: what each line makes, and for Black under the rule the double
    // shapes, two fours by the table and two threes by the whole board. This is
    // the one place where a stone's lines become its verdict, for the make and
    // for every reading; the stone is not yet on the search board when it runs.
    template <Colour C>
    VerdictFlags StoneVerdict(CellIndex s, const ThreatCode (&codes)[kLineCount]);

    // A stone of colour C on the empty board cell s as its four lines judge it.
    template <Colour C>
    StoneReading ReadStone(CellIndex s);

    // -----------------------------------------------------------------------
    // Core operations, called by the search when the parity of `ply` says the
    // colour is to move (make) or moved last (unmake). The cell must be an
    // empty board cell; nothing is checked.

    VerdictFlags MakeBlackStone(CellIndex s);
    VerdictFlags MakeWhiteStone(CellIndex s);
    void UnmakeBlackStone();
    void UnmakeWhiteStone();

    template <Colour C>
    VerdictFlags MakeStone(CellIndex s);
    // The make of the stone that `reading` (ReadStone<C>(s), just taken) describes.
    template <Colour C>
    VerdictFlags MakeStone(CellIndex s, const StoneReading& reading);
    template <Colour C>
    void UnmakeStone();

    // Makes the stone of the side to move (Black when `ply` is even).
    VerdictFlags EngineMake(CellIndex s);
    // Takes back the most recent stone.
    void EngineUnmake();

    // -----------------------------------------------------------------------
    // Game-side operations, used while no search runs.

    // Seeds the random source from the clock, fills every cell as off-board and
    // selects the forbidden-rule tables (null until the tables are loaded).
    void InitEngine();
    // Empties the board cells, the lists and the counters.
    void ResetPosition();
    // 1: the forbidden-move rule's tables; anything else: the free tables.
    void SelectRuleTables(int on);
    // True when the game board's cell is empty.
    bool IsCellEmpty(CellIndex s) const { return gameBoard[s] == kEmpty; }
    // Places the game's next stone and returns its verdict flags. Under the
    // forbidden-move rule a Black stone's three bits count only real threes.
    int MakeMove(CellIndex s);
    // Takes the game's last stone back.
    void UnmakeMove();

    // -----------------------------------------------------------------------
    // Black's moves judged exactly by the Renju rule (engine/renju_judge.h) on
    // the search board, with the rule's Black threat table whatever tables are
    // selected.

    // The verdict a Black stone on the empty cell `s` would get, with real
    // threes only; IsForbiddenVerdict of it tells whether the move is
    // forbidden. The board is left as it was.
    VerdictFlags JudgeBlackMove(CellIndex s);

  private:
    void RebuildLineKeys();
    template <Colour C>
    void Append(int kind, CellIndex c);
    template <Colour C>
    void ExamineCell(CellIndex x, LineKey keyWithX);
    template <bool kPut>
    void UpdateLineKeys(CellIndex s, std::uint32_t code);
};

// Per-colour access for code written once for both colours.
template <Colour C>
struct Side {
    static constexpr bool kBlack = C == Colour::Black;
    static constexpr Colour kOpponent = kBlack ? Colour::White : Colour::Black;
    static constexpr CellByte kStone = kBlack ? kBlackStone : kWhiteStone;
    static constexpr int kSign = kBlack ? 1 : -1;  // evaluation sign

    static CellFlags* Flags(EngineState& e) { return kBlack ? e.blackCellFlags : e.whiteCellFlags; }
    static ThreatList* Lists(EngineState& e) { return kBlack ? e.blackLists : e.whiteLists; }
    static std::int32_t& QuietBudget(EngineState& e) {
        return kBlack ? e.blackQuietBudget : e.whiteQuietBudget;
    }
    static const std::uint8_t* ScoreTable(const EngineState& e) {
        return kBlack ? e.blackScoreTable : e.whiteScoreTable;
    }
    static const std::uint8_t* ThreatTable(const EngineState& e) {
        return kBlack ? e.blackThreatTable : e.whiteThreatTable;
    }
    static const LineEntry* Lines(const EngineState& e) {
        return kBlack ? e.blackLines : e.whiteLines;
    }
};

template <Colour C>
inline LineKey EngineState::LineKeyAt(CellIndex s, int d) const {
    const auto cell = [this](CellIndex c) -> LineKey { return SearchCell(c); };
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

template <Colour C>
inline LineKey EngineState::StoredLineKey(CellIndex s, int line) const {
    const LineKey key = lineKeys[line][s + kSearchBoardOffset];
    if constexpr (C == Colour::Black) {
        return key;
    } else {
        return ExchangeColours(key);
    }
}

// What one line's threat code puts into the verdict of the stone: a three, a
// four, an open four, a five or (Black under the rule) a forbidden line.
constexpr VerdictFlags LineVerdict(ThreatCode t) {
    if (t >= kThreatFive) return t == kThreatFive ? kMadeFive : kMadeOverline;
    if (t >= kThreatFour) return t == kThreatOpenFour ? kMadeOpenFour : kMadeFour;
    return IsThree(t) ? kMadeThree : VerdictFlags{0};
}

// Every threat code's line verdict, with the counts the double shapes need:
// bits 0-7 the verdict, bit 8 set for a four (open fours included), bit 12 for
// a three. Read from a table, four lines cost no branch.
inline constexpr int kFourCountShift = 8;
inline constexpr int kThreeCountShift = 12;
inline constexpr std::array<std::uint16_t, 256> kLineVerdicts = [] {
    std::array<std::uint16_t, 256> table{};
    for (int t = 0; t < 256; ++t) {
        const VerdictFlags v = LineVerdict(static_cast<ThreatCode>(t));
        table[t] = static_cast<std::uint16_t>(
            v | ((v & (kMadeFour | kMadeOpenFour)) != 0 ? 1 << kFourCountShift : 0) |
            ((v & kMadeThree) != 0 ? 1 << kThreeCountShift : 0));
    }
    return table;
}();

template <Colour C>
inline VerdictFlags EngineState::StoneVerdict(CellIndex s, const ThreatCode (&codes)[kLineCount]) {
    unsigned lines = 0;  // the lines' verdicts ORed, and their counts added
    unsigned counts = 0;
    for (const ThreatCode t : codes) {
        lines |= kLineVerdicts[t] & 0xFFu;
        counts += kLineVerdicts[t] >> kFourCountShift;
    }
    VerdictFlags verdict = static_cast<VerdictFlags>(lines);
    if constexpr (C == Colour::Black) {
        if (forbiddenRules != 0) {
            const unsigned countMask = (1u << (kThreeCountShift - kFourCountShift)) - 1;
            if ((counts & countMask) > 1) verdict |= kMadeDoubleFour;
            // Two table threes: only the whole board says whether both are real.
            if ((counts >> (kThreeCountShift - kFourCountShift)) > 1) {
                verdict = WithRealThrees(s, verdict);
            }
        }
    }
    return verdict;
}

template <Colour C>
inline StoneReading EngineState::ReadStone(CellIndex s) {
    const LineEntry* const lines = Side<C>::Lines(*this);
    StoneReading r;
    int change = 0;
    for (int line = 0; line < kLineCount; ++line) {
        r.keys[line] = StoredLineKey<C>(s, line);
        const LineEntry entry = lines[LineIndex(r.keys[line])];
        r.codes[line] = entry.threat;
        change += static_cast<int>(entry.score) - kScoreNeutral;
    }
    r.evaluationChange = Side<C>::kSign * change;
    r.verdict = StoneVerdict<C>(s, r.codes);
    return r;
}

}  // namespace quintara
