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
#include "strong/engine.h"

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

// The words of an answer as cells; empty when one of them is no point.
std::vector<CellIndex> CellsOf(const std::string& answer) {
    std::vector<CellIndex> cells;
    std::istringstream words(answer);
    for (std::string word; words >> word;) {
        const CellIndex c = CellOf(word);
        if (c == 0) return {};
        cells.push_back(c);
    }
    return cells;
}

// Whether `stones` (Black first, alternately) and then `added` are distinct
// points with no five of one colour among them.
bool DistinctWithoutFive(std::vector<CellIndex> stones, const std::vector<CellIndex>& added) {
    stones.insert(stones.end(), added.begin(), added.end());
    if (std::set<CellIndex>(stones.begin(), stones.end()).size() != stones.size()) return false;
    for (std::size_t colour = 0; colour < 2; ++colour) {
        std::set<std::pair<int, int>> own;
        for (std::size_t i = colour; i < stones.size(); i += 2) {
            own.insert({CellColumn(stones[i]), CellRow(stones[i])});
        }
        for (const auto& [x, y] : own) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
                int run = 1;
                while (run < 5 && own.count({x + run * dx, y + run * dy}) > 0) ++run;
                if (run == 5) return false;
            }
        }
    }
    return true;
}

// The SWAP2BOARD lines for `stones` ("x,y" each, or "x,y,who" as in BOARD).
std::vector<std::string> Swap2Board(const std::vector<std::string>& stones) {
    std::vector<std::string> lines = {"SWAP2BOARD"};
    lines.insert(lines.end(), stones.begin(), stones.end());
    lines.push_back("DONE");
    return lines;
}

// A Swap2 answer: SWAP, or up to `most` new stones that make no five.
void ExpectSwap2Answer(const std::vector<std::string>& answers,
                       const std::vector<std::string>& stones, std::size_t least,
                       std::size_t most) {
    ASSERT_EQ(answers.size(), 1u);
    if (least == 0 && answers.front() == "SWAP") return;
    const std::vector<CellIndex> added = CellsOf(answers.front());
    EXPECT_GE(added.size(), std::max<std::size_t>(least, 1)) << answers.front();
    EXPECT_LE(added.size(), most) << answers.front();
    std::vector<CellIndex> given;
    for (const std::string& s : stones) given.push_back(CellOf(s));
    EXPECT_TRUE(DistinctWithoutFive(given, added)) << answers.front();
}

const std::vector<std::string> kThreeStones = {"7,7", "8,8", "6,8"};
const std::vector<std::string> kFiveStones = {"7,7", "8,7", "9,7", "8,8", "6,6"};
// The same stones with their owners, White (to move) as 1.
const std::vector<std::string> kFiveOwned = {"7,7,2", "8,7,1", "9,7,2", "8,8,1", "6,6,2"};

// The strong engine's score, for the side to move, of the stones `moves`
// under free-style, thought to `depth` on one thread.
int EngineScore(const std::vector<CellIndex>& moves, int depth) {
    strong::Engine engine(8);
    engine.SetRule(Rule::kFreeStyle);
    EXPECT_TRUE(engine.SetMoves(moves));
    strong::Limits limits;
    limits.depth = depth;
    limits.threads = 1;
    return engine.Think(limits).report.score;
}

// A check that the answers are `count` ERROR lines.
std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)> AllErrors(
    std::size_t count) {
    return [count](const std::vector<std::string>& answers, const std::vector<std::string>&) {
        ASSERT_EQ(answers.size(), count);
        for (const std::string& a : answers) EXPECT_EQ(a.rfind("ERROR ", 0), 0u) << a;
    };
}

const std::vector<QueryCase> kQueries = {
    {"SWAP2BOARD on an empty board gives three stones", Swap2Board({}),
     [](const std::vector<std::string>& answers, const std::vector<std::string>&) {
         ExpectSwap2Answer(answers, {}, 3, 3);
     }},
    {"SWAP2BOARD with three stones: SWAP, a fourth, or a fourth and a fifth",
     Swap2Board(kThreeStones),
     [](const std::vector<std::string>& answers, const std::vector<std::string>&) {
         ExpectSwap2Answer(answers, kThreeStones, 0, 2);
     }},
    {"SWAP2BOARD with five stones, given with their owners: SWAP or a sixth",
     Joined({"INFO rule 1"}, Swap2Board(kFiveOwned)),
     [](const std::vector<std::string>& answers, const std::vector<std::string>&) {
         ExpectSwap2Answer(answers, kFiveStones, 0, 1);
     }},
    {"SWAP2BOARD refuses Renju, other counts and bad stones",
     Joined(
         Joined(Joined({"INFO rule 4"}, Swap2Board({})), {"INFO rule 0"}),
         Joined(Joined(Swap2Board({"7,7", "8,8"}), Swap2Board({"7,7", "7,7", "8,8"})),
                Joined(Swap2Board({"7,7", "15,8", "8,8"}), Swap2Board({"7,7", "8,8,4", "6,8"})))),
     AllErrors(5)},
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
     AllErrors(3)},
    {"INFO strength 0 still plays a five it has, and refuses strengths above 100",
     {"INFO strength 0", "BOARD", "3,3,1", "0,0,2", "4,3,1", "0,2,2", "5,3,1", "0,4,2", "6,3,1",
      "0,6,2", "DONE", "INFO strength 101"},
     [](const std::vector<std::string>& answers, const std::vector<std::string>&) {
         std::vector<std::string> plain;
         for (const std::string& a : answers) {
             if (a.rfind("MESSAGE ", 0) != 0) plain.push_back(a);
         }
         ASSERT_EQ(plain.size(), 2u);
         EXPECT_TRUE(plain[0] == "2,3" || plain[0] == "7,3") << plain[0];
         EXPECT_EQ(plain[1].rfind("ERROR ", 0), 0u) << plain[1];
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

// The balancing moves are legal and leave the game as it was; one move leaves
// a position the engine scores near the target for the side to move. (Two
// moves may fall short where no pair near the stones reaches the target.)
TEST_F(QueryTest, BalancingMovesLeaveTheScoreAsked) {
    constexpr int kDepth = 3;
    constexpr int kMargin = 120;
    struct BalanceCase {
        const char* command;
        std::size_t moves;
        int target;
        bool near;  // the score must come within kMargin of the target
    };
    for (const BalanceCase& c : {BalanceCase{"YXBALANCEONE 0", 1, 0, true},
                                 BalanceCase{"YXBALANCEONE -150", 1, -150, true},
                                 BalanceCase{"YXBALANCETWO 0", 2, 0, false}}) {
        SCOPED_TRACE(c.command);
        NewSession(0);
        const std::vector<std::string> answers =
            Send({"START 15", "INFO thread_num 1", "INFO max_depth 3", "TURN 7,7", c.command});
        ASSERT_EQ(answers.size(), 3u);
        std::vector<CellIndex> moves = session_->Moves();
        ASSERT_EQ(moves.size(), 2u) << "the game stays as it was";
        const std::vector<CellIndex> added = CellsOf(answers.back());
        ASSERT_EQ(added.size(), c.moves) << answers.back();
        EXPECT_TRUE(DistinctWithoutFive(moves, added)) << answers.back();
        moves.insert(moves.end(), added.begin(), added.end());
        if (c.near) {
            EXPECT_NEAR(EngineScore(moves, kDepth), c.target, kMargin) << answers.back();
        }
    }
}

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
