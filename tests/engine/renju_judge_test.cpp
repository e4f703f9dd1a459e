// The exact Renju judge: board-picture fixtures of the shapes that only the
// whole board decides, and a cross-check against a plain reference judge on
// every empty cell of random and tactical positions.
#include "engine/renju_judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/position.h"
#include "engine/resource.h"
#include "engine/tables.h"
#include "renju_reference.h"

namespace quintara {
namespace {

// The position every test of this file works on.
EngineState engine{};

using reference::Grid;
using reference::Point;

CellIndex CellOf(Point p) {
    return kFirstCell + p.row * kRowStride + p.col;
}

Grid EmptyGrid() {
    Grid g;
    for (auto& row : g) row.fill(reference::kNone);
    return g;
}

std::string Picture(const Grid& g, Point marked) {
    std::string text;
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            text += r == marked.row && c == marked.col ? '*' : g[r][c];
        }
        text += '\n';
    }
    return text;
}

// A board picture: X Black, O White, . empty, * the empty point judged. A
// picture smaller than the board is centred on it.
struct Drawn {
    Grid grid = EmptyGrid();
    Point tested{-1, -1};
};

Drawn Draw(const std::vector<std::string>& picture) {
    Drawn d;
    const int top = (kBoardSize - static_cast<int>(picture.size())) / 2;
    const int left = (kBoardSize - static_cast<int>(picture[0].size())) / 2;
    for (int r = 0; r < static_cast<int>(picture.size()); ++r) {
        for (int c = 0; c < static_cast<int>(picture[r].size()); ++c) {
            const char ch = picture[r][c];
            if (ch == '*') {
                d.tested = {top + r, left + c};
            } else {
                d.grid[top + r][left + c] = ch;
            }
        }
    }
    return d;
}

// A padded board in the search board's layout, apart from the engine's own.
struct PaddedBoard {
    std::array<CellByte, kSearchBoardCells> bytes;

    explicit PaddedBoard(const Grid& g) {
        bytes.fill(kOffBoard);
        for (int r = 0; r < kBoardSize; ++r) {
            for (int c = 0; c < kBoardSize; ++c) {
                const char ch = g[r][c];
                cells()[CellOf({r, c})] = ch == reference::kBlack   ? kBlackStone
                                          : ch == reference::kWhite ? kWhiteStone
                                                                    : kEmpty;
            }
        }
    }
    CellByte* cells() { return bytes.data() + kSearchBoardOffset; }
};

// Puts the grid's stones into the engine under the rule given, each by a make
// of its own colour.
void SetUpEngine(const Grid& g, int rule) {
    engine.InitEngine();
    engine.ResetPosition();
    engine.SelectRuleTables(rule);
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            if (g[r][c] == reference::kBlack) engine.MakeStone<Colour::Black>(CellOf({r, c}));
            if (g[r][c] == reference::kWhite) engine.MakeStone<Colour::White>(CellOf({r, c}));
        }
    }
}

// The verdict the engine's make gives a stone of colour C on the empty cell.
template <Colour C>
VerdictFlags MakeVerdict(CellIndex cell) {
    const VerdictFlags v = engine.MakeStone<C>(cell);
    engine.UnmakeStone<C>();
    return v;
}

// "DICT4", the rule's Black threat table.
const std::uint8_t* RuleBlackThreats() {
    return TableBuffer(4);
}

class RenjuJudgeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadTables(ProgramResources())); }
};

// ---------------------------------------------------------------------------
// Fixtures

struct Fixture {
    const char* name;
    std::vector<std::string> picture;
    VerdictFlags verdict;  // of a Black stone on *
    bool forbidden;
};

const Fixture kFixtures[] = {
    // Row 10: E10 . G10 * has one way to a straight four, F10, and with H10 on
    // the board F10 makes that four beside two threes (F9 F10 F11 and F10 G9
    // H8): a false three. The three G9 H10 I11 is real.
    {"first game: H10 is a single three",
     {"...............",  //
      "...............",  //
      "...............",  //
      "......O.O......",  //
      ".....XOXX......",  //
      "....X.X*.O.....",  //
      ".....XXOXXO....",  //
      "....O.XXOO.....",  //
      "......OO.......",  //
      "...............",  //
      "...............",  //
      "...............",  //
      "...............",  //
      "...............",  //
      "..............."},
     kMadeThree,
     false},
    // The row's split three X.*X has one way, the gap, which makes its straight
    // four beside two real threes (up the column and down the diagonal).
    {"false three through a double-three point",
     {".........",  //
      ".........",  //
      "...X..X..",  //
      "...X.X...",  //
      "..X.*X...",  //
      "....X....",  //
      ".....X...",  //
      ".........",  //
      "........."},
     kMadeThree,
     false},
    // As above, but White closes the column's far end: the column three's one
    // way is then the cell below the gap, where it would make a double four
    // with the anti-diagonal. So the gap holds only one real three, may be
    // played, and the row's three is real after all.
    {"nested: the blocking three is itself false, so the double three stands",
     {"...O.....",  //
      ".........",  //
      "...X..X..",  //
      "...X.X...",  //
      "..X.*X...",  //
      "....X....",  //
      ".....X...",  //
      ".........",  //
      "........."},
     kMadeThree | kMadeDoubleThree,
     true},
    // The second game's shape: a four (anti-diagonal), a real three (column)
    // and the row's X.*X, whose gap would be an open four beside the column
    // four above it.
    {"second game: four and three, the other three false through a double-four point",
     {"...........",  //
      "....O....O.",  //
      "....X...X..",  //
      "....X..X...",  //
      "....X.X....",  //
      "...X.*X....",  //
      ".....X.....",  //
      ".....X.....",  //
      "...........",  //
      "...........",  //
      "..........."},
     kMadeFour | kMadeThree,
     false},
    {"false three through an overline point",
     {"...........",  //
      "...........",  //
      "...........",  //
      "....X......",  //
      "....X......",  //
      "...X.*X....",  //
      "....XX.....",  //
      "....XX.....",  //
      "....X......",  //
      "...........",  //
      "..........."},
     kMadeThree,
     false},
    {"two fours in one line",
     {"...........",  //
      "..X.X*X.X..",  //
      "..........."},
     kMadeOverline,
     true},
    {"five with a double four wins",
     {"...........",  //
      "...........",  //
      "..X..X.....",  //
      "...X.X.....",  //
      "....XX.....",  //
      ".XXXX*.....",  //
      "...........",  //
      "...........",  //
      "..........."},
     kMadeFive | kMadeOpenFour | kMadeDoubleFour,
     false},
    {"five with a double three wins",
     {"...........",  //
      "...........",  //
      "...........",  //
      "...X.X.....",  //
      "....XX.....",  //
      ".XXXX*.....",  //
      "...........",  //
      "...........",  //
      "..........."},
     kMadeFive | kMadeThree | kMadeDoubleThree,
     false},
    {"five with an overline on another line wins",
     {"...........",  //
      ".....X.....",  //
      ".....X.....",  //
      ".....X.....",  //
      ".....X.....",  //
      ".XXXX*.....",  //
      ".....X.....",  //
      "..........."},
     kMadeFive | kMadeOverline,
     false},
    {"overline beside a four",
     {"...........",  //
      "...........",  //
      ".....X.....",  //
      ".....X.....",  //
      ".....X.....",  //
      "..XXX*XX...",  //
      "...........",  //
      "..........."},
     kMadeOverline | kMadeOpenFour,
     true},
    // Filling the far end would give six, so the line has one five point.
    {"a four whose other end makes six is a plain four",
     {"...........",  //
      "..XXX*.X...",  //
      "..........."},
     kMadeFour,
     false},
};

TEST_F(RenjuJudgeTest, Fixtures) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const Drawn d = Draw(f.picture);
        ASSERT_GE(d.tested.row, 0) << "no * in the picture";
        const CellIndex cell = CellOf(d.tested);

        EXPECT_EQ(reference::Judge(d.grid).Verdict(d.tested), f.verdict) << "reference";
        EXPECT_EQ(reference::Judge(d.grid).IsForbidden(d.tested), f.forbidden) << "reference";

        PaddedBoard board(d.grid);
        const PaddedBoard before = board;
        const RenjuJudge judge(board.cells(), RuleBlackThreats());
        EXPECT_EQ(judge.Verdict(cell), f.verdict);
        EXPECT_EQ(judge.IsForbidden(cell), f.forbidden);
        EXPECT_EQ(board.bytes, before.bytes) << "the board is left as it was";

        SetUpEngine(d.grid, 1);
        EXPECT_EQ(engine.JudgeBlackMove(cell), f.verdict);
        EXPECT_EQ(IsForbiddenVerdict(MakeVerdict<Colour::Black>(cell)), f.forbidden) << "make";
    }
}

// ---------------------------------------------------------------------------
// Cross-check against the reference

// Random boards of three kinds: stones scattered over the whole board, a
// crowded patch where Black's threes, fours and their nesting abound, and
// games grown stone by stone next to earlier stones.
Grid RandomGrid(std::mt19937& rng, int kind) {
    Grid g = EmptyGrid();
    const auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    if (kind == 0) {
        const int stones = 5 + roll(110);
        const int blackShare = 45 + roll(30);  // percent
        for (int i = 0; i < stones; ++i) {
            g[roll(kBoardSize)][roll(kBoardSize)] =
                roll(100) < blackShare ? reference::kBlack : reference::kWhite;
        }
    } else if (kind == 1) {
        const int size = 6 + roll(5);
        const int top = roll(kBoardSize - size + 1);
        const int left = roll(kBoardSize - size + 1);
        const int black = 25 + roll(20);
        const int white = 5 + roll(15);
        for (int r = top; r < top + size; ++r) {
            for (int c = left; c < left + size; ++c) {
                const int x = roll(100);
                if (x < black) {
                    g[r][c] = reference::kBlack;
                } else if (x < black + white) {
                    g[r][c] = reference::kWhite;
                }
            }
        }
    } else {
        const int stones = 8 + roll(50);
        std::vector<Point> placed{{7, 7}};
        g[7][7] = reference::kBlack;
        while (static_cast<int>(placed.size()) < stones) {
            const Point near = placed[roll(static_cast<int>(placed.size()))];
            const Point d = reference::kDirections[roll(4)];
            const int k = roll(5) - 2;
            const Point p{near.row + k * d.row, near.col + k * d.col};
            if (!reference::Inside(p.row, p.col) || g[p.row][p.col] != reference::kNone) continue;
            g[p.row][p.col] = placed.size() % 2 == 0 ? reference::kBlack : reference::kWhite;
            placed.push_back(p);
        }
    }
    return g;
}

struct Tally {
    long positions = 0;
    long cells = 0;
    long forbidden = 0;
    long tablesWrong = 0;  // cells the table alone judges wrongly
    int deepest = 0;
};

// Judges every empty cell of `positions` random boards by the reference and by
// the engine: the judge on a board of its own, the judge on the engine's search
// board and the engine's make under the rule, and the make without the rule.
void CrossCheck(int positions, unsigned seed, Tally* tally) {
    std::mt19937 rng(seed);
    for (int n = 0; n < positions; ++n) {
        const Grid g = RandomGrid(rng, n % 3);
        PaddedBoard board(g);
        const RenjuJudge judge(board.cells(), RuleBlackThreats());
        // Judged by the table alone: no look at the open-four points.
        const RenjuJudge tablesOnly(board.cells(), RuleBlackThreats(), 0);
        std::vector<Point> empty;
        for (int r = 0; r < kBoardSize; ++r) {
            for (int c = 0; c < kBoardSize; ++c) {
                if (g[r][c] == reference::kNone) empty.push_back({r, c});
            }
        }
        std::vector<bool> forbidden;
        for (const Point p : empty) {
            reference::Judge ref(g);
            const VerdictFlags expected = ref.Verdict(p);
            const bool isForbidden = ref.IsForbidden(p);
            tally->deepest = std::max(tally->deepest, ref.deepest());
            const CellIndex cell = CellOf(p);
            ASSERT_EQ(judge.Verdict(cell), expected) << Picture(g, p);
            ASSERT_EQ(judge.IsForbidden(cell), isForbidden) << Picture(g, p);
            ASSERT_EQ(IsForbiddenVerdict(expected), isForbidden) << Picture(g, p);
            forbidden.push_back(isForbidden);
            tally->forbidden += isForbidden;
            tally->tablesWrong += tablesOnly.IsForbidden(cell) != isForbidden;
        }
        ASSERT_EQ(board.bytes, PaddedBoard(g).bytes) << "the judge left the board changed";

        SetUpEngine(g, 1);
        for (std::size_t i = 0; i < empty.size(); ++i) {
            const CellIndex cell = CellOf(empty[i]);
            const VerdictFlags exact = judge.Verdict(cell);
            ASSERT_EQ(engine.JudgeBlackMove(cell), exact) << Picture(g, empty[i]);
            // The make settles only the double three; a lone three is its line's.
            const VerdictFlags made = MakeVerdict<Colour::Black>(cell);
            ASSERT_EQ(IsForbiddenVerdict(made), forbidden[i]) << "make\n" << Picture(g, empty[i]);
            ASSERT_EQ(made & kMadeDoubleThree, exact & kMadeDoubleThree) << Picture(g, empty[i]);
            ASSERT_EQ(MakeVerdict<Colour::White>(cell) & kForbiddenShapes, 0);
        }
        SetUpEngine(g, 0);
        for (const Point p : empty) {
            for (const VerdictFlags v :
                 {MakeVerdict<Colour::Black>(CellOf(p)), MakeVerdict<Colour::White>(CellOf(p))}) {
                ASSERT_EQ(v & kForbiddenShapes, 0) << "free rules\n" << Picture(g, p);
            }
        }
        ++tally->positions;
        tally->cells += static_cast<long>(empty.size());
    }
}

TEST_F(RenjuJudgeTest, AgreesWithTheReferenceOnRandomBoards) {
    Tally tally;
    CrossCheck(150, 1, &tally);
    EXPECT_GT(tally.forbidden, 0);
    EXPECT_GT(tally.tablesWrong, 0) << "the boards hold no case where the whole board matters";
}

TEST_F(RenjuJudgeTest, LongCrossCheck) {
    if (std::getenv("QUINTARA_LONG") == nullptr) GTEST_SKIP() << "set QUINTARA_LONG=1";
    Tally tally;
    CrossCheck(60000, 2, &tally);
    std::printf(
        "cross-checked %ld positions, %ld cells: %ld forbidden, %ld judged wrongly by the table "
        "alone; the reference nested %d deep\n",
        tally.positions, tally.cells, tally.forbidden, tally.tablesWrong, tally.deepest);
}

}  // namespace
}  // namespace quintara
