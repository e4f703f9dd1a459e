// The commands that ask the engine about a position rather than play in it:
// each session is sent in one write, and its answers are checked for form,
// legality and what the engine itself thinks of them.
#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/position.h"
#include "session_fixture.h"

namespace quintara {
namespace {

// The short thinks of these sessions: one thread and a small turn.
const std::vector<std::string> kShortThinks = {"START 15", "INFO thread_num 1",
                                               "INFO timeout_turn 150"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct QueryCase {
    const char* name;
    std::vector<std::string> lines;  // after kShortThinks
    // Checks the answers (iteration reports left out) and the reports.
    std::function<void(const std::vector<std::string>& answers,
                       const std::vector<std::string>& reports)>
        check;
};

// "x,y" as a cell, or 0.
CellIndex CellOf(const std::string& text) {
    static const std::regex point("(\\d+),(\\d+)");
    std::smatch m;
    if (!std::regex_match(text, m, point)) return 0;
    const int x = std::stoi(m[1]);
    const int y = std::stoi(m[2]);
    return x < kBoardSize && y < kBoardSize ? CellAt(x, y) : 0;
}

const std::vector<QueryCase> kQueries = {
    {"YXNBEST 3 ranks three distinct legal moves, the first the answer, and plays none",
     {"TURN 7,7", "YXNBEST 3"},
     [](const std::vector<std::string>& answers, const std::vector<std::string>&) {
         ASSERT_GE(answers.size(), 5u);
         const CellIndex theirs = CellAt(7, 7);
         const CellIndex ours = CellOf(answers.front());
         const CellIndex best = CellOf(answers.back());
         // The last depth's three ranks come just before the answer.
         const std::regex rank("MESSAGE rank (\\d+) depth \\d+/\\d+ score .* line (\\d+,\\d+).*");
         std::set<CellIndex> moves;
         for (std::size_t i = 0; i < 3; ++i) {
             const std::string& line = answers[answers.size() - 4 + i];
             std::smatch m;
             ASSERT_TRUE(std::regex_match(line, m, rank)) << line;
             EXPECT_EQ(std::stoi(m[1]), static_cast<int>(i + 1)) << line;
             const CellIndex c = CellOf(m[2]);
             EXPECT_TRUE(c != 0 && c != theirs && c != ours) << line;
             moves.insert(c);
             if (i == 0) {
                 EXPECT_EQ(c, best) << line;
             }
         }
         EXPECT_EQ(moves.size(), 3u);
     }},
    {"YXNBEST takes 1 to 10 moves after START",
     {"YXNBEST 0", "YXNBEST 11", "YXNBEST x"},
     [](const std::vector<std::string>& answers, const std::vector<std::string>&) {
         ASSERT_EQ(answers.size(), 3u);
         for (const std::string& a : answers) EXPECT_EQ(a.rfind("ERROR ", 0), 0u) << a;
     }},

    {"YXSHOWINFO gives the limits board programs read",
     {"INFO hash_size 8192", "YXSHOWINFO"},
     [](const std::vector<std::string>& answers, const std::vector<std::string>&) {
         const std::vector<std::string> want = {
             "MESSAGE INFO MAX_THREAD_NUM 256",    "MESSAGE INFO MIN_HASH_SIZE 1024",
             "MESSAGE INFO MAX_HASH_SIZE 1048576", "MESSAGE INFO HASH_SIZE 8192",
             "MESSAGE INFO RULES 0 1 2 4",         "MESSAGE INFO BOARD_SIZE 15"};
         EXPECT_EQ(answers, want);
     }},
};

class QueryTest : public SessionTest {};

TEST_F(QueryTest, Sessions) {
    for (const QueryCase& c : kQueries) {
        SCOPED_TRACE(c.name);
        NewSession(0);
        const std::vector<std::string> answers = Send(Joined(kShortThinks, c.lines));
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.front(), "OK");
        c.check({answers.begin() + 1, answers.end()}, Reports());
    }
}

}  // namespace
}  // namespace quintara
