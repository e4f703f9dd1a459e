// The judge of the end of a game: every rule's fives, overlines and fouls,
// and the full board, each on a board drawn as text.
#include "strong/game_end.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "strong/position.h"

namespace quintara::strong {
namespace {

// A board drawn as text from row `top` (0 = rank 15) down, the rows above and
// below empty: 'x' a Black stone, 'o' a White stone, '*' the point the mover
// plays, anything else an empty point.
struct EndCase {
    const char* name;
    Rule rule;
    Colour mover;
    int top;
    std::vector<std::string_view> rows;
    EndReason reason;
    std::optional<Colour> winner;
};

const EndCase kEndCases[] = {
    {"exactly five wins in free-style",
     Rule::kFreeStyle,
     Colour::Black,
     7,
     {"....xxxx*......"},
     EndReason::kFive,
     Colour::Black},
    {"six win in free-style",
     Rule::kFreeStyle,
     Colour::White,
     7,
     {"...oo*ooo......"},
     EndReason::kFive,
     Colour::White},
    {"a double three is no foul in free-style",
     Rule::kFreeStyle,
     Colour::Black,
     5,
     {
         ".......x.......",
         ".......x.......",
         ".....xx*.......",
     },
     EndReason::kNone,
     std::nullopt},
    {"exactly five wins under the standard rule",
     Rule::kStandard,
     Colour::White,
     7,
     {".....oooo*....."},
     EndReason::kFive,
     Colour::White},
    {"six win nothing under the standard rule",
     Rule::kStandard,
     Colour::Black,
     7,
     {"..xxx*xx......."},
     EndReason::kNone,
     std::nullopt},
    {"White's six win under Renju",
     Rule::kRenju,
     Colour::White,
     3,
     {
         ".......o.......",
         ".......o.......",
         ".......o.......",
         ".......*.......",
         ".......o.......",
         ".......o.......",
     },
     EndReason::kFive,
     Colour::White},
    {"Black's six lose under Renju",
     Rule::kRenju,
     Colour::Black,
     7,
     {"..xxx*xx......."},
     EndReason::kOverline,
     Colour::White},
    {"Black's double four loses under Renju",
     Rule::kRenju,
     Colour::Black,
     4,
     {
         ".......x.......",
         ".......x.......",
         ".......x.......",
         "....xxx*.......",
     },
     EndReason::kForbidden,
     Colour::White},
    {"Black's double three loses under Renju",
     Rule::kRenju,
     Colour::Black,
     5,
     {
         ".......x.......",
         ".......x.......",
         ".....xx*.......",
     },
     EndReason::kForbidden,
     Colour::White},
    {"Black's threes blocked by White are no foul under Renju",
     Rule::kRenju,
     Colour::Black,
     5,
     {
         ".......x.......",
         ".......x.......",
         "....oxx*.......",
         ".......o.......",
     },
     EndReason::kNone,
     std::nullopt},
    {"Black's five wins under Renju beside six",
     Rule::kRenju,
     Colour::Black,
     2,
     {
         ".......x.......",
         ".......x.......",
         ".......x.......",
         ".......x.......",
         ".......x.......",
         "...xxxx*.......",
     },
     EndReason::kFive,
     Colour::Black},
    {"the last point without a five draws",
     Rule::kRenju,
     Colour::Black,
     0,
     {
         "xxooxxooxxooxxo",
         "ooxxooxxooxxoox",
         "xxooxxooxxooxxo",
         "ooxxooxxooxxoox",
         "xxooxxooxxooxxo",
         "ooxxooxxooxxoox",
         "xxooxxooxxooxxo",
         "oo*xooxxooxxoox",
         "xxooxxooxxooxxo",
         "ooxxooxxooxxoox",
         "xxooxxooxxooxxo",
         "ooxxooxxooxxoox",
         "xxooxxooxxooxxo",
         "ooxxooxxooxxoox",
         "xxooxxooxxooxxo",
     },
     EndReason::kFullBoard,
     std::nullopt},
};

TEST(StrongGameEnd, EachRuleEndsTheGameAsItShould) {
    for (const EndCase& c : kEndCases) {
        Position position(c.rule);
        CellIndex played = 0;
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            ASSERT_EQ(c.rows[row].size(), static_cast<std::size_t>(kBoardSize)) << c.name;
            for (int column = 0; column < kBoardSize; ++column) {
                const CellIndex cell = CellAt(column, c.top + static_cast<int>(row));
                const char ch = c.rows[row][column];
                if (ch == 'x') position.Place(cell, Colour::Black);
                if (ch == 'o') position.Place(cell, Colour::White);
                if (ch == '*') played = cell;
            }
        }
        position.SetSideToMove(c.mover);
        ASSERT_NE(played, 0) << c.name;
        const GameEnding ending =
            JudgeMove(position.Board(), played, c.mover, c.rule, position.StoneCount());
        EXPECT_EQ(ending.reason, c.reason) << c.name;
        EXPECT_EQ(ending.winner, c.winner) << c.name;
        EXPECT_EQ(position.At(played), kEmpty) << c.name << ": the board is left as found";
    }
}

}  // namespace
}  // namespace quintara::strong
