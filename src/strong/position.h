// The strong engine's position: a board in the engine's cell layout, and for
// every empty cell and both colours the class of each of its four lines, the
// category they combine into and what the cell is worth. Make and unmake keep
// all of it up to date incrementally, along the lines through the stone, from
// the line tables; everything is a function of the stones and the side to
// move alone, so a position reached by any move order reads the same.
#pragma once

#include <cstdint>

#include "engine/types.h"
#include "strong/eval_table.h"
#include "strong/line_tables.h"
#include "strong/patterns.h"

namespace quintara::strong {

inline constexpr int kColours = 2;

constexpr int Index(Colour c) {
    return static_cast<int>(c);
}

// Where stones are near: a cell is a candidate for a move when a stone stands
// within this many steps in both directions (a 5 x 5 square around it).
inline constexpr int kNearReach = 2;

// Bounds of the evaluation, well inside the mate scores of the search.
inline constexpr int kEvalLimit = 20000;

class Position {
  public:
    explicit Position(Rule rule = Rule::kRenju);

    // Empties the board under `rule`; Black is to move. The position is
    // evaluated by `table` (other tables than the engine's own serve tuning),
    // which must outlive the position's use of it.
    void Reset(Rule rule, const EvalTable* table = &DefaultEvalTable());

    Rule GetRule() const { return rule_; }
    Colour SideToMove() const { return side_; }
    int StoneCount() const { return count_; }
    std::uint64_t Hash() const { return hash_; }

    // The cell byte of any cell a line window reaches (-37..755).
    CellByte At(CellIndex c) const { return board_[c + kBoardOffset]; }
    bool IsEmpty(CellIndex c) const { return At(c) == kEmpty; }
    // The board as the foul judge reads it: element c is cell c.
    const CellByte* Board() const { return board_ + kBoardOffset; }

    // Places a stone of the side to move on the empty board cell c.
    void Make(CellIndex c) { Place(c, side_); }
    // Places a stone of `colour` on the empty board cell c; the other colour is
    // then to move.
    void Place(CellIndex c, Colour colour);
    // Takes back the most recent stone; its colour is to move.
    void Unmake();
    // Gives the turn to `colour` without a stone (for positions set up stone by stone).
    void SetSideToMove(Colour colour);

    // The cell of the stone placed `back` stones ago (0 the last); 0 when there is none.
    CellIndex LastMove(int back = 0) const {
        return back < count_ ? moves_[count_ - 1 - back].cell : 0;
    }
    Colour MoveColour(int index) const { return moves_[index].colour; }
    CellIndex MoveCell(int index) const { return moves_[index].cell; }

    // Patterns of an empty board cell.
    LineClass Line(Colour colour, CellIndex c, int direction) const {
        const std::uint8_t entry = cells_[c].pattern.line[direction];
        return colour == Colour::Black ? BlackClass(entry) : WhiteClass(entry);
    }
    CellCategory Category(Colour colour, CellIndex c) const {
        return static_cast<CellCategory>(cells_[c].pattern.category[Index(colour)]);
    }
    int Worth(Colour colour, CellIndex c, WeightColumn column) const {
        const WorthPair pair = cells_[c].pattern.worth[Index(colour)];
        return column == kToMove ? ToMovePart(pair) : WaitingPart(pair);
    }
    // What the empty board cell c is worth to `colour` when moves are put in
    // order (the table's `order`).
    int OrderWorth(Colour colour, CellIndex c, WeightColumn column) const {
        const int code = tables_->code[cells_[c].pattern.combineIndex[Index(colour)]];
        return table_->order[variant_[Index(colour)]][code][column];
    }
    LineKey Key(CellIndex c, int direction) const { return cells_[c].key[direction]; }
    // The category `colour` would have on the empty board cell c if a stone of
    // `stone` also stood on the empty cell `offset` steps along c's line
    // `direction` (1 <= |offset| <= kWindowReach): read from the tables, with
    // nothing made.
    CellCategory CategoryWith(Colour colour, CellIndex c, int direction, int offset,
                              Colour stone) const;

    // How many empty board cells have `category` for `colour`.
    int CountOf(Colour colour, CellCategory category) const {
        return totals_.count[Index(colour)][category];
    }
    // The sum of Worth over the empty board cells.
    int TotalWorth(Colour colour, WeightColumn column) const {
        return totals_.worth[Index(colour)][column];
    }

    // Stones of either colour within kNearReach of c in both directions.
    int Nearby(CellIndex c) const { return near_[c]; }

    // The static evaluation from the side to move's point of view.
    int Evaluate() const;
    // The threat state of `colour` (see ThreatState), from its category counts.
    int ThreatStateOf(Colour colour) const;

    // True when a Black stone on the empty board cell c is a foul under Renju
    // (always false under the other rules). Exact: the tables decide the
    // clear cases and the foul judge the double threes.
    bool IsFoul(CellIndex c) const;
    // True when the side to move may play the empty board cell c.
    bool IsLegal(CellIndex c) const { return IsEmpty(c) && !(side_ == Colour::Black && IsFoul(c)); }

    // The rows and columns (0..14) that hold stones, widened by kNearReach and
    // kept on the board; all 15 when the board is empty.
    int MinRow() const { return box_.minRow; }
    int MaxRow() const { return box_.maxRow; }
    int MinColumn() const { return box_.minColumn; }
    int MaxColumn() const { return box_.maxColumn; }

  private:
    static constexpr int kBoardOffset = -kLowestWindowCell;
    static constexpr int kBoardBytes = kHighestWindowCell - kLowestWindowCell + 1;

    // Both columns of a worth in one number, toMove + waiting * 2^16, so that
    // one addition updates both; each part stays within 16 bits.
    using WorthPair = std::int32_t;
    static constexpr WorthPair kWaitingUnit = 1 << 16;
    static constexpr WorthPair Pair(int toMove, int waiting) {
        return toMove + waiting * kWaitingUnit;
    }
    static constexpr int ToMovePart(WorthPair pair) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(pair));
    }
    static constexpr int WaitingPart(WorthPair pair) {
        return (pair - ToMovePart(pair)) / kWaitingUnit;
    }

    // The patterns of one cell: kept current while the cell is empty, and as
    // they were when its stone came while it is filled.
    struct Pattern {
        std::uint8_t line[4];  // the line table's entry for each key
        std::uint16_t combineIndex[kColours];
        std::uint8_t category[kColours];
        WorthPair worth[kColours];
    };
    // Everything kept for one cell, in one cache line's half.
    struct alignas(64) CellState {
        LineKey key[4];  // the ten cells around on each line, board codes (Black 3, White 2)
        Pattern pattern;
    };
    // What the empty board cells add up to.
    struct Totals {
        std::int16_t count[kColours][kCategoryCount];
        std::int32_t worth[kColours][2];
    };
    struct Box {
        std::int8_t minRow, maxRow, minColumn, maxColumn;
    };
    struct Move {
        CellIndex cell;
        Colour colour;
        Box boxBefore;
        int undoBegin;  // the first entry of the undo log that this stone wrote
        Totals totalsBefore;
    };
    // A cell's patterns before a make changed them.
    struct Undo {
        CellIndex cell;
        Pattern pattern;
    };
    // A stone changes at most ten cells on each of its four lines.
    static constexpr int kMaxUndo = kBoardCells * 4 * 2 * kWindowReach;

    void Refresh(CellIndex c, int direction);
    void Combine(CellIndex c);
    void Count(CellIndex c, int sign);
    void Settle(Pattern& s, int colour);

    LineKey BuildKey(CellIndex c, int direction) const;
    void MarkNear(CellIndex c, int delta);

    Rule rule_;
    const RuleTables* tables_;
    const EvalTable* table_;
    // The table's worth of each cell code, per colour (by its variant).
    WorthPair codeWorth_[kColours][kCellCodeCount];
    bool threatTerms_;  // whether the table corrects for threat states at all
    CombineVariant variant_[kColours];
    Colour side_;
    int count_;
    std::uint64_t hash_;
    Box box_;
    CellByte board_[kBoardBytes];
    CellState cells_[kCellCount];
    std::uint8_t near_[kCellCount];
    Totals totals_;
    Move moves_[kBoardCells];
    int undoCount_;
    Undo undo_[kMaxUndo];
};

}  // namespace quintara::strong
