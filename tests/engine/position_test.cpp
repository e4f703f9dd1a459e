#include "engine/position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/resource.h"
#include "engine/tables.h"

namespace quintara {
namespace {

// The position every test of this file works on.
EngineState engine{};

class PositionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadTables(ProgramResources())); }

    void StartGame(int rule) {
        engine.InitEngine();
        engine.ResetPosition();
        engine.SelectRuleTables(rule);
    }

    // Makes the stones through the game-side make; returns the last verdict.
    static int Play(const std::vector<CellIndex>& cells) {
        int verdict = 0;
        for (const CellIndex c : cells) verdict = engine.MakeMove(c);
        return verdict;
    }

    // Alternates the two colours' stones: Black's i-th, then White's i-th.
    static std::vector<CellIndex> Interleave(const std::vector<CellIndex>& black,
                                             const std::vector<CellIndex>& white) {
        std::vector<CellIndex> moves;
        for (std::size_t i = 0; i < black.size() || i < white.size(); ++i) {
            if (i < black.size()) moves.push_back(black[i]);
            if (i < white.size()) moves.push_back(white[i]);
        }
        return moves;
    }

    static std::vector<CellIndex> ListOf(Colour colour, ListKind kind) {
        const ThreatList& list =
            (colour == Colour::Black ? engine.blackLists : engine.whiteLists)[kind];
        return {list.cells, list.cells + list.end};
    }
};

using Cells = std::vector<CellIndex>;

TEST_F(PositionTest, FirstStoneListsItsNeighboursInLineOrder) {
    StartGame(1);
    EXPECT_EQ(engine.MakeMove(kCentreCell), 0);
    EXPECT_EQ(engine.evaluation, 48);
    EXPECT_EQ(
        ListOf(Colour::Black, kNeighbourList),
        (Cells{391, 423, 327, 295, 360, 361, 358, 357, 392, 425, 326, 293, 390, 421, 328, 297}));
    for (const ListKind k : {kThreePointList, kFourPointList, kOpenFourPointList, kFivePointList}) {
        EXPECT_TRUE(ListOf(Colour::Black, k).empty()) << k;
    }
    EXPECT_EQ(engine.ply, 1);
    EXPECT_EQ(engine.stoneCount, 1);

    EXPECT_EQ(engine.MakeMove(360), 0);
    EXPECT_EQ(engine.evaluation, 2);
    EXPECT_EQ(ListOf(Colour::White, kNeighbourList),
              (Cells{392, 424, 328, 296, 361, 362, 358, 393, 426, 327, 294, 391, 422, 329, 298}));
}

TEST_F(PositionTest, OpenThreeListsItsFourAndOpenFourPoints) {
    StartGame(1);
    EXPECT_EQ(Play(Interleave({359, 360, 361}, {576, 512})), kMadeThree);
    EXPECT_EQ(ListOf(Colour::Black, kThreePointList), (Cells{361, 362, 358, 357}));
    EXPECT_EQ(ListOf(Colour::Black, kFourPointList), (Cells{363, 357}));
    EXPECT_EQ(ListOf(Colour::Black, kOpenFourPointList), (Cells{362, 358}));

    const int horizon = engine.horizon;
    const int limit = engine.fullWidthLimit;
    EXPECT_EQ(Play({448, 362}), kMadeOpenFour);
    EXPECT_EQ(ListOf(Colour::Black, kFivePointList), (Cells{363, 358}));
    EXPECT_EQ(engine.horizon, horizon + 1);
    EXPECT_EQ(engine.fullWidthLimit, limit + 1);
}

TEST_F(PositionTest, BlockedFourHasOneFivePoint) {
    StartGame(1);
    EXPECT_EQ(Play(Interleave({359, 360, 361, 362}, {358, 512, 448})), kMadeFour);
    EXPECT_EQ(ListOf(Colour::Black, kFivePointList), (Cells{363}));
}

TEST_F(PositionTest, ForbiddenShapesOnlyUnderTheRule) {
    struct Case {
        const char* name;
        Cells black, white;  // the last Black stone is the one judged
        int rule;
        int expected;
    };
    const Case cases[] = {
        {"double three, rule on",
         {358, 360, 327, 391, 359},
         {576, 512, 448, 384},
         1,
         kMadeThree | kMadeDoubleThree},
        {"double three, rule off", {358, 360, 327, 391, 359}, {576, 512, 448, 384}, 0, kMadeThree},
        {"overline", {355, 356, 357, 359, 360, 358}, {576, 512, 448, 384, 320}, 1, kMadeOverline},
        {"six is a five without the rule",
         {355, 356, 357, 359, 360, 358},
         {576, 512, 448, 384, 320},
         0,
         kMadeFive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame(c.rule);
        EXPECT_EQ(Play(Interleave(c.black, c.white)), c.expected);
    }
}

TEST_F(PositionTest, OverlineBuildUpVerdicts) {
    // 359 makes a four with 355..357; 360 then makes no four: filling 358 gives six.
    StartGame(1);
    EXPECT_EQ(Play(Interleave({355, 356, 357, 359}, {576, 512, 448})), kMadeFour);
    EXPECT_EQ(Play({384, 360}), 0);
}

TEST_F(PositionTest, WhiteNeverGetsForbiddenShapes) {
    StartGame(1);
    // White builds .XX.XXX. along row 10 and fills the gap: six, a five for White.
    const Cells white = {420, 421, 423, 424, 425, 422};
    const Cells black = {128, 130, 132, 134, 136, 138};
    const int verdict = Play(Interleave(black, white));
    EXPECT_EQ(verdict, kMadeFive);
}

TEST_F(PositionTest, WhiteSixGapIsListedAsFivePoint) {
    // White XX.XXX: the stone ending the three next to the gap lists the gap as a five
    // point, since filling it gives six, a five for White.
    StartGame(1);
    Play(Interleave({128, 130, 132, 134, 136}, {420, 421, 424, 425, 423}));
    const Cells fives = ListOf(Colour::White, kFivePointList);
    EXPECT_NE(std::find(fives.begin(), fives.end(), 422), fives.end());
}

TEST_F(PositionTest, FivesAtTheEdgesAreSeenAlike) {
    struct Case {
        const char* name;
        Cells black;
    };
    // Column A from the top row down, column O from the bottom up, and both diagonals
    // into the corners.
    const Case cases[] = {
        {"vertical ending on the top row", {256, 224, 192, 160, 128}},
        {"vertical ending on the bottom row", {462, 494, 526, 558, 590}},
        {"diagonal into the top-left corner", {260, 227, 194, 161, 128}},
        {"anti-diagonal into the bottom-left corner", {452, 483, 514, 545, 576}},
        {"horizontal ending at the right edge", {586, 587, 588, 589, 590}},
    };
    const Cells white = {359, 361, 363, 365};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame(1);
        EXPECT_EQ(Play(Interleave(c.black, white)), kMadeFive);
    }
}

TEST_F(PositionTest, LineKeyMatchesCellByCellAssembly) {
    StartGame(1);
    std::mt19937 rng(7);
    std::vector<CellIndex> free;
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (IsBoardCell(c)) free.push_back(c);
    }
    std::shuffle(free.begin(), free.end(), rng);
    for (int i = 0; i < 120; ++i) engine.MakeMove(free[i]);

    for (CellIndex s = kFirstCell; s <= kLastCell; ++s) {
        if (!IsBoardCell(s)) continue;
        for (int line = 0; line < kLineCount; ++line) {
            const int d = kLineSteps[line];
            LineKey expected = 0;
            for (int k = -kWindowReach; k <= kWindowReach; ++k) {
                if (k == 0) continue;
                expected |= (engine.SearchCell(s + k * d) & 3u) << KeyFieldShift(k);
            }
            ASSERT_EQ(engine.LineKeyAt<Colour::Black>(s, d), expected) << s << " " << d;
            ASSERT_EQ(engine.LineKeyAt<Colour::White>(s, d), ExchangeColours(expected));
            ASSERT_EQ(engine.StoredLineKey<Colour::Black>(s, line), expected) << s << " " << d;
            ASSERT_EQ(engine.StoredLineKey<Colour::White>(s, line), ExchangeColours(expected));
        }
    }
}

TEST_F(PositionTest, LineTablesHoldBothTableBytesOfEveryKey) {
    struct Pair {
        LinePair pair;
        int score;
        int threat;
    };
    for (const Pair p :
         {Pair{kRuleBlackLines, 1, 4}, Pair{kRuleWhiteLines, 2, 5}, Pair{kFreeLines, 3, 5}}) {
        SCOPED_TRACE(p.pair);
        const LineEntry* lines = LineTable(p.pair);
        const std::uint8_t* score = TableBuffer(p.score);
        const std::uint8_t* threat = TableBuffer(p.threat);
        for (LineKey key = 0; key < kTableSize; ++key) {
            const LineEntry entry = lines[LineIndex(key)];
            if (entry.score != score[key] || entry.threat != threat[key]) {
                FAIL() << "key " << std::hex << key;
            }
        }
    }
    // The keys whose sides end at their first off-board cell take every entry once.
    std::vector<int> taken(kLineEntries, 0);
    for (LineKey key = 0; key < kTableSize; ++key) {
        bool canonical = true;
        for (const int side : {-1, 1}) {
            bool wall = false;
            for (int k = 1; k <= kWindowReach; ++k) {
                const std::uint32_t code = (key >> KeyFieldShift(side * k)) & 3u;
                if (wall && code != kCodeOffBoard) canonical = false;
                wall = wall || code == kCodeOffBoard;
            }
        }
        if (canonical) ++taken[LineIndex(key)];
    }
    EXPECT_EQ(std::count(taken.begin(), taken.end(), 1), static_cast<long>(kLineEntries));
}

// ---------------------------------------------------------------------------
// Randomized soak: random games, and at each position nested makes that are all
// taken back; the whole state must come back exactly, the kept line keys must
// be those of the board, and each stone's verdict and evaluation must be those
// that reading its lines promised before the make.

bool SameStateExceptPly(const EngineState& a, const EngineState& b, int firstFreePly) {
    EngineState x = a;
    EngineState y = b;
    // The records from the current ply on are scratch space.
    for (int p = firstFreePly; p < kBoardCells; ++p) {
        std::memset(&x.plies[p], 0, sizeof(PlyRecord));
        std::memset(&y.plies[p], 0, sizeof(PlyRecord));
    }
    // Entries beyond a list's end are dead; compare only the live part.
    for (int k = 0; k < kListKinds; ++k) {
        for (ThreatList* lists : {x.blackLists, y.blackLists, x.whiteLists, y.whiteLists}) {
            std::fill(lists[k].cells + lists[k].end, lists[k].cells + kCellCount, 0);
        }
    }
    return std::memcmp(&x, &y, sizeof(EngineState)) == 0;
}

// Every list entry has its flag bit, every flag bit has exactly one entry.
void CheckListsAgreeWithFlags() {
    for (const Colour colour : {Colour::Black, Colour::White}) {
        const ThreatList* lists = colour == Colour::Black ? engine.blackLists : engine.whiteLists;
        const CellFlags* flags =
            colour == Colour::Black ? engine.blackCellFlags : engine.whiteCellFlags;
        for (int k = 0; k < kListKinds; ++k) {
            std::vector<int> seen(kCellCount, 0);
            for (int i = 0; i < lists[k].end; ++i) ++seen[lists[k].cells[i]];
            for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
                if (!IsBoardCell(c)) continue;
                const bool bit = (flags[c] & ListBit(k)) != 0;
                ASSERT_EQ(seen[c], bit ? 1 : 0)
                    << "colour " << int(colour) << " list " << k << " cell " << c;
            }
        }
    }
}

// The keys that make and unmake keep are the keys of the search board.
void CheckStoredLineKeys() {
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c)) continue;
        for (int line = 0; line < kLineCount; ++line) {
            ASSERT_EQ(engine.StoredLineKey<Colour::Black>(c, line),
                      engine.LineKeyAt<Colour::Black>(c, kLineSteps[line]))
                << "cell " << c << " line " << line;
        }
    }
}

void Soak(int games, unsigned seed) {
    std::mt19937 rng(seed);
    auto saved = std::make_unique<EngineState>();
    auto nested = std::make_unique<EngineState[]>(6);
    for (int game = 0; game < games; ++game) {
        engine.InitEngine();
        engine.ResetPosition();
        engine.SelectRuleTables(game % 2);
        std::vector<CellIndex> free;
        for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
            if (IsBoardCell(c)) free.push_back(c);
        }
        std::shuffle(free.begin(), free.end(), rng);
        const int length = 20 + static_cast<int>(rng() % 200);
        for (int n = 0; n < length; ++n) {
            // A short nested line of search makes from here, each checked on the way back.
            engine.blackQuietBudget = static_cast<int>(rng() % 3) - 1;
            engine.whiteQuietBudget = static_cast<int>(rng() % 3) - 1;
            const int depth = 1 + static_cast<int>(rng() % 5);
            int made = 0;
            for (; made < depth && n + made < static_cast<int>(free.size()); ++made) {
                nested[made] = engine;
                const std::size_t pick = n + made + rng() % (free.size() - n - made);
                std::swap(free[n + made], free[pick]);
                const CellIndex cell = free[n + made];
                // The search reads a stone's verdict and evaluation from its
                // lines, often without making it.
                const StoneReading reading = (engine.ply & 1) == 0
                                                 ? engine.ReadStone<Colour::Black>(cell)
                                                 : engine.ReadStone<Colour::White>(cell);
                const int evaluation = engine.evaluation;
                ASSERT_EQ(reading.verdict, engine.EngineMake(cell))
                    << "game " << game << " move " << n << " cell " << cell;
                ASSERT_EQ(engine.evaluation, evaluation + reading.evaluationChange);
            }
            CheckListsAgreeWithFlags();
            CheckStoredLineKeys();
            while (made > 0) {
                engine.EngineUnmake();
                --made;
                ASSERT_TRUE(SameStateExceptPly(nested[made], engine, engine.ply))
                    << "game " << game << " move " << n << " depth " << made;
            }
            engine.blackQuietBudget = engine.whiteQuietBudget = 2;  // as MakeMove sets them
            *saved = engine;
            engine.MakeMove(free[n]);
            ASSERT_EQ(engine.stoneCount, engine.ply);
            if (rng() % 4 == 0) {
                engine.UnmakeMove();
                ASSERT_TRUE(SameStateExceptPly(*saved, engine, engine.ply));
                engine.MakeMove(free[n]);
            }
        }
    }
}

TEST_F(PositionTest, MakeUnmakeRestoresEverythingInRandomGames) {
    Soak(12, 1);
}

TEST_F(PositionTest, LongSoak) {
    if (std::getenv("QUINTARA_LONG") == nullptr) GTEST_SKIP() << "set QUINTARA_LONG=1";
    Soak(2000, 2);
}

}  // namespace
}  // namespace quintara
