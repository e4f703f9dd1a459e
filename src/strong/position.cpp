/*
 * Keeps a board together with the patterns, categories and worths of its empty cells, updated
 * stone by stone rather than computed anew. Reset builds the state for an empty board. Place
 * writes the stone's code into the line keys of the empty cells it reaches, and Refresh turns a
 * changed key into new patterns and totals, logging the old pattern first. Unmake clears those key
 * fields, pops the log and copies back the saved totals and box, which works because stones come
 * off in reverse order. Evaluate works from the totals, and CategoryWith answers a what-if from
 * the tables without changing anything.
 */
#include "strong/position.h"

#include <algorithm>
#include <cstring>

#include "strong/foul.h"
#include "strong/zobrist.h"

namespace quintara::strong {
namespace {

// Must equal the low two bits of the byte Place writes to the board, because BuildKey takes a key
// field from that byte while Place ORs in this code.
constexpr std::uint32_t StoneCode(Colour colour) {
    return colour == Colour::Black ? kCodeOwn : kCodeOpponent;
}

// Rows are padded above but columns have no offset, so column -1 falls in the tail of the row
// before.
constexpr int RowOf(CellIndex c) {
    return c / kRowStride - kPadRows;
}
constexpr int ColumnOf(CellIndex c) {
    return c % kRowStride;
}
constexpr CellIndex CellAt(int row, int column) {
    return (row + kPadRows) * kRowStride + column;
}

// The combine index of one colour's four line classes.
inline int CombineIndex(const std::uint8_t (&line)[4], int colour) {
    const int shift = colour == 0 ? 0 : kLineClassBits;
    int index = 0;
    for (int d = 0; d < 4; ++d) {
        index |= ((line[d] >> shift) & kLineClassMask) << (kLineClassBits * d);
    }
    return index;
}

}  // namespace

Position::Position(Rule rule) {
    Reset(rule);
}

void Position::Reset(Rule rule, const EvalTable* table) {
    rule_ = rule;
    table_ = table;
    for (int colour = 0; colour < kColours; ++colour) {
        variant_[colour] = VariantFor(rule, colour);
        const auto& worth = table->cell[variant_[colour]];
        for (int code = 0; code < kCellCodeCount; ++code) {
            // Packed once here so that Settle fetches both columns with a single lookup.
            codeWorth_[colour][code] = Pair(worth[code][kToMove], worth[code][kWaiting]);
        }
    }
    // When the threat table is all zeros, Evaluate can skip counting threat states without
    // changing the score.
    threatTerms_ = false;
    for (const auto& row : table->threat) {
        for (std::int16_t value : row) threatTerms_ = threatTerms_ || value != 0;
    }
    tables_ = &TablesFor(rule);
    side_ = Colour::Black;
    count_ = 0;
    hash_ = 0;
    box_ = {0, kBoardSize - 1, 0, kBoardSize - 1};
    std::memset(board_, kOffBoard, sizeof board_);
    std::memset(near_, 0, sizeof near_);
    std::memset(&totals_, 0, sizeof totals_);
    std::memset(cells_, 0, sizeof cells_);
    // Old entries in the move list and the undo log need no clearing, since the two counts bound
    // what is read.
    undoCount_ = 0;
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            board_[CellAt(row, column) + kBoardOffset] = kEmpty;
        }
    }
    // The whole board must be marked empty before this loop, because BuildKey reads neighbours on
    // both sides. Off-board cells are skipped and keep their zeroed state.
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsEmpty(c)) continue;
        for (int d = 0; d < 4; ++d) {
            cells_[c].key[d] = BuildKey(c, d);
            cells_[c].pattern.line[d] = tables_->line[cells_[c].key[d]];
        }
        Combine(c);
        Count(c, 1);
    }
}

LineKey Position::BuildKey(CellIndex c, int direction) const {
    const int step = kLineSteps[direction];
    LineKey key = 0;
    for (int k = -kWindowReach; k <= kWindowReach; ++k) {
        // The cell's own field is left out: a key describes only the surroundings.
        if (k != 0) key |= LineKey{At(c + k * step) & 3u} << KeyFieldShift(k);
    }
    return key;
}

void Position::Combine(CellIndex c) {
    Pattern& s = cells_[c].pattern;
    for (int colour = 0; colour < kColours; ++colour) {
        s.combineIndex[colour] = static_cast<std::uint16_t>(CombineIndex(s.line, colour));
        Settle(s, colour);
    }
}

// Sets the category and worth of one colour from its combine index.
inline void Position::Settle(Pattern& s, int colour) {
    const int index = s.combineIndex[colour];
    s.category[colour] = tables_->combine[colour][index];
    s.worth[colour] = codeWorth_[colour][tables_->code[index]];
}

// Adds (sign 1) or removes (sign -1) a cell's stored patterns from the totals, which cover empty
// cells only.
void Position::Count(CellIndex c, int sign) {
    const Pattern& s = cells_[c].pattern;
    for (int colour = 0; colour < kColours; ++colour) {
        totals_.count[colour][s.category[colour]] =
            static_cast<std::int16_t>(totals_.count[colour][s.category[colour]] + sign);
        totals_.worth[colour][kToMove] += sign * ToMovePart(s.worth[colour]);
        totals_.worth[colour][kWaiting] += sign * WaitingPart(s.worth[colour]);
    }
}

// Expects the key to be updated already. If the line table gives the same entry as before, nothing
// is logged and the totals stand.
inline void Position::Refresh(CellIndex c, int direction) {
    Pattern& s = cells_[c].pattern;
    const std::uint8_t entry = tables_->line[cells_[c].key[direction]];
    const std::uint8_t old = s.line[direction];
    if (entry == old) return;
    Undo& undo = undo_[undoCount_++];
    undo.cell = c;
    // Saved once, before either colour changes, so one log entry restores both.
    std::memcpy(&undo.pattern, &s, sizeof s);
    s.line[direction] = entry;
    for (int colour = 0; colour < kColours; ++colour) {
        const int shift = colour == 0 ? 0 : kLineClassBits;
        const int before = (old >> shift) & kLineClassMask;
        const int after = (entry >> shift) & kLineClassMask;
        if (before == after) continue;
        const int oldCategory = s.category[colour];
        const WorthPair oldWorth = s.worth[colour];
        // XOR swaps one field and leaves the other three alone: going from class 2 to 5, the
        // difference is 7, and 2 ^ 7 = 5.
        s.combineIndex[colour] = static_cast<std::uint16_t>(
            s.combineIndex[colour] ^ ((before ^ after) << (kLineClassBits * direction)));
        Settle(s, colour);
        --totals_.count[colour][oldCategory];
        ++totals_.count[colour][s.category[colour]];
        // Packed pairs can be subtracted whole and split afterwards, as long as each difference
        // fits in 16 signed bits. From (100, 10) to (40, 25) the parts come out as -60 and 15.
        const WorthPair change = s.worth[colour] - oldWorth;
        totals_.worth[colour][kToMove] += ToMovePart(change);
        totals_.worth[colour][kWaiting] += WaitingPart(change);
    }
}

void Position::MarkNear(CellIndex c, int delta) {
    // The square may spill onto off-board cells, whose counts nothing reads;
    // the padding keeps it inside the array.
    static_assert(kFirstCell - kNearReach * (kRowStride + 1) >= 0 &&
                  kLastCell + kNearReach * (kRowStride + 1) < kCellCount);
    for (int dr = -kNearReach; dr <= kNearReach; ++dr) {
        std::uint8_t* row = near_ + c + dr * kRowStride - kNearReach;
        for (int k = 0; k <= 2 * kNearReach; ++k) row[k] = static_cast<std::uint8_t>(row[k] + delta);
    }
}

void Position::Place(CellIndex c, Colour colour) {
    // The box, log position and totals are saved before anything below alters them.
    Move& move = moves_[count_++];
    move.cell = c;
    move.colour = colour;
    move.boxBefore = box_;
    move.undoBegin = undoCount_;
    move.totalsBefore = totals_;

    Count(c, -1);
    board_[c + kBoardOffset] = colour == Colour::Black ? kBlackStone : kWhiteStone;
    // The hash holds the whiteToMove key exactly while White is to move, so it is taken out for
    // the old side and put in for the new one.
    if (side_ == Colour::White) hash_ ^= kZobrist.whiteToMove;
    side_ = colour == Colour::Black ? Colour::White : Colour::Black;
    if (side_ == Colour::White) hash_ ^= kZobrist.whiteToMove;
    hash_ ^= kZobrist.stone[Index(colour)][c];

    // Every empty cell within reach on the four lines sees the stone in one of
    // its keys; occupied cells keep the patterns they had when they were filled.
    const LineKey code = StoneCode(colour);
    for (int d = 0; d < 4; ++d) {
        const int step = kLineSteps[d];
        for (int k = 1; k <= kWindowReach; ++k) {
            const CellIndex after = c + k * step;
            if (IsEmpty(after)) {
                // Seen from a cell k steps ahead, the stone lies at offset -k. OR is enough
                // because the field of an empty cell is zero.
                cells_[after].key[d] |= code << KeyFieldShift(-k);
                Refresh(after, d);
            }
            const CellIndex before = c - k * step;
            if (IsEmpty(before)) {
                cells_[before].key[d] |= code << KeyFieldShift(k);
                Refresh(before, d);
            }
        }
    }

    MarkNear(c, 1);
    const int row = RowOf(c);
    const int column = ColumnOf(c);
    const Box near = {static_cast<std::int8_t>(std::max(0, row - kNearReach)),
                      static_cast<std::int8_t>(std::min(kBoardSize - 1, row + kNearReach)),
                      static_cast<std::int8_t>(std::max(0, column - kNearReach)),
                      static_cast<std::int8_t>(std::min(kBoardSize - 1, column + kNearReach))};
    // The empty board's box spans all 15 rows and columns and could never shrink by min and max,
    // so the first stone replaces it: a stone on row 7 gives rows 5 to 9, one on row 0 gives rows
    // 0 to 2.
    if (count_ == 1) {
        box_ = near;
    } else {
        box_.minRow = std::min(box_.minRow, near.minRow);
        box_.maxRow = std::max(box_.maxRow, near.maxRow);
        box_.minColumn = std::min(box_.minColumn, near.minColumn);
        box_.maxColumn = std::max(box_.maxColumn, near.maxColumn);
    }
}

// The same cells are empty now as when the stone was placed, so the loop reaches exactly the keys
// Place changed. Patterns come from the log, with no table lookups.
void Position::Unmake() {
    const Move& move = moves_[--count_];
    const CellIndex c = move.cell;
    board_[c + kBoardOffset] = kEmpty;
    for (int d = 0; d < 4; ++d) {
        const int step = kLineSteps[d];
        for (int k = 1; k <= kWindowReach; ++k) {
            const CellIndex after = c + k * step;
            if (IsEmpty(after)) cells_[after].key[d] &= ~(LineKey{3} << KeyFieldShift(-k));
            const CellIndex before = c - k * step;
            if (IsEmpty(before)) cells_[before].key[d] &= ~(LineKey{3} << KeyFieldShift(k));
        }
    }
    while (undoCount_ > move.undoBegin) {
        const Undo& undo = undo_[--undoCount_];
        cells_[undo.cell].pattern = undo.pattern;
    }
    totals_ = move.totalsBefore;
    MarkNear(c, -1);
    // Widening by min and max cannot be undone by arithmetic, hence the saved copy.
    box_ = move.boxBefore;
    hash_ ^= kZobrist.stone[Index(move.colour)][c];
    // The turn goes to the stone's colour, even if the other side was to move before Place.
    SetSideToMove(move.colour);
}

void Position::SetSideToMove(Colour colour) {
    if (side_ == Colour::White) hash_ ^= kZobrist.whiteToMove;
    side_ = colour;
    if (side_ == Colour::White) hash_ ^= kZobrist.whiteToMove;
}

int Position::Evaluate() const {
    const int us = Index(side_);
    const int them = 1 - us;
    // Our cells count at their to-move worth and the opponent's at their waiting worth, so the
    // score depends on whose turn it is.
    int score = totals_.worth[us][kToMove] - totals_.worth[them][kWaiting];
    if (threatTerms_) {
        score += table_->threat[ThreatStateOf(side_)][ThreatStateOf(Opponent(side_))];
    }
    return std::clamp(score, -kEvalLimit, kEvalLimit);
}

// Double threes and possible fouls count in both of the last two groups: two plain threes and one
// double three give 3 and 1.
int Position::ThreatStateOf(Colour colour) const {
    const auto& n = totals_.count[Index(colour)];
    return ThreatState(
        n[kCategoryFourThree] + n[kCategoryDoubleFour] + n[kCategoryOpenFour],
        n[kCategoryFour] + n[kCategoryFourPlus],
        n[kCategoryThree] + n[kCategoryThreePlus] + n[kCategoryDoubleThree] + n[kCategoryMaybeFoul],
        n[kCategoryDoubleThree] + n[kCategoryMaybeFoul]);
}

// The imagined stone lies on one line of c, so only that field of the combine index is replaced.
// The cell at the offset must be empty, or the OR would mix two codes.
CellCategory Position::CategoryWith(Colour colour, CellIndex c, int direction, int offset,
                                    Colour stone) const {
    const LineKey key = cells_[c].key[direction] | (StoneCode(stone) << KeyFieldShift(offset));
    const int shift = colour == Colour::Black ? 0 : kLineClassBits;
    const int after = (tables_->line[key] >> shift) & kLineClassMask;
    const int field = kLineClassBits * direction;
    const int index = (cells_[c].pattern.combineIndex[Index(colour)] & ~(kLineClassMask << field)) |
                      (after << field);
    return static_cast<CellCategory>(tables_->combine[Index(colour)][index]);
}

bool Position::IsFoul(CellIndex c) const {
    if (rule_ != Rule::kRenju) return false;
    const CellCategory category = Category(Colour::Black, c);
    if (category == kCategoryFoul) return true;
    if (category != kCategoryMaybeFoul) return false;
    // Only the undecided category gets this far, so the judge's reading of the board is spent on
    // few cells.
    return IsForbiddenForBlack(Board(), c);
}

}  // namespace quintara::strong
