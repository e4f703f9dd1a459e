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

const std::vector<QueryCase> kQueries = {
    {"YXSHOWINFO gives the limits board programs read",
     {"INFO hash_size 8192", "YXSHOWINFO"},
     [](const std::vector<std::string>& answers, const std::vector<std::string>&) {
         const std::vector<std::string> want = {
             "MESSAGE INFO MAX_THREAD_NUM 256", "MESSAGE INFO MIN_HASH_SIZE 1024",
             "MESSAGE INFO MAX_HASH_SIZE 1048576", "MESSAGE INFO HASH_SIZE 8192",
             "MESSAGE INFO RULES 0 1 2 4", "MESSAGE INFO BOARD_SIZE 15"};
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
