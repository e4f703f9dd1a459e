// The node procedure: the liveness test, killers, the node's entry checks and
// tactical positions that the strongest level must solve.
#include <set>

#include "search_fixture.h"

namespace quintara {
namespace {

struct LiveCase {
    const char* name;
    Colour colour;
    std::vector<const char*> black;
    std::vector<const char*> white;
    const char* cell;
    bool live;
};

TEST_F(SearchTest, IsLiveOpenFourPointCases) {
    // Row 8 holds the three H8 I8 J8 (of the colour tested) unless said otherwise;
    // the cell tested is K8.
    const LiveCase cases[] = {
        {"open three to open four", Colour::Black, {"H8", "I8", "J8"}, {}, "K8", true},
        {"open four and one three", Colour::Black, {"H8", "I8", "J8", "K9", "K10"}, {}, "K8", true},
        {"two open fours", Colour::Black, {"H8", "I8", "J8", "K9", "K10", "K11"}, {}, "K8", false},
        {"Black under the rule: open four and a plain four is a double four",
         Colour::Black,
         {"H8", "I8", "J8", "K9", "K10", "K11"},
         {"K12"},
         "K8",
         false},
        {"White: open four and a plain four (0x80 counts as neither)",
         Colour::White,
         {"K12"},
         {"H8", "I8", "J8", "K9", "K10", "K11"},
         "K8",
         true},
        {"open four and two threes",
         Colour::Black,
         {"H8", "I8", "J8", "K9", "K10", "L9", "M10"},
         {},
         "K8",
         false},
        // Column H: H8 makes an open four. Row 8's F8 . H8 I8 is a false three:
        // its one way, G8, makes two more threes (G8 G9 G10 and G8 H7 I6). The
        // anti-diagonal H8 I9 J10 is real, so only one three counts.
        {"open four and two threes, one of them false",
         Colour::Black,
         {"G10", "J10", "G9", "I9", "F8", "I8", "H7", "I6", "H6", "H5"},
         {},
         "H8",
         true},
        {"a closed four is no open four", Colour::Black, {"H8", "I8", "J8"}, {"G8"}, "K8", false},
        {"five", Colour::Black, {"G8", "H8", "I8", "J8"}, {}, "K8", false},
        {"overline under the rule", Colour::Black, {"G8", "H8", "I8", "J8", "L8"}, {}, "K8", false},
        {"White: open three to open four", Colour::White, {}, {"H8", "I8", "J8"}, "K8", true},
        {"White: six is a five", Colour::White, {}, {"G8", "H8", "I8", "J8", "L8"}, "K8", false},
        {"White: closed four", Colour::White, {"G8"}, {"H8", "I8", "J8"}, "K8", false},
    };
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.ResetPosition();
        engine.SelectRuleTables(1);
        for (const char* s : c.black) engine.SearchCell(Cell(s)) = kBlackStone;
        for (const char* s : c.white) engine.SearchCell(Cell(s)) = kWhiteStone;
        EXPECT_EQ(classic.IsLiveOpenFourPoint(c.colour, Cell(c.cell)), c.live);
    }
    engine.ResetPosition();
}

TEST_F(SearchTest, KillerSlotsUpdateInOrder) {
    struct Step {
        CellIndex cell;
        CellIndex first;
        CellIndex second;
    };
    const CellIndex a = Cell("A1"), b = Cell("B2"), c = Cell("C3");
    const Step steps[] = {
        {a, 0, a},  // new: second slot
        {a, a, 0},  // again: promoted, the former first (empty) goes second
        {b, a, b},  // new: second slot
        {c, a, c},  // new: replaces the second, the first stays
        {a, a, c},  // already first: nothing changes
        {c, c, a},  // second again: the slots swap
    };
    constexpr int kDistance = 5;
    for (auto& slots : search.killerSlots) slots[0] = slots[1] = 0;
    for (const Step& s : steps) {
        classic.RecordKiller(kDistance, s.cell);
        EXPECT_EQ(search.killerSlots[kDistance][0], s.first) << Name(s.cell);
        EXPECT_EQ(search.killerSlots[kDistance][1], s.second) << Name(s.cell);
    }
    EXPECT_EQ(search.killerSlots[kDistance - 1][0], 0) << "other distances untouched";
}

TEST_F(SearchTest, NodeEntryChecks) {
    Play(true, "H8 I9 G9");
    const int evaluation = engine.evaluation;
    search.nodeCount = 0;

    // Stopped: returns 0, counts nothing.
    search.stopRequest = 1;
    search.searchPly = 0;
    EXPECT_EQ(classic.SearchNode<Colour::White>(-kScoreBound, kScoreBound), 0);
    EXPECT_EQ(search.nodeCount, 0);
    search.stopRequest = 0;

    // Beyond the horizon: the static score from the mover's side, the line ended.
    engine.horizon = 2;
    search.searchPly = 3;
    search.pvTable[3][0] = Cell("A1");
    EXPECT_EQ(classic.SearchNode<Colour::White>(-kScoreBound, kScoreBound), -evaluation);
    EXPECT_EQ(classic.SearchNode<Colour::Black>(-kScoreBound, kScoreBound), evaluation);
    EXPECT_EQ(search.pvTable[3][0], 0);
    EXPECT_EQ(search.nodeCount, 2);

    // The distance bound holds whatever the horizon says.
    engine.horizon = 1000;
    search.searchPly = kLastSearchDistance;
    EXPECT_EQ(classic.SearchNode<Colour::White>(-kScoreBound, kScoreBound), -evaluation);

    // No win from here can beat an alpha this high.
    engine.horizon = 5;
    search.searchPly = 1;
    const int best = WinScore(engine.ply);
    EXPECT_EQ(classic.SearchNode<Colour::White>(best, kScoreBound), best);
    EXPECT_EQ(engine.ply, 3);
    search.searchPly = 0;
}

struct TacticCase {
    const char* name;
    bool ruleOn;
    const char* moves;
    std::set<std::string> answers;  // empty: any move that is not forbidden
    const char* forbiddenCell;      // a cell the answer must not be, or null
    int score;                      // the exact score expected, or 0 for any
};

TEST_F(SearchTest, StrongestLevelSolvesTactics) {
    const TacticCase cases[] = {
        // Column C: C3 C4 C5 closed by C2; row 6: E6 F6. C6 is a four and a three:
        // White must take C7, then D6 is an open four.
        {"win by a four and then an open four",
         false,
         "C3 C2 C4 O15 C5 A15 E6 O1 F6 M14",
         {"C6"},
         nullptr,
         WinScore(13)},
        {"block the opponent's four before using an open three",
         true,
         "H8 B2 I8 C2 J8 D2 A2 E2",
         {"F2"},
         nullptr,
         0},
        {"answer an open three at one of its ends",
         true,
         "H8 E12 L4 F12 C3 G12",
         {"D12", "H12"},
         nullptr,
         0},
        // Row 8: E8 F8 G8 closed by D8; column H: H5 H6 H7 closed by H4. H8 makes
        // two fours: a win without the rule, a forbidden double four with it. The
        // five left after White's block is seen before it is made, with 14 stones.
        {"double four wins without the rule",
         false,
         "E8 D8 F8 H4 G8 A15 H5 O15 H6 O1 H7 A1",
         {"H8"},
         nullptr,
         WinScore(14)},
        // H10 makes a four (E7 F8 G9 H10), the three F10 G10 H10 and the split
        // three H10 . H8 H7, whose one way H9 would add the threes G9 H9 I9 and
        // G10 H9 I8: a false three, so H10 is a four-three. White must block
        // at I11, and the row's open four wins with 23 stones.
        {"a four-three beside a false three wins at once",
         true,
         "H8 G7 I9 G6 F10 I7 G10 E8 I8 E9 I5 C7 H7 B7 E7 F5 F8 C5 G9 D6",
         {"H10"},
         nullptr,
         WinScore(23)},
        {"double four is never played under the rule",
         true,
         "E8 D8 F8 H4 G8 A15 H5 O15 H6 O1 H7 A1",
         {},
         "H8",
         0},
    };
    for (const TacticCase& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.ruleOn, c.moves);
        const PositionSnapshot before = Snapshot();
        const CellIndex cell =
            classic.Think(LevelDepth(kLevelCount - 1), LevelStyle(kLevelCount - 1));
        ExpectSamePosition(before, Snapshot());
        ASSERT_TRUE(IsBoardCell(cell) && engine.IsCellEmpty(cell)) << Name(cell);
        if (!c.answers.empty()) {
            EXPECT_TRUE(c.answers.contains(Name(cell))) << Name(cell);
        }
        if (c.forbiddenCell != nullptr) {
            EXPECT_NE(Name(cell), c.forbiddenCell);
        }
        if (c.score != 0) {
            EXPECT_EQ(search.lastScore, c.score);
        }
        if (engine.ply % 2 == 0) {
            EXPECT_FALSE(IsForbiddenVerdict(engine.MakeMove(cell)))
                << "Black played " << Name(cell);
        }
    }
}

}  // namespace
}  // namespace quintara
