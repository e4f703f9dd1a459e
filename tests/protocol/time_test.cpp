// Time management: the turn plan, the clock stopping the deepening, forced
// moves answered at once, and the search's iteration report.
#include <cstdio>
#include <sstream>

#include "engine/position.h"
#include "protocol/time_control.h"
#include "search/search.h"
#include "session_fixture.h"

namespace quintara {
namespace {

TEST(PlanTurnTest, KeepsMarginsAndSharesTheMatchClock) {
    struct Case {
        const char* name;
        TimeSettings settings;
        TurnPlan plan;
    };
    const Case cases[] = {
        {"turn limit only", {5000, 0, 0}, {4880, 2440, 4880}},
        {"short turn keeps a quarter back", {100, 0, 0}, {75, 37, 75}},
        {"turn limit 0: the first iteration only", {0, 0, 0}, {0, 0, 29880}},
        {"match share below the turn limit", {30000, 180000, 180000}, {11250, 5625, 29880}},
        {"little match time left", {30000, 180000, 1000}, {62, 31, 880}},
        {"match time used up", {30000, 180000, -20}, {0, 0, 0}},
        {"fastest play still bounded by the match", {0, 180000, 400}, {0, 0, 300}},
    };
    for (const Case& c : cases) {
        const TurnPlan p = PlanTurn(c.settings);
        EXPECT_EQ(p.target, c.plan.target) << c.name;
        EXPECT_EQ(p.startBefore, c.plan.startBefore) << c.name;
        EXPECT_EQ(p.deadline, c.plan.deadline) << c.name;
    }
}

// A middle game with no four on the board: White (the engine) to move.
const std::vector<std::string> kMiddleGame = {"BOARD", "7,7,2", "8,8,1", "9,7,2",
                                              "6,6,1", "7,9,2", "DONE"};

// Black to move; the search's choice differs from the plain neighbour move
// the session falls back on when no iteration completed.
const std::vector<std::string> kBlackToMove = {"BOARD", "7,7,1", "8,8,2", "6,8,1",
                                               "8,6,2", "5,9,1", "9,5,2", "DONE"};

struct Report {
    int depth;
    long nodes;
    std::string firstMove;
};

Report ParseReport(const std::string& line) {
    Report r{};
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        if (word == "depth") in >> r.depth;
        if (word == "nodes") in >> r.nodes;
        if (word == "line") in >> r.firstMove;
    }
    return r;
}

// With a fake clock the stop is repeatable: deepening stops part-way and the
// answer is the first move of the last iteration reported.
TEST_F(SessionTest, ClockStopAnswersTheLastCompletedIteration) {
    NewSession(20);  // 20 ms per reading of the clock: a few iterations fit
    Send({"INFO rule 0", "INFO timeout_turn 1000", "START 15"});
    const std::string answer = Ask(kBlackToMove);
    const std::vector<std::string> reports = Reports();
    ASSERT_GE(reports.size(), 2u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(ParseReport(reports[i]).depth, kFirstHorizon + static_cast<int>(i)) << reports[i];
    }
    EXPECT_LT(ParseReport(reports.back()).depth, kTimedDepth + kDepthToTarget)
        << "the clock, not the deepening target, ended the think";
    EXPECT_EQ(ParseReport(reports.back()).firstMove, answer);
}

TEST_F(SessionTest, NodeAndDepthCapsEndTheDeepening) {
    NewSession(0);
    Send({"INFO rule 0", "INFO timeout_turn 10000", "INFO max_depth 5", "START 15"});
    Ask(kMiddleGame);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(ParseReport(Reports().back()).depth, 5);

    NewSession(0);
    Send({"INFO rule 0", "INFO timeout_turn 10000", "INFO max_node 20000", "START 15"});
    const std::string answer = Ask(kMiddleGame);
    const std::vector<std::string> reports = Reports();
    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_LT(ParseReport(reports[i]).nodes, 20000) << "only the last may pass the cap";
    }
    EXPECT_EQ(ParseReport(reports.back()).firstMove, answer);
}

// The real clock: the answer comes within the turn limit. The bound allows for
// a loaded machine; the time taken is printed.
TEST_F(SessionTest, TimedSearchAnswersWithinItsLimit) {
    constexpr std::int64_t kTurnLimit = 1000;
    constexpr std::int64_t kLoadAllowance = 500;
    NewSession(0);
    Send({"INFO rule 0", "INFO timeout_turn " + std::to_string(kTurnLimit), "START 15"});
    const std::int64_t start = SteadyNow();
    Ask(kMiddleGame);
    const std::int64_t taken = SteadyNow() - start;
    std::printf("turn limit %lld ms: answered in %lld ms after %zu iterations\n",
                static_cast<long long>(kTurnLimit), static_cast<long long>(taken),
                Reports().size());
    EXPECT_LT(taken, kTurnLimit + kLoadAllowance);
    EXPECT_FALSE(Reports().empty());

    // The match clock's share: a tenth of the turn limit here.
    NewSession(0);
    Send({"INFO rule 0", "INFO timeout_turn 30000", "INFO timeout_match 60000",
          "INFO time_left 1600", "START 15"});
    const std::int64_t matchStart = SteadyNow();
    Ask(kMiddleGame);
    const std::int64_t matchTaken = SteadyNow() - matchStart;
    std::printf("time left 1600 ms: answered in %lld ms\n", static_cast<long long>(matchTaken));
    EXPECT_LT(matchTaken, 100 + kLoadAllowance);
    EXPECT_LE(session_->Time().timeLeft, 1600 - (matchTaken > 1 ? matchTaken - 1 : 0))
        << "the think is taken off the time left";
}

struct ForcedCase {
    const char* name;
    std::vector<std::string> picture;
    bool blackIsOurs;
    const char* answer;
};

const std::vector<ForcedCase> kForcedCases = {
    {"block the opponent's four",
     {"O..............", "...............", "...............", "...............", "...............",
      "...............", "...............", "..OXXXX........", "...............", "...............",
      "...............", "...............", "...............", "...............",
      "O.............."},
     false,
     "7,7"},
    {"our five before the opponent's",
     {"...............", "..........X....", "..........O....", "..........O....", "..........O....",
      "..........O....", "...............", "..OXXXX........", "...............", "...............",
      "...............", "...............", "...............", "...............",
      "..............X"},
     false,
     "10,6"},
    {"Black blocks White's four",
     {"...............", "...............", "....X..........", "...............", "...............",
      "...............", "...............", ".XOOOO.........", "...............", "...............",
      "...............", "...............", "...............", ".X.............",
      "..............X"},
     true,
     "6,7"},
};

TEST_F(SessionTest, ForcedMovesAreAnsweredAtOnce) {
    constexpr std::int64_t kForcedLimit = 100;
    for (const ForcedCase& c : kForcedCases) {
        for (const char* rule : {"INFO rule 4", "INFO rule 0"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + rule);
            NewSession(0);
            Send({rule, "INFO timeout_turn 30000", "START 15"});
            const std::int64_t start = SteadyNow();
            EXPECT_EQ(Ask(BoardCommand(c.picture, c.blackIsOurs)), c.answer);
            EXPECT_LT(SteadyNow() - start, kForcedLimit);
            EXPECT_TRUE(Reports().empty()) << "no search";
        }
    }
}

// The search's own report: one call per completed iteration, horizons from the
// first up, the last call's move being Think's answer; a stop set by the hook
// ends the search with -1 after that iteration.
std::vector<int> reportedHorizons;
CellIndex reportedMove = 0;
int stopAfterIterations = 0;

void RecordIteration(CellIndex move, int, int horizon) {
    reportedHorizons.push_back(horizon);
    reportedMove = move;
    if (stopAfterIterations > 0 &&
        static_cast<int>(reportedHorizons.size()) == stopAfterIterations) {
        search.stopRequest = 1;
    }
}

TEST_F(SessionTest, IterationHookSeesEveryCompletedIteration) {
    constexpr int kLevel = 2;
    for (const int stopAfter : {0, 2}) {
        SCOPED_TRACE(stopAfter == 0 ? "full deepening" : "stopped after two iterations");
        Send({"INFO rule 0", "INFO level " + std::to_string(kLevel), "START 15"});
        Send(kMiddleGame);
        const std::vector<CellIndex> game(session_->Moves().begin(), session_->Moves().end() - 1);
        ResetPosition();
        SelectRuleTables(0);
        for (const CellIndex c : game) MakeMove(c);

        reportedHorizons.clear();
        stopAfterIterations = stopAfter;
        SetIterationHook(RecordIteration);
        const CellIndex result = Think(LevelDepth(kLevel), LevelStyle(kLevel));
        SetIterationHook(nullptr);
        ASSERT_FALSE(reportedHorizons.empty());
        for (std::size_t i = 0; i < reportedHorizons.size(); ++i) {
            EXPECT_EQ(reportedHorizons[i], kFirstHorizon + static_cast<int>(i));
        }
        if (stopAfter == 0) {
            EXPECT_EQ(result, reportedMove);
            EXPECT_EQ(reportedHorizons.back(), search.lastHorizon);
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(reportedHorizons.size(), 2u);
        }
    }
}

}  // namespace
}  // namespace quintara
