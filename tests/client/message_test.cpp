// MESSAGE lines of our engine and of other engines read into fields, and the
// two forms of points they use.
#include "client/message.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/points.h"

namespace quintara::client {
namespace {

// The cell at x (column from the left) and y (row from the top).
CellIndex Xy(int x, int y) {
    return CellAt(x, y);
}

struct MessageCase {
    const char* name;
    const char* text;
    std::optional<int> depth;
    std::optional<int> selectiveDepth;
    std::optional<int> score;
    std::optional<int> mate;
    std::optional<std::int64_t> nodes;
    std::optional<std::int64_t> speed;
    std::optional<std::int64_t> timeMs;
    std::vector<CellIndex> line;
};

const std::vector<MessageCase> kMessageCases = {
    {"our strong engine",
     "depth 9/21 score 164 nodes 669792 speed 1440307 n/s time 465 ms line 8,7 8,6 9,5",
     9,
     21,
     164,
     std::nullopt,
     669792,
     1440307,
     465,
     {Xy(8, 7), Xy(8, 6), Xy(9, 5)}},
    {"our strong engine finds a win",
     "depth 12/30 score mate 7 nodes 100 speed 10 n/s time 10 ms line 7,7",
     12,
     30,
     std::nullopt,
     7,
     100,
     10,
     10,
     {Xy(7, 7)}},
    {"our strong engine sees a loss",
     "depth 4/9 score mate -6 nodes 5 speed 1 n/s time 0 ms line",
     4,
     9,
     std::nullopt,
     -6,
     5,
     1,
     0,
     {}},
    {"a classic level",
     "depth 9 score -48 nodes 1000 speed 5000 n/s time 200 ms line 0,0 14,14",
     9,
     std::nullopt,
     -48,
     std::nullopt,
     1000,
     5000,
     200,
     {Xy(0, 0), Xy(14, 14)}},
    {"fields between bars, the line as letter points",
     "Depth 16-33 | Eval 215 | Time 950 | Node 521K | Speed 1.2M | H7 H6 G8",
     16,
     33,
     215,
     std::nullopt,
     521000,
     1200000,
     950,
     {Xy(7, 6), Xy(7, 5), Xy(6, 7)}},
    {"a win between bars",
     "Depth 20-40 | Eval +M19 | Time 12ms",
     20,
     40,
     std::nullopt,
     19,
     std::nullopt,
     std::nullopt,
     12,
     {}},
    {"a loss between bars",
     "Speed 1204K | Depth 18-39 | Eval -M12 | Node 3M | Time 2s",
     18,
     39,
     std::nullopt,
     -12,
     3000000,
     1204000,
     2000,
     {}},
    {"a line on its own line",
     "Bestline G9 h7 O15",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {Xy(6, 8), Xy(7, 6), Xy(14, 14)}},
    {"a line that runs off the board stops there",
     "line 7,7 15,3 8,8",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {Xy(7, 7)}},
    {"words the parser does not know",
     "the engine is pondering, depth unknown",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {}},
    {"values that are not numbers",
     "depth x score y nodes -3 time soon",
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     {}},
};

TEST(MessageTest, FieldsAreReadFromEachFormat) {
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.name);
        const SearchInfo info = ParseMessage(c.text);
        EXPECT_EQ(info.depth, c.depth);
        EXPECT_EQ(info.selectiveDepth, c.selectiveDepth);
        EXPECT_EQ(info.score, c.score);
        EXPECT_EQ(info.mate, c.mate);
        EXPECT_EQ(info.nodes, c.nodes);
        EXPECT_EQ(info.speed, c.speed);
        EXPECT_EQ(info.timeMs, c.timeMs);
        EXPECT_EQ(info.line, c.line);
        EXPECT_EQ(info.text, c.text) << "the text is kept as it came";
        const bool anyField =
            c.depth || c.score || c.mate || c.nodes || c.timeMs || !c.line.empty();
        EXPECT_EQ(info.Recognised(), anyField);
    }
}

// An engine that writes its figures and its line on separate lines is read
// as one report; a score replaces a win found before, and the other way.
TEST(MessageTest, LinesOfOneIterationMerge) {
    SearchInfo merged;
    MergeInfo(&merged, ParseMessage("Depth 5-9 | Eval +M3 | Node 2K"));
    MergeInfo(&merged, ParseMessage("Bestline H8 I9"));
    EXPECT_EQ(merged.depth, 5);
    EXPECT_EQ(merged.mate, 3);
    EXPECT_EQ(merged.nodes, 2000);
    EXPECT_EQ(merged.line, (std::vector<CellIndex>{Xy(7, 7), Xy(8, 8)}));
    EXPECT_EQ(merged.text, "Bestline H8 I9");
    MergeInfo(&merged, ParseMessage("Depth 6-10 | Eval 40"));
    EXPECT_EQ(merged.score, 40);
    EXPECT_FALSE(merged.mate);
}

// Gomocup points count from the top left: 0,0 is the engine's first cell,
// the top left corner (A15 in our records), and 7,7 its centre.
TEST(PointsTest, GomocupPointsAgainstBoardCells) {
    EXPECT_EQ(PointText(kFirstCell), "0,0");
    EXPECT_EQ(PointText(kCentreCell), "7,7");
    EXPECT_EQ(PointText(kLastCell), "14,14");
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c)) continue;
        CellIndex back = 0;
        ASSERT_EQ(ParsePoint(PointText(c), &back), PointStatus::kPoint);
        EXPECT_EQ(back, c);
    }
    struct Case {
        const char* text;
        PointStatus status;
        CellIndex cell;
    };
    const Case cases[] = {
        {" 7, 8 ", PointStatus::kPoint, Xy(7, 8)}, {"15,0", PointStatus::kOffBoard, 0},
        {"0,15", PointStatus::kOffBoard, 0},       {"-1,3", PointStatus::kMalformed, 0},
        {"7;7", PointStatus::kMalformed, 0},       {"7,7,1", PointStatus::kMalformed, 0},
        {",", PointStatus::kMalformed, 0},         {"", PointStatus::kMalformed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CellIndex cell = 0;
        EXPECT_EQ(ParsePoint(c.text, &cell), c.status);
        if (c.status == PointStatus::kPoint) {
            EXPECT_EQ(cell, c.cell);
        }
    }
    CellIndex cell = 0;
    EXPECT_TRUE(ParseLetterPoint("a1", &cell));
    EXPECT_EQ(cell, kFirstCell) << "the letter form counts rows from the top too";
    for (const char* bad : {"P1", "H0", "H16", "H08", "8H", "H"}) {
        EXPECT_FALSE(ParseLetterPoint(bad, &cell)) << bad;
    }
}

}  // namespace
}  // namespace quintara::client
