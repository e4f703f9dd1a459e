// The strong position: line classes from the generated tables, their
// combination into categories, make/unmake, path independence and the foul
// screen against the exact judge.
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "board_fixture.h"
#include "strong/eval_terms.h"
#include "strong/foul.h"

namespace quintara::strong {
namespace {

// The key of an eleven-symbol line picture around the middle cell ('.' empty,
// '#' off-board, 'X' a stone of `colour`, 'O' one of the other colour), read
// with the board's codes.
LineKey KeyOf(std::string_view picture, Colour colour) {
    EXPECT_EQ(picture.size(), 11u);
    LineKey key = 0;
    for (int i = 0; i < 11; ++i) {
        // The key has no field for the middle cell, so whatever the picture shows at index 5 is
        // ignored. The pictures below put an X there because the class read from the table is the
        // one a stone on that cell would have.
        if (i == 5) continue;
        std::uint32_t code = kCodeEmpty;
        if (picture[i] == '#') code = kCodeOffBoard;
        const bool own = picture[i] == 'X';
        if (own || picture[i] == 'O') {
            // Black stones get kCodeOwn whichever colour is asked about: for Black that is the X,
            // for White the O, where own and the colour test are both false. The key is thus
            // written from Black's side, and the caller picks the colour afterwards from the table
            // entry.
            code = (own == (colour == Colour::Black)) ? kCodeOwn : kCodeOpponent;
        }
        // The offsets run from -5 to -1 and from 1 to 5. Each cell is or-ed once into a key that
        // starts at zero, so the fields need no masking.
        key |= code << KeyFieldShift(i - 5);
    }
    return key;
}

// One line picture, with the class that a stone of the given colour on its middle cell must have
// under the given rule.
struct LineCase {
    const char* name;
    Rule rule;
    Colour colour;
    const char* line;
    LineClass expected;
};

TEST(StrongLineTables, ClassifyLines) {
    constexpr Colour B = Colour::Black;
    constexpr Colour W = Colour::White;
    // The last rows turn on exact fives. In .....XXXX.X the stones hold cells 5 to 8 and 10:
    // filling 4 makes five, filling 9 joins 5 to 10 into six, so only free-style has two winning
    // ends. In ...X.XXX.X. both 4 and 8 complete a five, which is two fours for Renju Black and is
    // tabled with the overline. In X.XX.X..... filling 4 gives a four that wins at 6 but makes six
    // at 1, so the three is blocked.
    const LineCase cases[] = {
        {"empty line", Rule::kRenju, B, ".....X.....", kLineOne},
        {"no room for five", Rule::kFreeStyle, W, "#...OX#####", kLineNone},
        {"single stone at the wall", Rule::kFreeStyle, B, "####.X.#...", kLineNone},
        {"blocked one", Rule::kFreeStyle, B, "....#X.....", kLineBlockedOne},
        {"blocked two", Rule::kFreeStyle, B, "....#XX....", kLineBlockedTwo},
        {"open two", Rule::kFreeStyle, B, "....XX.....", kLineTwoStrong},
        {"split two", Rule::kFreeStyle, W, "..X..X.....", kLineTwo},
        {"blocked three", Rule::kRenju, B, "...OXXX....", kLineBlockedThree},
        {"split three", Rule::kRenju, B, "...X.XX....", kLineThree},
        {"open three", Rule::kRenju, W, "....XXX....", kLineThreeStrong},
        {"four", Rule::kRenju, B, "...OXXXX...", kLineFour},
        {"open four", Rule::kStandard, W, "....XXXX...", kLineOpenFour},
        {"five", Rule::kRenju, B, "..XXXXX....", kLineFive},
        {"six is five for White under Renju", Rule::kRenju, W, ".XXXXXX....", kLineFive},
        {"six is an overline for Black under Renju", Rule::kRenju, B, ".XXXXXX....", kLineOverline},
        {"six wins nothing under the standard rule", Rule::kStandard, W, ".XXXXXX....",
         kLineOverline},
        {"six is five in free-style", Rule::kFreeStyle, B, ".XXXXXX....", kLineFive},
        {"a four whose other end makes six (Renju Black)", Rule::kRenju, B, ".....XXXX.X",
         kLineFour},
        {"a four whose other end makes six (standard)", Rule::kStandard, W, ".....XXXX.X",
         kLineFour},
        {"the same in free-style is an open four", Rule::kFreeStyle, B, ".....XXXX.X",
         kLineOpenFour},
        {"two fours in one line: a foul for Renju Black", Rule::kRenju, B, "...X.XXX.X.",
         kLineOverline},
        {"two fours in one line: an open four in standard", Rule::kStandard, B, "...X.XXX.X.",
         kLineOpenFour},
        {"a three that only makes six is blocked (Renju Black)", Rule::kRenju, B, "X.XX.X.....",
         kLineBlockedThree},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One table entry holds the classes of both colours for the same key, so the key is built
        // once and the colour only decides which half is unpacked.
        const std::uint8_t entry = TablesFor(c.rule).line[KeyOf(c.line, c.colour)];
        const LineClass got = c.colour == Colour::Black ? BlackClass(entry) : WhiteClass(entry);
        EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.expected));
    }
}

// The classes of the four lines through a cell, with the category they give under each of the two
// combinations: the free one and the one for Black under Renju.
struct CombineCase {
    const char* name;
    LineClass lines[4];
    CellCategory free;
    CellCategory renjuBlack;
};

TEST(StrongLineTables, CombineClassesIntoCategories) {
    // The two columns part only where Renju restricts Black. Two fours or an overline are fouls
    // outright, while two threes give only kCategoryMaybeFoul, because a three seen in the line
    // may not be a real one. In the free column an overline counts for nothing, so the overline
    // beside a two leaves kCategoryTwo. A five outranks everything in both columns, even an
    // overline and two fours.
    const CombineCase cases[] = {
        {"nothing", {kLineNone, kLineNone, kLineNone, kLineNone}, kCategoryNone, kCategoryNone},
        {"ones", {kLineOne, kLineBlockedTwo, kLineNone, kLineNone}, kCategoryOne, kCategoryOne},
        {"two twos",
         {kLineTwo, kLineTwoStrong, kLineOne, kLineNone},
         kCategoryTwoTwo,
         kCategoryTwoTwo},
        {"three and a two",
         {kLineThree, kLineTwo, kLineNone, kLineNone},
         kCategoryThreePlus,
         kCategoryThreePlus},
        {"double three",
         {kLineThree, kLineThreeStrong, kLineNone, kLineNone},
         kCategoryDoubleThree,
         kCategoryMaybeFoul},
        {"four and a two",
         {kLineFour, kLineTwo, kLineNone, kLineNone},
         kCategoryFourPlus,
         kCategoryFourPlus},
        {"four-three",
         {kLineFour, kLineThree, kLineOne, kLineNone},
         kCategoryFourThree,
         kCategoryFourThree},
        {"double four",
         {kLineFour, kLineFour, kLineNone, kLineNone},
         kCategoryDoubleFour,
         kCategoryFoul},
        {"open four and a four",
         {kLineOpenFour, kLineFour, kLineNone, kLineNone},
         kCategoryOpenFour,
         kCategoryFoul},
        {"open four and a three",
         {kLineOpenFour, kLineThree, kLineNone, kLineNone},
         kCategoryOpenFour,
         kCategoryOpenFour},
        {"four and two threes",
         {kLineFour, kLineThree, kLineThree, kLineNone},
         kCategoryFourThree,
         kCategoryMaybeFoul},
        {"overline", {kLineOverline, kLineTwo, kLineNone, kLineNone}, kCategoryTwo, kCategoryFoul},
        {"five with an overline and a double four",
         {kLineFive, kLineOverline, kLineFour, kLineFour},
         kCategoryFive,
         kCategoryFive},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(CombineClasses(kCombineFree, c.lines)), c.free);
        EXPECT_EQ(static_cast<int>(CombineClasses(kCombineRenjuBlack, c.lines)), c.renjuBlack);
    }
}

// Everything a position shows, for comparing two of them.
struct Snapshot {
    // Flat list filled in a fixed order, so equal positions give equal lists. Its length depends
    // on how many cells are empty, and a difference in length also makes two snapshots unequal.
    std::vector<int> values;

    explicit Snapshot(const Position& p) {
        // The hash is stored as two halves because the list holds ints; a single cast would drop
        // the upper 32 bits and let a difference there pass. The row and column bounds are
        // included because they must shrink again when an outlying stone is taken back.
        values = {p.StoneCount(),
                  static_cast<int>(p.SideToMove()),
                  p.Evaluate(),
                  static_cast<int>(p.Hash()),
                  static_cast<int>(p.Hash() >> 32),
                  p.MinRow(),
                  p.MaxRow(),
                  p.MinColumn(),
                  p.MaxColumn()};
        // These totals are recorded as well as the cells they summarise, so a counter that drifts
        // shows up even when each cell reads correctly.
        for (int colour = 0; colour < kColours; ++colour) {
            const auto side = static_cast<Colour>(colour);
            for (int k = 0; k < kCategoryCount; ++k) {
                values.push_back(p.CountOf(side, static_cast<CellCategory>(k)));
            }
            values.push_back(p.TotalWorth(side, kToMove));
            values.push_back(p.TotalWorth(side, kWaiting));
        }
        for (CellIndex c = kLowestWindowCell; c <= kHighestWindowCell; ++c) {
            values.push_back(p.At(c));
            // For an occupied cell only its content is compared. Keys, line classes, categories
            // and worths are compared for empty cells alone, so these tests demand nothing of
            // their values under a stone.
            if (!p.IsEmpty(c)) continue;
            values.push_back(p.Nearby(c));
            for (int d = 0; d < 4; ++d) {
                values.push_back(static_cast<int>(p.Key(c, d)));
                values.push_back(p.Line(Colour::Black, c, d));
                values.push_back(p.Line(Colour::White, c, d));
            }
            for (Colour side : {Colour::Black, Colour::White}) {
                values.push_back(p.Category(side, c));
                values.push_back(p.Worth(side, c, kToMove));
                values.push_back(p.Worth(side, c, kWaiting));
            }
        }
    }
    bool operator==(const Snapshot&) const = default;
};

// Walks through random games and, at each position before a game move, makes two extra stones and
// takes them back. The whole snapshot must then match, not just the board.
TEST(StrongPosition, MakeAndUnmakeRestoreEverything) {
    for (int r = 0; r < kRuleCount; ++r) {
        const auto rule = static_cast<Rule>(r);
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            const std::vector<CellIndex> game = RandomGame(rule, 60, seed * 7 + r);
            Position position(rule);
            std::mt19937 random(seed);
            for (CellIndex move : game) {
                // Taken before the trial stones. The game's own move is made only after the
                // comparison, so each round starts from a position that has already been through
                // Make and Unmake in earlier rounds.
                const Snapshot before(position);
                // Two stones on random empty cells, then both taken back.
                std::vector<CellIndex> tried;
                // Two stones rather than one, so that the second is made and undone on top of the
                // state left by the first, including when the two lie close together.
                for (int n = 0; n < 2; ++n) {
                    CellIndex c;
                    do {
                        // The draw is repeated until the cell is empty, and the second draw
                        // already sees the first stone. Nothing here asks whether the move is
                        // legal, so a trial stone may be a foul or complete a five, and must be
                        // undone just as exactly.
                        c = kFirstCell + static_cast<int>(random() % (kLastCell - kFirstCell + 1));
                    } while (!position.IsEmpty(c));
                    position.Make(c);
                    tried.push_back(c);
                }
                // Unmake takes no cell: it takes back the latest stone, so the two calls undo the
                // trial stones in reverse order.
                position.Unmake();
                position.Unmake();
                // An assertion, not an expectation: after a mismatch the position is no longer the
                // game's, and later comparisons would mean nothing.
                ASSERT_TRUE(Snapshot(position) == before)
                    << "rule " << r << " seed " << seed << " after " << Name(tried[0]) << ' '
                    << Name(tried[1]);
                position.Make(move);
            }
        }
    }
}

TEST(StrongPosition, SameStonesReadTheSameWhateverTheOrder) {
    for (int r = 0; r < kRuleCount; ++r) {
        const auto rule = static_cast<Rule>(r);
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // Games of 35 to 60 stones, as seed runs from 1 to 6.
            const std::vector<CellIndex> game = RandomGame(rule, 30 + 5 * seed, seed + 100 * r);
            Position inOrder(rule);
            for (CellIndex c : game) inOrder.Make(c);

            // The same stones, White's first, each colour in a shuffled order.
            std::vector<CellIndex> black, white;
            // Black moves first, so even indices are Black's: a game of 35 moves gives 18 black
            // stones and 17 white.
            for (std::size_t i = 0; i < game.size(); ++i)
                (i % 2 ? white : black).push_back(game[i]);
            std::mt19937 random(seed);
            std::shuffle(black.begin(), black.end(), random);
            std::shuffle(white.begin(), white.end(), random);
            Position shuffled(rule);
            // Place is told the colour, where Make plays for the side to move. That is what allows
            // all of White's stones to go down before any of Black's.
            for (CellIndex c : white) shuffled.Place(c, Colour::White);
            for (CellIndex c : black) shuffled.Place(c, Colour::Black);
            // The side to move can't follow from this order of placing, so it is copied from the
            // played game; the snapshot compares it.
            shuffled.SetSideToMove(inOrder.SideToMove());

            // The snapshot covers the evaluation and the hash too, but it can only report unequal.
            // These separate checks print the two values when they differ.
            EXPECT_EQ(shuffled.Evaluate(), inOrder.Evaluate()) << "rule " << r << " seed " << seed;
            EXPECT_EQ(shuffled.Hash(), inOrder.Hash());
            EXPECT_TRUE(Snapshot(shuffled) == Snapshot(inOrder))
                << "rule " << r << " seed " << seed;
        }
    }
}

// The evaluation that make and unmake keep up to date is the sum of the
// table's entries times the terms counted afresh from the board, for any
// table: one of random worths and threat corrections, in every rule.
TEST(StrongPosition, EvaluationIsTheSumOfItsTerms) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> worth(-300, 300);
    // Declared outside the loops so that it outlives the positions that are given its raw pointer
    // below.
    auto table = std::make_unique<EvalTable>();
    // Random entries make it unlikely that two terms weigh the same, so a count booked under the
    // wrong entry changes the sum instead of going unnoticed.
    for (int entry = 0; entry < kEvalEntries; ++entry) {
        EvalEntry(*table, entry) = static_cast<std::int16_t>(worth(random));
    }
    for (int r = 0; r < kRuleCount; ++r) {
        const auto rule = static_cast<Rule>(r);
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            const std::vector<CellIndex> game = RandomGame(rule, 50, seed + 10 * r);
            Position position(rule);
            // The table goes in while the board is still empty, so every stone of the game is
            // evaluated with it.
            position.Reset(rule, table.get());
            for (CellIndex move : game) {
                long sum = 0;
                // Each term names a table entry and how often it occurs: an entry worth -120 that
                // occurs 3 times adds -360. The sum is kept in a long and left unclamped until the
                // comparison.
                ForEachEvalTerm(position, [&](int entry, int count) {
                    sum += static_cast<long>(EvalEntry(*table, entry)) * count;
                });
                // Evaluate keeps within plus or minus kEvalLimit, so the fresh sum is clamped the
                // same way first. The check comes before the move, which makes the empty board the
                // first position compared.
                ASSERT_EQ(position.Evaluate(), std::clamp<long>(sum, -kEvalLimit, kEvalLimit))
                    << "rule " << r << " seed " << seed << " stones " << position.StoneCount();
                position.Make(move);
            }
        }
    }
}

// The category read from the tables is a screen with three answers: kCategoryFoul must be a foul,
// kCategoryMaybeFoul leaves it open, and any other category must not be one. IsFoul has to settle
// the open cases and agree with IsForbiddenForBlack on each cell tried.
TEST(StrongPosition, FoulScreenAgreesWithTheJudge) {
    int fouls = 0;
    int judged = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        // Lengths run from 40 stones at seed 40 to 79 at seed 39.
        const std::vector<CellIndex> game = RandomGame(Rule::kRenju, 40 + seed % 40, seed);
        Position position(Rule::kRenju);
        for (CellIndex c : game) position.Make(c);
        for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
            // Occupied cells can't be played, and a cell with nothing nearby has no stones to form
            // a foul with.
            if (!position.IsEmpty(c) || position.Nearby(c) == 0) continue;
            // The question is put for Black even when White is to move, as after the 41 stones of
            // seed 1.
            const bool foul = IsForbiddenForBlack(position.Board(), c);
            const CellCategory category = position.Category(Colour::Black, c);
            if (category == kCategoryFoul) {
                EXPECT_TRUE(foul) << "seed " << seed << ' ' << Name(c);
            } else if (category == kCategoryMaybeFoul) {
                // Neither outcome is wrong here, so the case is only counted; the IsFoul check
                // below still compares it with the judge.
                ++judged;
            } else {
                EXPECT_FALSE(foul) << "seed " << seed << ' ' << Name(c);
            }
            EXPECT_EQ(position.IsFoul(c), foul) << "seed " << seed << ' ' << Name(c);
            fouls += foul;
        }
    }
    // Without these minimums the test could pass on games that hardly contain a foul or an
    // undecided point.
    EXPECT_GT(fouls, 20);
    EXPECT_GT(judged, 5);
}

struct FoulCase {
    const char* name;
    Board board;  // the point judged is marked
    bool foul;
};

TEST(StrongPosition, FoulsOnBoards) {
    // The boards show ranks 12 down to 6 of columns A..O; the rows above and
    // below are empty.
    const char* const empty = "...............";
    const auto board = [&](std::string_view r12, std::string_view r11, std::string_view r10,
                           std::string_view r9, std::string_view r8, std::string_view r7) {
        // Three empty rows for ranks 15 to 13, the six given ranks 12 to 7, and six empty rows
        // make the fifteen.
        return Board{empty, empty, empty, r12,   r11,   r10,   r9,   r8,
                     r7,    empty, empty, empty, empty, empty, empty};
    };
    // The star is on H8 except in the overline case, where G8 joins D8 to I8 into six. The same
    // kind of six on E8 to J8 is no foul when H8 to H12 becomes exactly five, since the five wins.
    // In the last case White's I8 blocks the row E8 G8 H8, leaving the column H8 H9 H10 as the
    // only three.
    const FoulCase cases[] = {
        {"double three",
         board(empty, empty, ".......x.......", ".......x.......", ".....xx*.......", empty), true},
        {"double four",
         board(empty, ".......x.......", ".......x.......", ".......x.......", "....xxx*.......",
               empty),
         true},
        {"overline", board(empty, empty, empty, empty, "...xxx*xx......", empty), true},
        {"five and an overline win",
         board(".......x.......", ".......x.......", ".......x.......", ".......x.......",
               "....xxx*xx.....", empty),
         false},
        {"four-three",
         board(empty, ".......o.......", ".......x.......", ".......x.......", ".....xx*.......",
               empty),
         false},
        {"a three that White blocks is no three",
         board(empty, ".......o.......", ".......x.......", ".......x.......", ".....xx*.......",
               empty),
         false},
        {"a double three around White's stone",
         board(empty, empty, ".......x.......", ".......x.......", "....x.x*o......", empty),
         false},
    };
    for (const FoulCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A marked cell of 0 means that the board has no star, and the checks below would then ask
        // about no real point.
        ASSERT_NE(c.board.marked, 0);
        Position position(Rule::kRenju);
        SetUpBoard(position, Rule::kRenju, c.board, Colour::Black);
        EXPECT_EQ(IsForbiddenForBlack(position.Board(), c.board.marked), c.foul);
        EXPECT_EQ(position.IsFoul(c.board.marked), c.foul);
        // No rule but Renju knows fouls.
        SetUpBoard(position, Rule::kFreeStyle, c.board, Colour::Black);
        EXPECT_FALSE(position.IsFoul(c.board.marked));
    }
}

TEST(StrongPosition, FalseThreeThroughADoubleThreePointIsNoThree) {
    // The three E10 G10 H10 can become a straight four only at F10, which is a
    // double three once H10 stands: H10 makes one real three and is legal.
    Position position(Rule::kRenju);
    // The moves alternate from Black, so the 22 of them leave Black to move.
    PlayMoves(position, Rule::kRenju,
              {"H8", "H9",  "J9",  "J8", "I9", "I8",  "G10", "J10", "G8",  "K9",  "G9",
               "G7", "H11", "G12", "F9", "E8", "E10", "H7",  "I11", "I12", "F11", "G11"});
    // The tables see two threes through H10, the row E10 G10 H10 and the diagonal G9 H10 I11, so
    // the screen alone can't decide.
    EXPECT_EQ(position.Category(Colour::Black, Cell("H10")), kCategoryMaybeFoul);
    EXPECT_FALSE(position.IsFoul(Cell("H10")));
    position.Make(Cell("H10"));
    // A far-off move for White, which gives Black the turn again without touching the threes.
    position.Make(Cell("A1"));
    // Confirms the reason for the verdict on H10: with that stone down, F10 makes threes in the
    // column F9 F10 F11 and on the diagonal F10 G9 H8.
    EXPECT_TRUE(position.IsFoul(Cell("F10")));
}

}  // namespace
}  // namespace quintara::strong
