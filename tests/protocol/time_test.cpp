// Time management: the deadline of a classic level, the strong engine's clock,
// its caps and limits, forced moves answered at once, and the classic search's
// iteration report.
#include <atomic>
#include <cstdio>
#include <limits>
#include <regex>
#include <sstream>

#include "engine/position.h"
#include "protocol/time_control.h"
#include "search/search.h"
#include "session_fixture.h"
#include "strong/engine.h"

namespace quintara {
namespace {

TEST(TurnClockTest, KeepsMarginsBelowTheTurnAndTheMatchTime) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* name;
        TimeSettings settings;
        std::int64_t deadline;
        EngineClock engine;
    };
    const Case cases[] = {
        {"turn limit only", {5000, 0, 0}, 4880, {4920, 0}},
        {"short turn: the classic levels keep a quarter back", {100, 0, 0}, 75, {97, 0}},
        {"a turn of a few milliseconds", {3, 0, 0}, 3, {2, 0}},
        {"a turn of one millisecond", {1, 0, 0}, 1, {1, 0}},
        {"turn limit 0: the fastest answer", {0, 0, 0}, 29880, {kFastestTurnMs, 0}},
        {"match time left", {30000, 180000, 180000}, 29880, {29530, 179880}},
        {"little match time left", {30000, 180000, 1000}, 880, {29530, 880}},
        {"match time used up", {30000, 180000, -20}, 0, {29530, 1}},
        {"fastest play still bounded by the match", {0, 180000, 400}, 300, {kFastestTurnMs, 300}},
        {"the largest limits", {kMax, kMax, kMax}, kMax - 120, {kMax - 2 - kMax / 64, kMax - 120}},
        {"the smallest limits", {kMin, kMin, kMin}, 29880, {kFastestTurnMs, 0}},
        {"a match clock far overrun", {kMax, kMax, kMin}, 0, {kMax - 2 - kMax / 64, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TurnDeadline(c.settings), c.deadline);
        const EngineClock clock = StrongEngineClock(c.settings);
        EXPECT_EQ(clock.turnMs, c.engine.turnMs);
        EXPECT_EQ(clock.matchLeftMs, c.engine.matchLeftMs);
    }
}

// The meter takes a move's cost from the time left at the side's next turn of
// the same game, and only from there.
TEST(MoveCostMeterTest, MeasuresTheSidesNextTurnOfTheSameGame) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Turn {
        std::int64_t timeLeft;
        int stones;
        std::int64_t planned;  // -1: the turn never ends
        std::int64_t perMove;  // the estimate at the start of this turn
    };
    struct Case {
        const char* name;
        std::vector<Turn> turns;
    };
    const Case cases[] = {
        {"no move measured yet", {{4000, 0, 50, strong::kLeastMoveCostMs}}},
        {"the clock charged 20 ms more than planned",
         {{4000, 0, 50, 3}, {3930, 2, 50, 20}, {3850, 4, 0, 25}}},
        {"the mean of the moves measured, rounded up",
         {{1000, 4, 10, 3}, {980, 6, 10, 10}, {959, 8, 0, 11}}},
        {"a new game", {{4000, 10, 50, 3}, {3900, 0, 50, 3}}},
        {"more time left than before: a new match", {{2000, 10, 50, 3}, {4000, 12, 50, 3}}},
        {"a move missed between", {{4000, 10, 50, 3}, {3800, 14, 50, 3}}},
        {"a turn that never ended", {{4000, 10, -1, 3}, {3800, 12, 50, 3}}},
        {"less than planned counts as the least cost", {{4000, 10, 50, 3}, {3990, 12, 50, 3}}},
        {"clocks of any size",
         {{kMax, 0, 0, 3}, {kMin, 2, 0, kMax}, {kMax, 4, 0, kMax}, {-1, 6, 0, kMax}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveCostMeter meter;
        for (const Turn& t : c.turns) {
            meter.StartTurn(t.timeLeft, t.stones);
            EXPECT_EQ(meter.PerMoveMs(), t.perMove) << "at stone " << t.stones;
            if (t.planned >= 0) meter.EndTurn(t.planned);
        }
    }
    // An outlier, such as the first think's slow start, leaves the estimate after
    // a few moves.
    MoveCostMeter meter;
    std::int64_t left = 10000;
    for (int stones = 0; stones < 40; stones += 2) {
        meter.StartTurn(left, stones);
        meter.EndTurn(30);
        left -= 30 + (stones == 0 ? 200 : 5);
    }
    meter.StartTurn(left, 40);
    EXPECT_EQ(meter.PerMoveMs(), 5);
}

// The manager's clock as a loaded machine runs it: every move costs some
// milliseconds beyond its think, and every think overruns its budget. With the
// cost measured and kept back for the moves still to play, a 4 s clock lasts
// every move of a whole board. A fixed reserve of a few milliseconds a move
// once let such a clock run out after about sixty moves under a full test run.
TEST(MoveCostMeterTest, MatchClockLastsAWholeBoardOnALoadedMachine) {
    struct Load {
        std::int64_t overheadMs;  // the way to the manager and back
        std::int64_t overrunMs;   // past the think's budget
    };
    for (const Load load : {Load{0, 0}, Load{2, 0}, Load{12, 8}, Load{4, 20}}) {
        for (const std::int64_t turnMs : {0, 100, 1000}) {
            constexpr std::int64_t kMatchMs = 4000;
            MoveCostMeter meter;
            std::int64_t left = kMatchMs;
            for (int stones = 0; stones < kBoardCells; stones += 2) {
                meter.StartTurn(left, stones);
                const EngineClock clock = StrongEngineClock({turnMs, kMatchMs, left});
                strong::Limits limits;
                limits.turnTimeMs = clock.turnMs;
                limits.matchTimeLeftMs = clock.matchLeftMs;
                limits.moveCostMs = meter.PerMoveMs();
                const std::int64_t budget = strong::TimeBudgetMs(limits, stones);
                meter.EndTurn(budget);
                left -= budget + load.overrunMs + load.overheadMs;
                ASSERT_GT(left, 0)
                    << "overhead " << load.overheadMs << " ms, overrun " << load.overrunMs
                    << " ms, turn " << turnMs << " ms, at stone " << stones;
            }
        }
    }
}

// The session meters its strong moves from the time left the manager sends
// before each turn: here the manager charges 40 ms more than the session's own
// clock measured for each move.
TEST_F(SessionTest, MetersWhatTheClockChargesBeyondEachThink) {
    constexpr std::int64_t kCharged = 40;
    NewSession(1);
    Send({"INFO rule 0", "INFO thread_num 1", "INFO timeout_turn 60", "INFO timeout_match 100000",
          "INFO time_left 100000", "START 15"});
    EXPECT_EQ(session_->MoveCost().PerMoveMs(), strong::kLeastMoveCostMs);
    Ask({"BEGIN"});
    for (const char* opponent : {"0,0", "14,0", "0,14"}) {
        const std::int64_t left = session_->Time().timeLeft - kCharged;
        Ask({"INFO time_left " + std::to_string(left), std::string("TURN ") + opponent});
    }
    EXPECT_EQ(session_->MoveCost().PerMoveMs(), kCharged);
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

// The strong engine's reports come in the MESSAGE format, and a depth cap
// ends its deepening there with the move of the last line reported.
TEST_F(SessionTest, DepthCapEndsTheStrongDeepening) {
    constexpr int kDepth = 4;
    NewSession(0);
    Send({"INFO rule 0", "INFO thread_num 1", "INFO max_depth " + std::to_string(kDepth),
          "START 15"});
    const std::string answer = Ask(kBlackToMove);
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kDepth));
    const std::regex format(
        "MESSAGE depth \\d+/\\d+ score (-?\\d+|mate -?\\d+) nodes \\d+ speed \\d+ n/s time \\d+ "
        "ms line( \\d+,\\d+)+");
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_TRUE(std::regex_match(reports[i], format)) << reports[i];
        EXPECT_EQ(ParseReport(reports[i]).depth, static_cast<int>(i) + 1) << reports[i];
    }
    EXPECT_EQ(ParseReport(reports.back()).firstMove, answer);
}

// The real clock: the strong engine answers within the turn limit and within
// its share of the match time. The bound allows for a loaded machine; the time
// taken is printed.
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

    // Little time left of the match: a small share of it.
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

// Every time and count the manager may send is taken, however large: the
// think's budgets once overflowed on the largest. The depth cap keeps each
// think short; a sanitizer build catches any overflow on the way.
TEST_F(SessionTest, AnyLimitIsTaken) {
    const std::string kLargest = "9223372036854775807";
    struct Case {
        std::vector<std::string> info;
        bool searched;  // false: too little time, the answer comes without a search
    };
    const Case cases[] = {
        {{"INFO timeout_turn " + kLargest}, true},
        {{"INFO timeout_turn 400000000000000000"}, true},
        {{"INFO timeout_match " + kLargest, "INFO time_left " + kLargest}, true},
        {{"INFO timeout_turn " + kLargest, "INFO timeout_match " + kLargest, "INFO time_left 0"},
         false},
        {{"INFO timeout_turn 1", "INFO timeout_match 400000000000000000", "INFO time_left 1"},
         false},
        {{"INFO timeout_turn 3"}, false},
        {{"INFO max_node " + kLargest, "INFO timeout_turn 50"}, true},
        {{"INFO thread_num 256", "INFO timeout_turn 50"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.front());
        NewSession(0);
        Send({"INFO rule 4", "INFO max_depth 2", "START 15"});
        Send(c.info);
        const std::string answer = Ask(kMiddleGame);
        EXPECT_TRUE(std::regex_match(answer, std::regex("\\d+,\\d+"))) << answer;
        EXPECT_EQ(!Reports().empty(), c.searched);
    }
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
        for (const char* rule : {"INFO rule 4", "INFO rule 1", "INFO rule 0"}) {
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
// first up, the last call's move being Think's answer; a stop raised by the
// call ends the search with -1 after that iteration.
TEST_F(SessionTest, IterationHookSeesEveryCompletedIteration) {
    constexpr int kLevel = 2;
    for (const int stopAfter : {0, 2}) {
        SCOPED_TRACE(stopAfter == 0 ? "full deepening" : "stopped after two iterations");
        Send({"INFO rule 0", "INFO level " + std::to_string(kLevel), "START 15"});
        Send(kMiddleGame);
        const std::vector<CellIndex> game(session_->Moves().begin(), session_->Moves().end() - 1);
        ClassicEngine classic;
        classic.engine.SelectRuleTables(0);
        for (const CellIndex c : game) classic.engine.MakeMove(c);

        std::vector<int> reportedHorizons;
        CellIndex reportedMove = 0;
        std::atomic<bool> stop{false};
        const ThinkControl control{&stop, [&](const SearchProgress& p) {
                                       if (p.kind != SearchProgress::kIteration) return;
                                       reportedHorizons.push_back(p.horizon);
                                       reportedMove = p.move;
                                       if (static_cast<int>(reportedHorizons.size()) == stopAfter) {
                                           stop.store(true);
                                       }
                                   }};
        const CellIndex result = classic.Think(LevelDepth(kLevel), LevelStyle(kLevel), control);
        const SearchState& search = classic.search;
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
