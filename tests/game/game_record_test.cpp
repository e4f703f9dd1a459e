#include "game/game_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "game/coords.h"

namespace quintara {
namespace {

// A plain model of the record: all recorded moves and how many are on the board.
struct Model {
    std::vector<MoveCode> moves;
    int onBoard = 0;
};

// Checks the record's invariants and that it holds exactly what the model holds.
void ExpectMatches(const GameRecord& r, const Model& model) {
    ASSERT_GE(r.moveCount, 0);
    ASSERT_LE(r.moveCount, r.recordLength);
    ASSERT_LE(r.recordLength, kBoardCells);
    EXPECT_EQ(r.moves[r.recordLength], kRecordEnd);
    ASSERT_EQ(r.recordLength, static_cast<int>(model.moves.size()));
    EXPECT_EQ(r.moveCount, model.onBoard);
    for (int i = 0; i < r.recordLength; ++i) EXPECT_EQ(r.moves[i], model.moves[i]) << i;
    for (int i = 0; i < r.moveCount; ++i) {
        for (int j = i + 1; j < r.moveCount; ++j) EXPECT_NE(r.moves[i], r.moves[j]);
    }
}

TEST(GameRecordTest, NewRecordIsEmpty) {
    const GameRecord r;
    EXPECT_EQ(r.moveCount, 0);
    EXPECT_EQ(r.recordLength, 0);
    for (std::int16_t m : r.moves) EXPECT_EQ(m, kRecordEnd);
    EXPECT_FALSE(r.IsFull());
    EXPECT_FALSE(r.HasStone(kRecordEnd));
}

TEST(GameRecordTest, TakeBackKeepsRedoTailUntilANewStoneDropsIt) {
    GameRecord r;
    for (MoveCode m : {136, 153, 119}) ASSERT_TRUE(r.Append(m));  // H8 I9 G7
    ASSERT_TRUE(r.StepBack());
    ASSERT_TRUE(r.StepBack());
    ExpectMatches(r, {{136, 153, 119}, 1});
    EXPECT_TRUE(r.HasStone(136));
    EXPECT_FALSE(r.HasStone(153));  // in the redo tail, not on the board

    ASSERT_TRUE(r.StepForward());
    ExpectMatches(r, {{136, 153, 119}, 2});

    ASSERT_TRUE(r.Append(120));  // G8 replaces G7
    ExpectMatches(r, {{136, 153, 120}, 3});
    EXPECT_FALSE(r.StepForward());

    ASSERT_TRUE(r.StepBack());
    r.CutRedo();  // a withdrawn stone goes with its tail
    ExpectMatches(r, {{136, 153}, 2});

    r.Clear();
    ExpectMatches(r, {{}, 0});
    EXPECT_FALSE(r.StepBack());
    EXPECT_FALSE(r.StepForward());
}

TEST(GameRecordTest, FullBoardKeepsTerminatorAndRefusesMore) {
    GameRecord r;
    for (int row0 = 0; row0 < kBoardSize; ++row0) {
        for (int col0 = 0; col0 < kBoardSize; ++col0) ASSERT_TRUE(r.Append(GridToMove(col0, row0)));
    }
    EXPECT_TRUE(r.IsFull());
    EXPECT_EQ(r.moveCount, kBoardCells);
    EXPECT_EQ(r.recordLength, kBoardCells);
    EXPECT_EQ(r.moves[kBoardCells], kRecordEnd);
    EXPECT_FALSE(r.Append(136));
    EXPECT_EQ(r.moveCount, kBoardCells);
    EXPECT_EQ(r.moves[kBoardCells], kRecordEnd);

    // Stepping back from a full board and forward again brings the whole game back.
    while (r.StepBack()) {
    }
    while (r.StepForward()) {
    }
    EXPECT_EQ(r.moveCount, kBoardCells);
    EXPECT_EQ(r.moves[kBoardCells - 1], GridToMove(kBoardSize - 1, kBoardSize - 1));
}

TEST(GameRecordTest, RandomCommandSequencesKeepInvariants) {
    Random random;
    random.Seed(20240611);
    for (int game = 0; game < 50; ++game) {
        GameRecord r;
        Model model;
        for (int step = 0; step < 400; ++step) {
            switch (random.Next() % 5) {
                case 0:
                case 1: {  // place a stone on a free point, as the game flow does
                    const MoveCode m =
                        GridToMove(random.Next() % kBoardSize, random.Next() % kBoardSize);
                    if (r.HasStone(m)) break;
                    const bool full = model.onBoard == kBoardCells;
                    EXPECT_EQ(r.Append(m), !full);
                    if (!full) {
                        model.moves.resize(model.onBoard);
                        model.moves.push_back(m);
                        ++model.onBoard;
                    }
                    break;
                }
                case 2:
                    EXPECT_EQ(r.StepBack(), model.onBoard > 0);
                    if (model.onBoard > 0) --model.onBoard;
                    break;
                case 3: {
                    const bool tail = model.onBoard < static_cast<int>(model.moves.size());
                    EXPECT_EQ(r.StepForward(), tail);
                    if (tail) ++model.onBoard;
                    break;
                }
                case 4:
                    if (random.Next() % 4 == 0) {
                        r.CutRedo();
                        model.moves.resize(model.onBoard);
                    }
                    break;
            }
            ExpectMatches(r, model);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace quintara
