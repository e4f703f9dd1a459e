// MESSAGE lines of our engine and of other engines read into fields, and the
// two forms of points they use.
#include "client/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/points.h"

namespace quintara::client {
namespace {

// The cell at x (column from the left) and y (row from the top).
CellIndex Xy(int x, int y) {
    return CellAt(x, y);
}

// The fields of `info` that were read, in one line, e.g. "depth 9/21 score
// 164 nodes 5 speed 1 time 0 line 8,7 8,6"; empty when none was.
std::string Fields(const SearchInfo& info) {
    std::string out;
    auto add = [&](const char* name, const auto& value) {
        if (value) out += std::string(out.empty() ? "" : " ") + name + " " + std::to_string(*value);
    };
    add("depth", info.depth);
    if (info.selectiveDepth) out += "/" + std::to_string(*info.selectiveDepth);
    add("score", info.score);
    add("mate", info.mate);
    add("nodes", info.nodes);
    add("speed", info.speed);
    add("time", info.timeMs);
    if (!info.line.empty()) out += std::string(out.empty() ? "" : " ") + "line";
    for (const CellIndex c : info.line) out += " " + PointText(c);
    return out;
}

struct MessageCase {
    const char* name;
    const char* text;
    const char* fields;  // as Fields writes them
};

const MessageCase kMessageCases[] = {
    {"our strong engine",
     "depth 9/21 score 164 nodes 669792 speed 1440307 n/s time 465 ms line 8,7 8,6 9,5",
     "depth 9/21 score 164 nodes 669792 speed 1440307 time 465 line 8,7 8,6 9,5"},
    {"our strong engine finds a win",
     "depth 12/30 score mate 7 nodes 100 speed 10 n/s time 10 ms line 7,7",
     "depth 12/30 mate 7 nodes 100 speed 10 time 10 line 7,7"},
    {"our strong engine sees a loss", "depth 4/9 score mate -6 nodes 5 speed 1 n/s time 0 ms line",
     "depth 4/9 mate -6 nodes 5 speed 1 time 0"},
    {"a classic level", "depth 9 score -48 nodes 1000 speed 5000 n/s time 200 ms line 0,0 14,14",
     "depth 9 score -48 nodes 1000 speed 5000 time 200 line 0,0 14,14"},
    {"fields between bars, the line as letter points",
     "Depth 16-33 | Eval 215 | Time 950 | Node 521K | Speed 1.2M | H7 H6 G8",
     "depth 16/33 score 215 nodes 521000 speed 1200000 time 950 line 7,6 7,5 6,7"},
    {"a win between bars", "Depth 20-40 | Eval +M19 | Time 12ms", "depth 20/40 mate 19 time 12"},
    {"a loss between bars", "Speed 1204K | Depth 18-39 | Eval -M12 | Node 3M | Time 2s",
     "depth 18/39 mate -12 nodes 3000000 speed 1204000 time 2000"},
    {"a line on its own line", "Bestline G9 h7 O15", "line 6,8 7,6 14,14"},
    {"a line that runs off the board stops there", "line 7,7 15,3 8,8", "line 7,7"},
    {"words the parser does not know", "the engine is pondering, depth unknown", ""},
    {"values that are not numbers", "depth x score y nodes -3 time soon", ""},
};

TEST(MessageTest, FieldsAreReadFromEachFormat) {
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.name);
        const SearchInfo info = ParseMessage(c.text);
        EXPECT_EQ(Fields(info), c.fields);
        EXPECT_EQ(info.text, c.text) << "the text is kept as it came";
        EXPECT_EQ(info.Recognised(), *c.fields != '\0');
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
