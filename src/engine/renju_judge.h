// The exact judge of Black's moves under the Renju forbidden-move rule.
//
// The rule: Black's exact five always wins, whatever else the move makes.
// Otherwise a Black move is forbidden when it makes an overline (six or more
// in a row), two or more fours (two in one line count), or two or more threes.
// A four is a line that one more stone turns into exactly five; a three is a
// line that one more stone turns into a straight four (four with both ends
// open), through a move that is itself not forbidden, judged with the tested
// stone on the board. A three whose every way to a straight four is forbidden
// is false and does not count. White has no forbidden moves.
//
// The rule-on Black threat table decides all of this exactly within one line:
// fives, overlines, fours, two fours in one line, and threes whose straight
// four would leave six in a row. What only the whole board decides is whether
// a three's open-four point is itself forbidden; the judge recurses into those
// points, and only when a move reads as two or more threes in the table, since
// otherwise the verdict cannot depend on it.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace quintara {

// How deep the judge looks. The move under test is level 0; the open-four points of its threes are
// judged at level 1, theirs at level 2, and so on; from this level on, a point that reads as two
// threes in the table counts as forbidden without a further look. Each level stacks one more Black
// stone, which must read as a double three again for the look to go on, so the levels needed die
// out fast: over 500,000 random boards (92 million cells, 300,000 of the boards crowded patches of
// threes and fours) a bound of 1 misjudged 13,817 cells, 2 misjudged 674, 3 misjudged 36, and 4
// none. The bound keeps two levels in hand and caps the work however contrived the board: a three
// has at most two open-four points, the move has four lines and a deeper point at most three
// besides the four it makes, so at most 8 points are judged at level 1, 8 * 6 at level 2, and
// below 75,000 in all.
inline constexpr int kJudgeDepthLimit = 6;

// A judge over one board and one table; cheap to make, it holds the two
// pointers and its bound and keeps no state of its own.
//
// Contract:
// - `cells` points at the byte of cell 0 of a padded board in the search
//   board's layout: cells[c] exists for every c in kLowestWindowCell ..
//   kHighestWindowCell, off-board cells hold kOffBoard, board cells kEmpty,
//   kBlackStone or kWhiteStone.
// - `blackThreats` is the rule-on Black threat table ("DICT4", kTableSize
//   bytes); the judge only reads it.
// - While it looks ahead the judge puts Black stones on empty board cells and
//   takes each away again before it returns, so every call leaves the board as
//   it found it. It writes nothing else and keeps nothing between calls: judges
//   on different boards may run in different threads at once, two calls on the
//   same board may not overlap.
// - Cells passed in must be board cells; nothing is checked.
//
// Cost: IsForbidden builds the cell's four line keys and reads their table
// bytes, and stops there unless two or more lines are threes; Verdict and
// RealThrees look further as soon as one line is. Looking further reads the
// three's open-four points (six table reads per line) and judges each such
// point in the same way one level deeper: a few dozen table reads in
// positions from play, and never more than the bound above allows. Nothing
// is allocated.
class RenjuJudge {
  public:
    // From level `depthLimit` on, a point that reads as two threes counts as
    // forbidden without a further look; with 0, IsForbidden gives the table's
    // own verdict, for comparison in the tests.
    RenjuJudge(CellByte* cells, const std::uint8_t* blackThreats, int depthLimit = kJudgeDepthLimit)
        : cells_(cells), table_(blackThreats), depthLimit_(depthLimit) {}

    // The verdict flags of a Black stone on the empty cell `s`, exactly: every
    // line's five, four, open four and overline (two fours in one line count
    // as an overline line, as in the table), MadeThree when at least one line
    // is a real three, MadeDoubleThree when two or more are, MadeDoubleFour
    // when two or more lines are fours. A five is reported with whatever else
    // the stone makes; IsForbiddenVerdict tells whether the move is forbidden.
    VerdictFlags Verdict(CellIndex s) const;

    // Whether a Black stone on the empty cell `s` is forbidden.
    bool IsForbidden(CellIndex s) const;

    // For a cell that holds a Black stone: how many lines through it are real
    // threes, counted up to two (2 means two or more).
    int RealThrees(CellIndex s) const;

  private:
    // Black's line key of the ten cells around `s` along step `d`.
    LineKey KeyAt(CellIndex s, int d) const;
    // For a Black stone on `s` judged at `level`: its real threes, up to two.
    int RealThreesAt(CellIndex s, int level) const;
    // Whether the line through the Black stone on `s` along `d`, whose key is
    // `key` and which the table reads as a three, has an open-four point that
    // is not forbidden.
    bool IsRealThree(CellIndex s, int d, LineKey key, int level) const;
    // Whether a Black stone on the empty cell `s`, judged at `level`, is forbidden.
    bool IsForbiddenAt(CellIndex s, int level) const;

    CellByte* cells_;
    const std::uint8_t* table_;
    int depthLimit_;
};

}  // namespace quintara
