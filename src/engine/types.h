// The engine's shared vocabulary: colours, rules, board codes, cell bytes, verdict bits,
// threat codes and line keys. Everything that names a number used in the logic lives here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quintara {

// ---------------------------------------------------------------------------
// Colours

enum class Colour : std::uint8_t { Black = 0, White = 1 };

constexpr Colour Opponent(Colour c) {
    return c == Colour::Black ? Colour::White : Colour::Black;
}

// ---------------------------------------------------------------------------
// Rules

// The rules of a game. The values index the strong engine's line tables.
enum class Rule : std::uint8_t {
    kFreeStyle = 0,  // five or more in a row wins, for both colours
    kStandard = 1,   // exactly five wins, for both colours; nothing is forbidden
    kRenju = 2,  // Black wins by exactly five and loses by a forbidden move; White by five or more
};
inline constexpr int kRuleCount = 3;

// The classic engine plays free-style and Renju only, and keeps the rule as an
// int: the position's `forbiddenRules` (1: Renju) and the game flow's
// `forbiddenOff` (1: free-style). These are the one conversion between them
// and Rule.
constexpr Rule RuleOfForbiddenRules(int forbiddenRules) {
    return forbiddenRules != 0 ? Rule::kRenju : Rule::kFreeStyle;
}
constexpr Rule RuleOfForbiddenOff(int forbiddenOff) {
    return forbiddenOff == 0 ? Rule::kRenju : Rule::kFreeStyle;
}
// The `forbiddenRules` the classic engine plays `rule` with; it plays the
// standard rule as free-style.
constexpr int ForbiddenRulesOf(Rule rule) {
    return rule == Rule::kRenju ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Board points

// A board point as the window, the game flow and the record files code it:
// column 1..15 (A..O) times 16 plus rank 1..15 (1 = bottom row).
using MoveCode = int;
inline constexpr MoveCode kRecordEnd = 0;  // ends a record
inline constexpr MoveCode kNoPoint = -1;   // no point / no move

// A board point as the engine codes it: (row from the top + 4) * 32 + column.
// Rows are 32 cells apart, a power-of-two stride that leaves 17 off-board cells
// between the end of one board row and the start of the next, and four whole
// off-board rows above and below: a line window five steps long never needs
// an edge check.
using CellIndex = int;

inline constexpr int kBoardSize = 15;
inline constexpr int kBoardCells = kBoardSize * kBoardSize;  // 225
inline constexpr int kRowStride = 32;
inline constexpr int kPadRows = 4;
inline constexpr int kCellCount = 736;         // 23 rows of 32
inline constexpr CellIndex kFirstCell = 128;   // top left, A15
inline constexpr CellIndex kLastCell = 590;    // bottom right, O1
inline constexpr CellIndex kCentreCell = 359;  // H8
inline constexpr int kWindowReach = 5;         // cells on each side of a stone
// Line windows of stones on the edge rows reach below 0 and beyond 735.
inline constexpr CellIndex kLowestWindowCell = -37;
inline constexpr CellIndex kHighestWindowCell = 755;

// The four line steps, in the order the make handles them.
inline constexpr int kStepVertical = 32;
inline constexpr int kStepHorizontal = 1;
inline constexpr int kStepDiagonal = 33;      // down and to the right
inline constexpr int kStepAntiDiagonal = 31;  // down and to the left
inline constexpr int kLineSteps[4] = {kStepVertical, kStepHorizontal, kStepDiagonal,
                                      kStepAntiDiagonal};

constexpr bool IsBoardCell(CellIndex c) {
    return c >= kFirstCell && c <= kLastCell && (c % kRowStride) < kBoardSize;
}

// The cell at column col0 (0..14 from the left) and row row0 (0..14 from the top).
// These three are the one conversion between cells and board coordinates.
constexpr CellIndex CellAt(int col0, int row0) {
    return kFirstCell + row0 * kRowStride + col0;
}

// The column, 0..14 from the left, of a board cell.
constexpr int CellColumn(CellIndex c) {
    return (c - kFirstCell) % kRowStride;
}

// The row, 0..14 from the top, of a board cell.
constexpr int CellRow(CellIndex c) {
    return (c - kFirstCell) / kRowStride;
}

// ---------------------------------------------------------------------------
// Cell bytes: the cell's 2-bit code repeated in all four bit pairs, so any
// bit pair of the byte reads as the code.

using CellByte = std::uint8_t;
inline constexpr CellByte kEmpty = 0x00;
inline constexpr CellByte kOffBoard = 0x55;
inline constexpr CellByte kWhiteStone = 0xAA;
inline constexpr CellByte kBlackStone = 0xFF;

// ---------------------------------------------------------------------------
// Line keys: ten 2-bit cell codes around a stone, s-5d in bits 19-18 down to
// s+5d in bits 1-0. Codes are seen from the stone's colour.

using LineKey = std::uint32_t;
inline constexpr std::uint32_t kCodeEmpty = 0;
inline constexpr std::uint32_t kCodeOffBoard = 1;
inline constexpr std::uint32_t kCodeOpponent = 2;
inline constexpr std::uint32_t kCodeOwn = 3;
inline constexpr int kLineKeyBits = 20;
inline constexpr std::size_t kTableSize = std::size_t{1} << kLineKeyBits;  // 1,048,576
inline constexpr LineKey kLineKeyMask = kTableSize - 1;

// Bit position of the 2-bit field for the cell at signed distance k (k in
// -5..-1, 1..5) from the stone.
constexpr int KeyFieldShift(int k) {
    return k < 0 ? 8 - 2 * k : 2 * (5 - k);
}

// A White stone's key is built from the board codes (Black 3, White 2) and
// then colour-exchanged so that own is always 3 and opponent always 2.
constexpr LineKey ExchangeColours(LineKey key) {
    return key ^ ((key & 0xAAAAAu) >> 1);
}

// ---------------------------------------------------------------------------
// Threat codes: what a stone makes on one line (threat tables DICT4, DICT5).

using ThreatCode = std::uint8_t;
inline constexpr ThreatCode kThreatForbidden = 0xE0;  // overline or two fours in one line
inline constexpr ThreatCode kThreatFive = 0xC0;
inline constexpr ThreatCode kThreatOpenFour = 0xA0;
inline constexpr ThreatCode kThreatFourPlus = 0x90;  // four, and another five point can follow
inline constexpr ThreatCode kThreatFour = 0x80;
// Below 0x80 the code is a set of fields:
inline constexpr ThreatCode kThreatTwoWays = 0x40;    // three with two ways to an open four
inline constexpr ThreatCode kThreatOneWay = 0x20;     // three with one way to an open four
inline constexpr ThreatCode kThreatLevelMask = 0x60;  // the three level
inline constexpr ThreatCode kThreatCanFour = 0x10;    // some cell makes a four
inline constexpr ThreatCode kThreatManyFours = 0x08;  // three or more cells make a four
inline constexpr ThreatCode kThreatRiserMask = 0x07;  // cells that raise the three level

constexpr bool IsThree(ThreatCode t) {
    return t < kThreatFour && (t & kThreatLevelMask) != 0;
}

// ---------------------------------------------------------------------------
// Verdict flags: what the stone just made.

using VerdictFlags = std::uint8_t;
inline constexpr VerdictFlags kMadeThree = 0x01;
inline constexpr VerdictFlags kMadeFour = 0x02;
inline constexpr VerdictFlags kMadeOpenFour = 0x04;
inline constexpr VerdictFlags kMadeFive = 0x08;
inline constexpr VerdictFlags kMadeDoubleThree = 0x10;
inline constexpr VerdictFlags kMadeDoubleFour = 0x20;
inline constexpr VerdictFlags kMadeOverline = 0x40;
inline constexpr VerdictFlags kForbiddenShapes = kMadeDoubleThree | kMadeDoubleFour | kMadeOverline;

// Whether a verdict is a forbidden move: a forbidden shape without a five, which
// wins whatever else the stone makes.
constexpr bool IsForbiddenVerdict(VerdictFlags v) {
    return (v & kForbiddenShapes) != 0 && (v & kMadeFive) == 0;
}

// ---------------------------------------------------------------------------
// Score tables: byte - 40 is the change of the mover's evaluation.

inline constexpr int kScoreNeutral = 40;

// ---------------------------------------------------------------------------
// Table resources

inline constexpr int kPatternTableCount = 5;
inline constexpr std::size_t kBookRecordSize = 56;
inline constexpr int kBookRecords = 244;
inline constexpr std::size_t kBookBufferSize = kBookRecordSize * kBookRecords;  // 13,664

}  // namespace quintara
