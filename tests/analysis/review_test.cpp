// The game review: one evaluation per move, the proven win and its first
// move, the blunder that allows it, the end of the game, and a cancel.
#include "analysis/review.h"

#include <gtest/gtest.h>

#include <atomic>

#include "game_fixture.h"

namespace quintara::analysis {
namespace {

// Short thinks: a fixed depth on one thread keeps the results repeatable.
ReviewSettings QuickSettings(int depth = 6) {
    ReviewSettings settings;
    settings.depth = depth;
    settings.threads = 1;
    settings.hashMiB = 8;
    return settings;
}

TEST(Review, MarksTheMoveThatAllowsAForcedWinAndFindsTheWin) {
    const std::vector<CellIndex> moves =
        Cells(kBlunderGame, std::vector<std::string_view>{kWinningMove});
    int lastDone = -1;
    int total = 0;
    const ReviewResult review =
        ReviewGame(moves, Rule::kRenju, QuickSettings(), [&](int done, int all) {
            EXPECT_EQ(done, lastDone + 1);
            lastDone = done;
            total = all;
        });
    ASSERT_FALSE(review.cancelled);
    ASSERT_EQ(review.moves.size(), moves.size());
    EXPECT_EQ(total, static_cast<int>(moves.size()) + 1);  // every position, the last too
    EXPECT_EQ(lastDone, total);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const MoveReview& m = review.moves[i];
        EXPECT_EQ(m.number, static_cast<int>(i) + 1);
        EXPECT_EQ(m.move, moves[i]);
        EXPECT_EQ(m.side, i % 2 == 0 ? Colour::Black : Colour::White);
        EXPECT_GE(m.curve, -kCurveLimit);
        EXPECT_LE(m.curve, kCurveLimit);
        EXPECT_NE(m.before.best, 0) << "move " << m.number;
    }
    const MoveReview& blunder = review.moves[kBlunderMove - 1];
    EXPECT_TRUE(blunder.blunder);
    EXPECT_LT(blunder.mateAfter, 0) << "White walked into a forced loss";
    EXPECT_EQ(blunder.curve, kCurveLimit);
    EXPECT_GE(blunder.before.mate, 0);

    const MoveReview& win = review.moves[kBlunderMove];
    EXPECT_EQ(win.before.best, CellOf(kWinningMove));
    EXPECT_EQ(WinnerMoves(win.before.mate), 2);
    EXPECT_GT(win.mateAfter, 0);
    EXPECT_EQ(WinnerMoves(win.mateAfter), 1);
    EXPECT_FALSE(win.blunder);
    EXPECT_EQ(win.curve, kCurveLimit);
}

TEST(Review, StopsAtTheMoveThatDecidedTheGame) {
    // Black's F3 joins C3 D3 E3 and G3 H3 into six in a row.
    const std::vector<std::string_view> overline = {"C3", "A15", "D3", "O15", "E3", "O1",
                                                    "G3", "M13", "H3", "B13", "F3", "B2"};
    struct Case {
        const char* name;
        Rule rule;
        std::vector<CellIndex> moves;
        int reviewed;
        bool decided;
        int curveOfLast;
    };
    const Case cases[] = {
        {"Black's five", Rule::kRenju,
         Cells(kBlunderGame, kWinPlayedOut, std::vector<std::string_view>{"B2"}), 9, true,
         kCurveLimit},
        {"an overline is Black's foul under Renju", Rule::kRenju, Cells(overline), 11, true,
         -kCurveLimit},
        {"and a five in free-style", Rule::kFreeStyle, Cells(overline), 11, true, kCurveLimit},
        {"the game goes on", Rule::kFreeStyle,
         Cells(kBlunderGame, std::vector<std::string_view>{kWinningMove}), 7, false, kCurveLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReviewResult review = ReviewGame(c.moves, c.rule, QuickSettings(3));
        ASSERT_EQ(static_cast<int>(review.moves.size()), c.reviewed);
        const MoveReview& last = review.moves.back();
        EXPECT_EQ(last.decided, c.decided);
        EXPECT_EQ(last.curve, c.curveOfLast);
        if (c.decided) {
            EXPECT_EQ(last.mateAfter, 0);
        }
    }
}

TEST(Review, CancelLeavesNoResult) {
    const std::vector<CellIndex> moves = Cells(kBlunderGame);
    std::atomic<bool> cancel{false};
    int calls = 0;
    const ReviewResult review = ReviewGame(
        moves, Rule::kRenju, QuickSettings(),
        [&](int done, int) {
            ++calls;
            if (done == 2) cancel = true;
        },
        &cancel);
    EXPECT_TRUE(review.cancelled);
    EXPECT_TRUE(review.moves.empty());
    EXPECT_EQ(calls, 3);  // 0, 1, 2 done, and no more after the cancel
}

}  // namespace
}  // namespace quintara::analysis
