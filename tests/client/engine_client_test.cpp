// The client against pbrain-quintara and against a fake engine that fails
// in each of the ways an engine can: every failure ends with its error and
// the engine's process gone, and no call waits past its limits.
#include "client/engine_client.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client/points.h"

namespace quintara::client {
namespace {

#ifdef QUINTARA_SLOW_ENGINE
// An instrumented engine loads its tables and thinks many times slower.
constexpr std::int64_t kOurStartMs = 60000;
constexpr std::int64_t kOurToleranceMs = 20000;
#else
constexpr std::int64_t kOurStartMs = 20000;
constexpr std::int64_t kOurToleranceMs = 5000;
#endif

// True when nothing is left of process `pid`: it has been reaped, so it is
// neither running nor a zombie waiting for its parent.
bool Gone(pid_t pid) {
    return pid > 0 && kill(pid, 0) == -1 && errno == ESRCH &&
           waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// True when process `pid`, not a child of ours, has ended: it is gone, or
// a zombie that its new parent has yet to reap.
bool Dead(pid_t pid) {
    if (kill(pid, 0) == -1 && errno == ESRCH) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

EngineConfig FakeConfig(std::vector<std::string> arguments) {
    EngineConfig config;
    config.command = {FAKE_ENGINE_PATH};
    config.command.insert(config.command.end(), arguments.begin(), arguments.end());
    config.turnMs = 200;
    config.toleranceMs = 300;
    config.startTimeoutMs = 2000;
    config.graceMs = 100;
    return config;
}

EngineConfig OurConfig() {
    EngineConfig config;
    config.command = {PBRAIN_PATH};
    config.turnMs = 1000;
    config.threads = 1;
    config.memoryBytes = 16 << 20;
    config.rule = Rule::kStandard;
    config.extraInfo = {"max_depth 4"};
    config.startTimeoutMs = kOurStartMs;
    config.toleranceMs = kOurToleranceMs;
    return config;
}

// A fake engine that fails at its k-th think, or earlier, with the error
// that names it.
struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    int goodMoves;  // moves before the failure
    ErrorKind kind;
    const char* causeHas;
};

const std::vector<FailureCase> kFailures = {
    {"a crash after two moves", {"crash", "2"}, 2, ErrorKind::kExited, "signal 6"},
    {"a hang that ignores SIGTERM", {"hang"}, 0, ErrorKind::kTimeout, "no move within 500 ms"},
    {"an ERROR", {"error"}, 0, ErrorKind::kEngineError, "the fake cannot think"},
    {"a move onto a stone", {"occupied"}, 0, ErrorKind::kIllegalMove, "where a stone stands"},
    {"a move off the board", {"off-board"}, 0, ErrorKind::kIllegalMove, "off the board"},
    {"a word for a move", {"garbage"}, 0, ErrorKind::kMalformed, "'pass'"},
    {"a flood without a move", {"flood", "-1"}, 0, ErrorKind::kTimeout, "no move within"},
    {"an answer past the turn", {"slow", "5000"}, 0, ErrorKind::kTimeout, "no move within"},
};

TEST(EngineClientTest, EachFailureEndsTheEngineWithItsCause) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        EngineClient client(FakeConfig(c.arguments));
        ASSERT_FALSE(client.Start());
        const pid_t pid = client.pid();
        std::vector<CellIndex> moves = {CellAt(7, 7)};
        ThinkResult r;
        for (int i = 0; i <= c.goodMoves; ++i) {
            r = client.Think(moves, {}, nullptr, {});
            if (i < c.goodMoves) {
                ASSERT_FALSE(r.error) << r.error.cause;
                moves.push_back(r.move());
                moves.push_back(CellAt(14 - i, 14));  // the opponent's answer
            }
        }
        EXPECT_EQ(r.error.kind, c.kind) << r.error.cause;
        EXPECT_NE(r.error.cause.find(c.causeHas), std::string::npos) << r.error.cause;
        EXPECT_EQ(r.move(), kNoMove);
        EXPECT_FALSE(client.Running());
        EXPECT_TRUE(Gone(pid));
        EXPECT_EQ(client.Think(moves, {}, nullptr, {}).error.kind, ErrorKind::kNotRunning);
    }
}

// INFO asks no answer, and some engines answer an ERROR to a key they do not
// know, sometimes only once a think is under way: that refuses the line, not
// the think, so the moves still come and the refusal is passed on as news.
TEST(EngineClientTest, AnEngineThatRefusesAnInfoLineStillPlays) {
    EngineClient client(FakeConfig({"refuse-info"}));
    ASSERT_FALSE(client.Start());
    std::vector<CellIndex> moves = {CellAt(7, 7)};
    std::vector<std::string> told;
    for (int i = 0; i < 2; ++i) {
        const ThinkResult r = client.Think(moves, {.turnMs = 1000, .timeLeftMs = 60000}, nullptr,
                                           [&](const SearchInfo& info) { told.push_back(info.text); });
        ASSERT_FALSE(r.error) << r.error.cause;
        moves.push_back(r.move());
        moves.push_back(CellAt(14 - i, 14));
    }
    EXPECT_TRUE(client.Running());
    EXPECT_NE(std::find(told.begin(), told.end(), "ERROR Unknown command: TIME_LEFT"), told.end());
}

TEST(EngineClientTest, StartFailsOnSilenceAndOnAMissingProgram) {
    EngineClient mute(FakeConfig({"mute-start"}));
    const ClientError silence = mute.Start();
    EXPECT_EQ(silence.kind, ErrorKind::kNoStart) << silence.cause;
    EXPECT_TRUE(Gone(mute.pid()));

    EngineConfig missing = FakeConfig({});
    missing.command = {"/nonexistent/pbrain-none"};
    EngineClient none(missing);
    const ClientError cannot = none.Start();
    EXPECT_EQ(cannot.kind, ErrorKind::kCannotStart);
    EXPECT_NE(cannot.cause.find("/nonexistent/pbrain-none"), std::string::npos) << cannot.cause;

    EngineConfig injected = FakeConfig({});
    injected.extraInfo = {"rule 0\nBEGIN"};
    EXPECT_EQ(EngineClient(injected).Start().kind, ErrorKind::kCannotStart)
        << "an INFO line cannot smuggle in a command";
}

// Thousands of MESSAGE lines before a move all reach the caller, and the
// move still comes.
TEST(EngineClientTest, AFloodOfMessagesIsReadToTheMove) {
    constexpr int kMessages = 20000;
    EngineConfig config = FakeConfig({"flood", std::to_string(kMessages)});
    config.turnMs = 10000;  // room for the flood on a loaded machine
    EngineClient client(config);
    ASSERT_FALSE(client.Start());
    int heard = 0;
    const ThinkResult r = client.Think({}, {}, nullptr, [&](const SearchInfo&) { ++heard; });
    ASSERT_FALSE(r.error) << r.error.cause;
    EXPECT_EQ(r.move(), CellAt(0, 0));
    EXPECT_EQ(heard, kMessages + 1);  // and the fake's own report
    EXPECT_EQ(r.info.nodes, 2000);
}

// The stop flag sends YXSTOP: an engine that answers it gives its move
// marked stopped; one that does not is ended within the tolerance, however
// long its turn. The owner of a hung think gets its thread back this way and
// can destroy the client, which leaves nothing behind.
TEST(EngineClientTest, StopGetsTheMoveOrEndsTheEngine) {
    for (const char* mode : {"await-stop", "hang"}) {
        SCOPED_TRACE(mode);
        EngineConfig config = FakeConfig({mode});
        config.turnMs = 600000;
        auto client = std::make_unique<EngineClient>(config);
        ASSERT_FALSE(client->Start());
        const pid_t pid = client->pid();
        std::atomic<bool> stop = false;
        ThinkResult r;
        std::thread thinker([&] { r = client->Think({CellAt(0, 0)}, {}, &stop, {}); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
        thinker.join();
        EXPECT_TRUE(r.stopped);
        if (std::string(mode) == "await-stop") {
            EXPECT_FALSE(r.error) << r.error.cause;
            EXPECT_EQ(r.move(), CellAt(1, 0));
            EXPECT_TRUE(client->Running());
        } else {
            EXPECT_EQ(r.error.kind, ErrorKind::kTimeout);
            EXPECT_NE(r.error.cause.find("of YXSTOP"), std::string::npos) << r.error.cause;
        }
        client.reset();
        EXPECT_TRUE(Gone(pid));
    }
}

// Destroying a client whose engine ignores END and SIGTERM still ends it.
TEST(EngineClientTest, DestroyingTheClientEndsAnEngineThatWillNotGo) {
    pid_t pid = -1;
    {
        EngineClient client(FakeConfig({"stubborn"}));
        ASSERT_FALSE(client.Start());
        pid = client.pid();
        ASSERT_FALSE(client.Think({}, {}, nullptr, {}).error);
    }
    EXPECT_TRUE(Gone(pid));
}

// What an engine starts is ended with it: the client signals the engine's
// process group.
TEST(EngineClientTest, EndingTheEngineEndsItsHelpers) {
    EngineClient client(FakeConfig({"helper-hang"}));
    ASSERT_FALSE(client.Start());
    pid_t helper = -1;
    const ThinkResult r = client.Think({}, {}, nullptr, [&](const SearchInfo& i) {
        std::sscanf(i.text.c_str(), "helper %d", &helper);
    });
    EXPECT_EQ(r.error.kind, ErrorKind::kTimeout) << r.error.cause;
    ASSERT_GT(helper, 0);
    // The helper was the engine's child: once killed, something else reaps it.
    constexpr std::int64_t kPatienceMs = 10000;
    const std::int64_t deadline = SteadyMs() + kPatienceMs;
    while (!Dead(helper) && SteadyMs() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Dead(helper));
}

TEST(EngineClientTest, Swap2AndNBestWithTheFake) {
    EngineClient client(FakeConfig({"play"}));
    ASSERT_FALSE(client.Start());
    ThinkResult first = client.Swap2({}, {}, nullptr, {});
    ASSERT_FALSE(first.error) << first.error.cause;
    EXPECT_EQ(first.moves, (std::vector<CellIndex>{CellAt(0, 0), CellAt(1, 0), CellAt(2, 0)}));
    ThinkResult second = client.Swap2(first.moves, {}, nullptr, {});
    ASSERT_FALSE(second.error) << second.error.cause;
    EXPECT_TRUE(second.swap);
    EXPECT_TRUE(second.moves.empty());
    EXPECT_EQ(client.Swap2({CellAt(0, 0)}, {}, nullptr, {}).error.kind, ErrorKind::kBadRequest);
    EXPECT_TRUE(client.Running()) << "a bad request leaves the engine alone";

    std::vector<SearchInfo> reports;
    ThinkResult best = client.ThinkBest({CellAt(0, 0)}, 2, {}, nullptr,
                                        [&](const SearchInfo& i) { reports.push_back(i); });
    ASSERT_FALSE(best.error) << best.error.cause;
    EXPECT_EQ(best.move(), CellAt(1, 0));
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0].line, (std::vector<CellIndex>{CellAt(0, 0), CellAt(1, 0)}));
    EXPECT_EQ(reports[1].score, 20);
}

// The commands written to the engine, without the INFO lines and the
// stones of a position.
struct Commands {
    std::vector<std::string> sent;
    std::vector<std::string> infos;  // the INFO lines, without INFO

    void Hear(bool toEngine, std::string_view line) {
        const bool stone = !line.empty() && line.front() >= '0' && line.front() <= '9';
        if (toEngine && line.starts_with("INFO ")) {
            infos.emplace_back(line.substr(5));
        } else if (toEngine && !stone && line != "DONE") {
            sent.emplace_back(line.substr(0, line.find(' ')));
        }
    }

    // The commands since the last call.
    std::vector<std::string> Take() { return std::exchange(sent, {}); }
};

// A short game with our own engine through every way of passing a
// position: BEGIN, TURN, TAKEBACK, YXBOARD and BOARD, each where it fits;
// its reports are read; a stop ends a long think with a move; it names
// itself; and what it does not speak ends it with UNKNOWN.
TEST(EngineClientTest, PlaysWithOurEngine) {
    Commands commands;
    EngineConfig config = OurConfig();
    config.transcript = [&](bool toEngine, std::string_view line) {
        commands.Hear(toEngine, line);
    };
    EngineClient client(config);
    ASSERT_FALSE(client.Start());
    const pid_t pid = client.pid();
    std::string about;
    ASSERT_FALSE(client.About(&about));
    EXPECT_EQ(about.rfind("name=\"Quintara\"", 0), 0u) << about;
    EXPECT_EQ(commands.Take(), (std::vector<std::string>{"START", "ABOUT"}));
    EXPECT_EQ(commands.infos,
              (std::vector<std::string>{"timeout_turn 1000", "timeout_match 0", "rule 1",
                                        "thread_num 1", "max_memory 16777216", "max_depth 4"}));

    std::vector<CellIndex> moves;
    int reports = 0;
    const ProgressCallback count = [&](const SearchInfo& i) { reports += i.depth ? 1 : 0; };
    // The engine's move after `moves`, sent with `command`.
    auto play = [&](const char* command) {
        SCOPED_TRACE(command);
        const ThinkResult r = client.Think(moves, {}, nullptr, count);
        ASSERT_FALSE(r.error) << r.error.cause;
        ASSERT_TRUE(IsBoardCell(r.move()));
        EXPECT_EQ(std::count(moves.begin(), moves.end(), r.move()), 0);
        EXPECT_EQ(commands.Take(), std::vector<std::string>{command});
        moves.push_back(r.move());
    };
    play("BEGIN");
    moves.push_back(CellAt(0, 0));
    play("TURN");
    moves.push_back(CellAt(14, 0));
    play("TURN");
    EXPECT_GT(reports, 0) << "the engine's MESSAGE lines are read";

    moves.resize(3);  // back a whole turn
    ASSERT_FALSE(client.SetPosition(moves));
    EXPECT_EQ(commands.Take(), (std::vector<std::string>{"TAKEBACK", "TAKEBACK"}));
    moves.push_back(CellAt(0, 14));
    play("TURN");

    moves = {CellAt(3, 3), CellAt(3, 4), CellAt(3, 5)};
    ASSERT_FALSE(client.SetPosition(moves));
    EXPECT_EQ(commands.Take(), std::vector<std::string>{"YXBOARD"});
    moves.push_back(CellAt(10, 10));
    play("BOARD");  // the engine played White on the board it was given

    // A stop raised before the think: YXSTOP follows the TURN at once, and
    // the engine cuts the think that the TURN starts.
    ASSERT_FALSE(client.SendInfo("max_depth 0"));
    moves.push_back(CellAt(10, 11));
    const std::atomic<bool> stop = true;
    const ThinkResult stopped = client.Think(moves, {.turnMs = 600000}, &stop, {});
    EXPECT_TRUE(stopped.stopped);
    ASSERT_FALSE(stopped.error) << stopped.error.cause;
    EXPECT_TRUE(IsBoardCell(stopped.move()));
    EXPECT_EQ(commands.Take(), (std::vector<std::string>{"TURN", "YXSTOP"}));

    // Our engine opens Swap2 with three stones of its choice.
    const ThinkResult swap = client.Swap2({}, {.turnMs = 200}, nullptr, {});
    ASSERT_FALSE(swap.error) << swap.error.cause;
    EXPECT_EQ(std::set<CellIndex>(swap.moves.begin(), swap.moves.end()).size(), 3u);
    EXPECT_EQ(commands.Take(), (std::vector<std::string>{"SWAP2BOARD"}));
    client.End();
    EXPECT_TRUE(Gone(pid));
}

}  // namespace
}  // namespace quintara::client
