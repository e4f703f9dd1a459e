#include "score_rule.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "line.h"

namespace quintara {
namespace {

// ---------------------------------------------------------------------------
// What a stone is worth on its line: the worth of the line's threat code at the
// stone, plus kMobilityWeight for every empty cell of the line that would give
// the stone a nonzero code (its room to grow; fours and better count no room).
// A line is worth its best stone. A move's own part is 40 plus what its own
// line gains by the stone; its opponent part is the base plus what the
// opponent's line loses by it. docs/score-tables.md explains the numbers.

struct ShapeWorth {
    ThreatCode code;
    int free;  // judged by the free table: White, and Black without the rule
    int rule;  // judged by the rule's table: Black under the rule
};

// Black's shapes under the rule are mostly worth less than the same codes in
// the free table, since some of their ways forward are closed to Black. Codes
// missing here (none occur) take the row of the code without its riser bits.
constexpr ShapeWorth kShapeWorth[] = {
    {0x00, 0, 0},      // nothing: mobility alone
    {0x02, 24, 21},    // two: two cells would make a three
    {0x03, 38, 29},    // two: three cells would
    {0x04, 44, 44},    // two: four cells would (.....XX....)
    {0x10, 46, 45},    // closed three: some cell makes a four
    {0x12, 60, 50},    //   ... and two cells would make a three
    {0x14, 86, 86},    //   ... and four cells would (...X.X.X...)
    {0x18, 49, 63},    // two closed threes through the stone
    {0x30, 82, 67},    // three, one way to an open four
    {0x32, 101, 101},  //   ... and two cells would give it a second
    {0x50, 104, 104},  // three, two ways to an open four
    {0x80, 109, 94},   // four
    {0x90, 150, 146},  // four, and a second five to come
    {0xA0, 286, 286},  // open four
    {0xC0, 318, 318},  // five
    {0xE0, 0, 0},      // forbidden line
};
constexpr int kMobilityWeight = 2;

constexpr int kByteMax = 255;

// The own part, before limiting to a byte, of a line the rule spoils for Black:
// low enough that the key reads 0 whatever the opponent part adds (at most
// kByteMax - kScoreNeutral above the base).
constexpr int kSpoiltOwnPart = kScoreNeutral - kByteMax;

// A five-cell window beside the stone holding this many own stones and no
// block is a shape that the stone turns into an overline under the rule.
constexpr int kFiveLength = 5;
constexpr int kSpoiltWindowStones = 3;

// Dead stretches: exactly five free cells between blocks, no room for anything
// but one five. The worth after the move by own stones in the stretch (index).
constexpr std::array<int, kFiveLength + 1> kDeadStretchByte = {0, 40, 49, 84, 90, 255};

// The worth of `code` in the rule's column or the free one.
int ShapeWorthOf(ThreatCode code, bool rule) {
    for (const ThreatCode wanted : {code, static_cast<ThreatCode>(code & ~kThreatRiserMask)}) {
        for (const ShapeWorth& row : kShapeWorth) {
            if (row.code == wanted) return rule ? row.rule : row.free;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Anchors: lines whose part is fixed by hand where the worth table alone misses
// the value wanted (the comment gives what the weights would say). Each holds
// for the line exactly as drawn (canonical) and for its reverse.

enum class Part { kOwn, kOpponent };
enum class Judge { kFree, kRule, kBoth };

struct Anchor {
    Part part;
    Judge judge;  // the threat table that judges the line's shapes
    std::string_view picture;
    int value;
};

constexpr Anchor kAnchors[] = {
    // Own shapes.
    {Part::kOwn, Judge::kBoth, "....XX#####", 43},   // weights: 40
    {Part::kOwn, Judge::kFree, ".....X..XXX", 46},   // weights: 44
    {Part::kOwn, Judge::kFree, ".....XXXX.X", 178},  // weights: 176
    {Part::kOwn, Judge::kFree, "...X.XXX.X.", 202},  // weights: 210
    {Part::kOwn, Judge::kRule, ".....XX.X..", 80},   // weights: 78
    {Part::kOwn, Judge::kRule, "...X.X.X...", 72},   // weights: 91
    // What the stone blocks.
    {Part::kOpponent, Judge::kBoth, "...OOX.....", 91},   // weights: 92
    {Part::kOpponent, Judge::kBoth, "..OOOX.....", 110},  // weights: 98, 99
    {Part::kOpponent, Judge::kBoth, ".OOOOX.....", 228},  // weights: 217, 232
    {Part::kOpponent, Judge::kFree, "....OXO....", 99},   // weights: 92
    {Part::kOpponent, Judge::kRule, "....OXO....", 85},   // weights: 83
    {Part::kOpponent, Judge::kFree, "...OOXOO...", 122},  // weights: 143
};

// ---------------------------------------------------------------------------

struct ThreatView {
    const std::uint8_t* table;
    bool rule;

    ThreatCode Code(const LineCells& cells) const { return table[EncodeKey(cells)]; }
};

// The line seen from the stone at `at`: cells outside the eleven read off-board.
LineCells Recentre(const LineCells& cells, int at) {
    LineCells out{};
    for (int i = 0; i < kLineLength; ++i) {
        const int from = at - kLineMiddle + i;
        out[i] = from >= 0 && from < kLineLength ? cells[from] : kCodeOffBoard;
    }
    out[kLineMiddle] = kCodeOwn;
    return out;
}

// The worth of the own stone in the middle of `cells`; the cell at index
// `taken` (if any) is not counted as room.
int StoneWorth(const LineCells& cells, const ThreatView& view, int taken) {
    const ThreatCode code = view.Code(cells);
    // From a four on, the line's future is its five points, not its room.
    if (code >= kThreatFour) return ShapeWorthOf(code, view.rule);
    int mobility = 0;
    for (int i = 0; i < kLineLength; ++i) {
        if (cells[i] != kCodeEmpty || i == taken) continue;
        LineCells grown = cells;
        grown[i] = kCodeOwn;
        if (view.Code(grown) != 0) ++mobility;
    }
    return ShapeWorthOf(code, view.rule) + kMobilityWeight * mobility;
}

// The worth of a line of own stones, empty and blocked cells: its best stone.
// With `middleTaken`, the empty middle cell is not counted as room.
int LineWorth(const LineCells& cells, const ThreatView& view, bool middleTaken = false) {
    int best = 0;
    for (int i = 0; i < kLineLength; ++i) {
        if (cells[i] != kCodeOwn) continue;
        const int taken = middleTaken ? kLineMiddle - i + kLineMiddle : -1;
        best = std::max(best, StoneWorth(Recentre(cells, i), view, taken));
    }
    return best;
}

// Whether the middle stands in a stretch of exactly five cells that off-board
// cells close inside the window; if so, `stones` gets its own stones.
bool IsDeadStretch(const LineCells& cells, int* stones) {
    int lo = kLineMiddle;
    int hi = kLineMiddle;
    while (lo > 0 && cells[lo - 1] != kCodeOffBoard) --lo;
    while (hi < kLineLength - 1 && cells[hi + 1] != kCodeOffBoard) ++hi;
    if (lo == 0 || hi == kLineLength - 1 || hi - lo + 1 != kFiveLength) return false;
    *stones = static_cast<int>(std::count(cells.begin() + lo, cells.begin() + hi + 1, kCodeOwn));
    return true;
}

// Whether the stone closes off a free five-cell window beside it that already
// held kSpoiltWindowStones own stones: under the rule that window can now only
// be completed into six.
bool SpoilsWindow(const LineCells& cells) {
    for (const int start : {kLineMiddle - kFiveLength, kLineMiddle + 1}) {
        int own = 0;
        bool free = true;
        for (int i = start; i < start + kFiveLength; ++i) {
            free = free && cells[i] != kCodeOffBoard;
            if (cells[i] == kCodeOwn) ++own;
        }
        if (free && own >= kSpoiltWindowStones) return true;
    }
    return false;
}

// The anchored value of a canonical line, if any, for the given judge.
std::optional<int> FindAnchor(Part part, bool rule, LineKey canonical) {
    for (const Anchor& anchor : kAnchors) {
        if (anchor.part != part) continue;
        if (anchor.judge != Judge::kBoth && (anchor.judge == Judge::kRule) != rule) continue;
        const LineKey key = *ParseLine(anchor.picture);
        if (key == canonical || ReverseKey(key) == canonical) return anchor.value;
    }
    return std::nullopt;
}

constexpr int kUnset = std::numeric_limits<int>::min();

// The parts of one score table, memoised by canonical line.
class ScoreParts {
  public:
    // `ownRule` and `opponentRule` choose the rule's table (else the free one)
    // to judge the mover's and the opponent's shapes.
    ScoreParts(const std::uint8_t* ruleTable, const std::uint8_t* freeTable, bool ownRule,
               bool opponentRule)
        : own_{ownRule ? ruleTable : freeTable, ownRule},
          opponent_{opponentRule ? ruleTable : freeTable, opponentRule},
          free_{freeTable, false},
          ownRule_(ownRule),
          opponentRule_(opponentRule),
          ownMemo_(kTableSize, kUnset),
          opponentMemo_(kTableSize, kUnset) {}

    // The own part before limiting: kSpoiltOwnPart for lines the rule spoils.
    int Own(LineKey canonical) {
        int& memo = ownMemo_[canonical];
        if (memo == kUnset) memo = ComputeOwn(canonical);
        return memo;
    }

    // The opponent part, limited to a byte.
    int Opponent(LineKey canonical) {
        int& memo = opponentMemo_[canonical];
        if (memo == kUnset) memo = std::clamp(ComputeOpponent(canonical), 0, kByteMax);
        return memo;
    }

  private:
    int ComputeOwn(LineKey canonical) {
        const LineCells after = DecodeKey(canonical);
        int stones = 0;
        if (IsDeadStretch(after, &stones)) return kDeadStretchByte[stones];
        if (ownRule_) {
            // Spoilt: a forbidden line, or a line that the rule judges lower than
            // the free table does because the stone turned own shapes into sixes.
            const ThreatCode code = own_.Code(after);
            if (code == kThreatForbidden || (code < free_.Code(after) && SpoilsWindow(after))) {
                return kSpoiltOwnPart;
            }
        }
        if (auto anchor = FindAnchor(Part::kOwn, ownRule_, canonical)) return *anchor;
        LineCells before = after;
        before[kLineMiddle] = kCodeEmpty;
        return kScoreNeutral + LineWorth(after, own_) - LineWorth(before, own_);
    }

    int ComputeOpponent(LineKey canonical) {
        const int base = std::clamp(Own(CanonicalKey(BaseKey(canonical))), 0, kByteMax);
        if (auto anchor = FindAnchor(Part::kOpponent, opponentRule_, canonical)) return *anchor;
        // The opponent's stones seen as theirs; the middle empty before the
        // stone and a block after it.
        LineCells before = DecodeKey(canonical);
        for (auto& cell : before) {
            if (cell == kCodeOpponent) {
                cell = kCodeOwn;
            } else if (cell == kCodeOwn) {
                cell = kCodeEmpty;
            }
        }
        LineCells after = before;
        after[kLineMiddle] = kCodeOffBoard;
        return base + LineWorth(before, opponent_, true) - LineWorth(after, opponent_);
    }

    ThreatView own_;
    ThreatView opponent_;
    ThreatView free_;
    bool ownRule_;
    bool opponentRule_;
    std::vector<int> ownMemo_;
    std::vector<int> opponentMemo_;
};

// Every byte of `table`: own part + opponent part - base, limited to a byte,
// where a spoilt own part (read as 0) enters with its lower value.
void FillTable(ScoreParts& parts, std::uint8_t* table) {
    for (LineKey key = 0; key < kTableSize; ++key) {
        const int ownRaw = parts.Own(CanonicalKey(OwnPartKey(key)));
        const int own = ownRaw == kSpoiltOwnPart ? ownRaw : std::clamp(ownRaw, 0, kByteMax);
        const int base = std::clamp(parts.Own(CanonicalKey(BaseKey(key))), 0, kByteMax);
        const int opponent = parts.Opponent(CanonicalKey(OpponentPartKey(key)));
        const int sum = own + opponent - base;
        table[key] = static_cast<std::uint8_t>(std::clamp(sum, 0, kByteMax));
    }
}

}  // namespace

void GenerateScoreTables(const std::uint8_t* dict4, const std::uint8_t* dict5, std::uint8_t* dict1,
                         std::uint8_t* dict2, std::uint8_t* dict3) {
    ScoreParts ruleOwn(dict4, dict5, true, false);
    FillTable(ruleOwn, dict1);
    ScoreParts ruleOpponent(dict4, dict5, false, true);
    FillTable(ruleOpponent, dict2);
    ScoreParts free(dict4, dict5, false, false);
    FillTable(free, dict3);
}

}  // namespace quintara
