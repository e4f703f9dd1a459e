// The engine's input thread: the inbox between the reader and the session, and
// whole sessions served over a pipe, where YXSTOP and END reach a running
// think at once and every other command waits for its answer.
#include "protocol/serve.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/gomocup.h"

namespace quintara {
namespace {

using Status = LineReader::Status;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Puts and publishes the lines as the reader does with what it read together.
void PutLines(Inbox& inbox, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) inbox.Put(Status::kLine, line);
    inbox.Publish();
}

TEST(InboxTest, StopsAreRaisedWhileTheyWait) {
    Inbox inbox;
    const std::atomic<bool>& stop = inbox.Interrupts().Stop();
    PutLines(inbox, {"TURN 7,7"});
    EXPECT_FALSE(stop.load());
    inbox.Put(Status::kLine, " yxstop");
    EXPECT_TRUE(stop.load()) << "raised as soon as it is read, before it is published";
    PutLines(inbox, {"YXSTOP"});
    EXPECT_EQ(inbox.Take().text, "TURN 7,7");
    EXPECT_EQ(inbox.Take().text, " yxstop");
    EXPECT_TRUE(stop.load()) << "a second YXSTOP still waits";
    EXPECT_EQ(inbox.Take().text, "YXSTOP");
    EXPECT_FALSE(stop.load()) << "lowered once every stop is taken";

    inbox.Put(Status::kTooLong, "");
    PutLines(inbox, {"YXSTOPPED", "END", "ABOUT"});
    EXPECT_FALSE(stop.load()) << "only the command word counts, and END outside a think";
    inbox.Close();
    EXPECT_EQ(inbox.Take().kind, Inbox::Kind::kTooLong);
    EXPECT_EQ(inbox.Take().text, "YXSTOPPED");
    EXPECT_EQ(inbox.Take().text, "END");
    EXPECT_EQ(inbox.Take().text, "ABOUT");
    EXPECT_EQ(inbox.Take().kind, Inbox::Kind::kEnd);
    EXPECT_EQ(inbox.Take().kind, Inbox::Kind::kEnd);
}

// What END and the end of the input do to a think, by whether they were read
// before it began or while it ran.
TEST(InboxTest, EndBeforeAThinkHurriesItAndDuringItStopsIt) {
    struct EndCase {
        const char* name;
        bool beforeThink;
        bool endLine;  // END, or else the end of the input
        bool hurried;
        bool stops;
        bool dropsMove;
    };
    const EndCase cases[] = {
        {"END before the think: the fastest answer", true, true, true, false, false},
        {"end of input before the think: the same", true, false, true, false, false},
        {"END during the think: stopped, no move", false, true, false, true, true},
        {"end of input during the think: stopped, its move", false, false, false, true, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Inbox inbox;
        ThinkInterrupts& interrupts = inbox.Interrupts();
        const auto end = [&] { c.endLine ? PutLines(inbox, {"END"}) : inbox.Close(); };
        PutLines(inbox, {"TURN 7,7"});
        if (c.beforeThink) end();
        EXPECT_EQ(inbox.Take().text, "TURN 7,7");
        EXPECT_FALSE(interrupts.Stop().load());
        EXPECT_EQ(interrupts.BeginThink(), c.hurried);
        if (!c.beforeThink) end();
        EXPECT_EQ(interrupts.Stop().load(), c.stops);
        EXPECT_EQ(interrupts.EndThink(), c.dropsMove);
        EXPECT_FALSE(interrupts.Stop().load()) << "no think, nothing to stop";
    }
}

// The session sees lines once they are published, so that what was read
// together is there together.
TEST(InboxTest, LinesWaitUntilPublished) {
    Inbox inbox;
    inbox.Put(Status::kLine, "START 15");
    std::atomic<bool> taken{false};
    std::thread session([&] {
        EXPECT_EQ(inbox.Take().text, "START 15");
        taken = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(taken.load());
    inbox.Publish();
    session.join();
    EXPECT_TRUE(taken.load());
}

// A full inbox drops what is read until the session has caught up with it,
// under one mark; a YXSTOP among the dropped lines still stops, END is kept.
TEST(InboxTest, AFullInboxDropsLinesUnderOneMark) {
    constexpr std::size_t kBound = 200;
    Inbox inbox(kBound);
    const std::atomic<bool>& stop = inbox.Interrupts().Stop();
    const std::string longLine(kBound * 2, 'x');
    PutLines(inbox, {longLine, "ABOUT", "YXSTOP"});
    inbox.Put(Status::kTooLong, "");
    EXPECT_TRUE(stop.load()) << "a dropped YXSTOP stops";
    EXPECT_EQ(inbox.Take().text, longLine)
        << "a line longer than the bound goes into an empty inbox";
    PutLines(inbox, {"TURN 1,1"});
    const Inbox::Entry mark = inbox.Take();
    EXPECT_EQ(mark.kind, Inbox::Kind::kDropped);
    EXPECT_EQ(mark.dropped, 4) << "dropped until the mark is taken, though there was room";
    EXPECT_FALSE(stop.load()) << "the dropped YXSTOP is handled with its mark";
    PutLines(inbox, {"ABOUT", "END"});
    inbox.Close();
    EXPECT_EQ(inbox.Take().text, "ABOUT");
    EXPECT_EQ(inbox.Take().text, "END");
    EXPECT_EQ(inbox.Take().kind, Inbox::Kind::kEnd);

    Inbox full(kBound);
    PutLines(full, {longLine, "END"});
    full.Close();
    EXPECT_EQ(full.Take().text, longLine);
    EXPECT_EQ(full.Take().text, "END") << "END is kept past the bound";
}

// A session served on its own thread over a pipe; the test writes the lines
// and reads the answers as they come.
class ServedSession {
  public:
    ServedSession() {
        EXPECT_EQ(pipe(fds_), 0);
        session_ = std::make_unique<GomocupSession>(NowMs, [this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
            changed_.notify_all();
        });
        server_ = std::thread([this] {
            Serve(*session_, FileDescriptorSource(fds_[0]));
            std::lock_guard lock(mutex_);
            served_ = true;
            changed_.notify_all();
        });
    }

    ~ServedSession() {
        CloseInput();
        server_.join();
        close(fds_[0]);
    }

    // Writes the lines in one write, as a manager sends a batch of commands.
    void Send(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void CloseInput() {
        if (fds_[1] >= 0) close(fds_[1]);
        fds_[1] = -1;
    }

    // The next answer that is no MESSAGE, or nothing within `timeoutMs`.
    std::optional<std::string> NextAnswer(std::int64_t timeoutMs) {
        return Next(timeoutMs,
                    [](const std::string& line) { return line.rfind("MESSAGE", 0) != 0; });
    }

    // Waits for the next iteration report: true when one came, so a think runs.
    bool NextReport(std::int64_t timeoutMs) {
        return Next(timeoutMs,
                    [](const std::string& line) { return line.rfind("MESSAGE depth ", 0) == 0; })
            .has_value();
    }

    // True once Serve has returned, waiting up to `timeoutMs`.
    bool Served(std::int64_t timeoutMs) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [this] { return served_; });
    }

    // The answers not yet read, MESSAGE lines left out.
    std::vector<std::string> UnreadAnswers() {
        std::vector<std::string> answers;
        while (std::optional<std::string> a = NextAnswer(0)) answers.push_back(*a);
        return answers;
    }

    // Only once Serve has returned.
    const GomocupSession& Session() const { return *session_; }

  private:
    template <class Wanted>
    std::optional<std::string> Next(std::int64_t timeoutMs, Wanted wanted) {
        std::unique_lock lock(mutex_);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (read_ < lines_.size()) {
                const std::string& line = lines_[read_++];
                if (wanted(line)) return line;
            }
            if (changed_.wait_until(lock, end) == std::cv_status::timeout &&
                read_ == lines_.size()) {
                return std::nullopt;
            }
        }
    }

    int fds_[2] = {-1, -1};
    std::unique_ptr<GomocupSession> session_;
    std::thread server_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::size_t read_ = 0;
    bool served_ = false;
};

// A middle game under Renju with White, the engine, to move: no quick win, so
// the think runs to its clock.
const std::vector<std::string> kMiddleGame = {"BOARD", "7,7,2", "8,8,1", "9,7,2",
                                              "6,6,1", "7,9,2", "DONE"};
// A YXBOARD whose position shows in YXSHOWFORBID: Black, the engine, to move
// with a double three at 4,4.
const std::vector<std::string> kForbidBoard = {"YXBOARD", "4,3,1",  "3,4,1",       "5,4,1",
                                               "4,5,1",   "0,10,2", "2,10,2",      "4,10,2",
                                               "6,10,2",  "DONE",   "YXSHOWFORBID"};

// Turn limits: long enough that only a stop ends the think, or short enough to
// wait for. How long a stop may take on a loaded machine.
constexpr std::int64_t kLongTurnMs = 60000;
constexpr std::int64_t kShortTurnMs = 1000;
constexpr std::int64_t kStopAllowanceMs = 2000;
constexpr std::int64_t kStartTimeoutMs = 30000;

// The first lines of every served session: a small hash, and two threads so
// that a think that should have been stopped does not take every core.
const std::vector<std::string> kSetUp = {"INFO max_memory 16777216", "INFO thread_num 2"};

struct InterruptCase {
    const char* name;
    bool duringThink;
    std::vector<std::string> send;  // then the input is closed, if `closes`
    bool closes;
    // The answers to `send`, in order: "<move>" for any point.
    std::vector<std::string> answers;
    bool ends;
};

const std::vector<InterruptCase> kInterruptCases = {
    {"YXSTOP during a think answers at once",
     true,
     {"YXSTOP", "ABOUT"},
     false,
     {"<move>", AboutLine()},
     false},
    {"YXSTOP outside a think does nothing",
     false,
     {"YXSTOP", "ABOUT"},
     false,
     {AboutLine()},
     false},
    {"END during a think exits at once without a move", true, {"END", "ABOUT"}, false, {}, true},
    {"END outside a think exits", false, {"END", "ABOUT"}, false, {}, true},
    {"the end of input during a think stops it: its move, then the exit",
     true,
     {},
     true,
     {"<move>"},
     true},
    {"YXBOARD during a think waits for the move",
     true,
     kForbidBoard,
     false,
     {"<move>", "FORBID 0404."},
     false},
    {"YXBOARD outside a think sets the board only",
     false,
     kForbidBoard,
     false,
     {"FORBID 0404."},
     false},
};

TEST(ServeTest, StopEndAndBoardDuringAndOutsideAThink) {
    ASSERT_TRUE(LoadEngineTables());
    const std::regex point("\\d+,\\d+");
    for (const InterruptCase& c : kInterruptCases) {
        SCOPED_TRACE(c.name);
        const bool waits = !c.send.empty() && c.send.front() == "YXBOARD";
        ServedSession served;
        served.Send(kSetUp);
        served.Send({"INFO rule 4",
                     "INFO timeout_turn " + std::to_string(waits ? kShortTurnMs : kLongTurnMs),
                     "START 15"});
        ASSERT_EQ(served.NextAnswer(kStartTimeoutMs).value_or("no answer"), "OK");
        if (c.duringThink) {
            served.Send(kMiddleGame);
            ASSERT_TRUE(served.NextReport(kStartTimeoutMs)) << "the think runs";
        }
        const std::int64_t sent = NowMs();
        if (!c.send.empty()) served.Send(c.send);
        if (c.closes) served.CloseInput();
        int movesAnswered = 0;
        for (const std::string& want : c.answers) {
            const std::string answer =
                served.NextAnswer(waits ? kShortTurnMs + kStopAllowanceMs : kStopAllowanceMs)
                    .value_or("no answer");
            if (want == "<move>") {
                EXPECT_TRUE(std::regex_match(answer, point)) << answer;
                ++movesAnswered;
            } else {
                EXPECT_EQ(answer, want);
            }
        }
        if (c.ends) {
            EXPECT_TRUE(served.Served(kStopAllowanceMs)) << "END ends the session at once";
            EXPECT_TRUE(served.UnreadAnswers().empty());
            EXPECT_EQ(served.Session().Moves().size(), (c.duringThink ? 5u : 0u) + movesAnswered)
                << "no move after END";
        } else {
            EXPECT_LT(NowMs() - sent, (waits ? kShortTurnMs : 0) + kStopAllowanceMs);
        }
    }
}

// Commands sent during a think are answered after its move, in order.
TEST(ServeTest, CommandsDuringAThinkWaitForItsMove) {
    ASSERT_TRUE(LoadEngineTables());
    ServedSession served;
    served.Send({"INFO rule 0", "INFO max_memory 16777216",
                 "INFO timeout_turn " + std::to_string(kShortTurnMs), "START 15"});
    ASSERT_EQ(served.NextAnswer(kStartTimeoutMs).value_or("no answer"), "OK");
    served.Send(kMiddleGame);
    ASSERT_TRUE(served.NextReport(kStartTimeoutMs));
    served.Send({"TAKEBACK 7,9", "ABOUT"});
    const std::string move = served.NextAnswer(kShortTurnMs + kStopAllowanceMs).value_or("");
    EXPECT_TRUE(std::regex_match(move, std::regex("\\d+,\\d+"))) << move;
    EXPECT_EQ(served.NextAnswer(kStopAllowanceMs).value_or("no answer").rfind("ERROR", 0), 0u)
        << "7,9 is no longer the last stone";
    EXPECT_EQ(served.NextAnswer(kStopAllowanceMs).value_or("no answer"), AboutLine());
    served.CloseInput();
    ASSERT_TRUE(served.Served(kStopAllowanceMs)) << "the end of the input ends the session";
    EXPECT_EQ(served.Session().Moves().size(), 6u);
}

// Scripts: every command sent before END, or before the input ends, in the
// same write, is answered in order, a think among them at once; then the
// session ends. The turn limit is long, so only the cut makes the answer come.
TEST(ServeTest, CommandsBeforeTheEndAreAnsweredInOrder) {
    struct ScriptCase {
        const char* name;
        std::vector<std::string> send;
        bool endLine;                      // END after `send`, or else the input closed with it
        std::vector<std::string> answers;  // "<move>" for any point
    };
    const std::string longTurn = "INFO timeout_turn " + std::to_string(kLongTurnMs);
    const std::vector<ScriptCase> cases = {
        {"START, BEGIN, ABOUT and END",
         {"START 15", "BEGIN", "ABOUT"},
         true,
         {"OK", "7,7", AboutLine()}},
        {"a TURN before END: its fastest answer",
         {longTurn, "START 15", "TURN 7,7", "ABOUT"},
         true,
         {"OK", "<move>", AboutLine()}},
        {"a TURN and a BOARD before the end of input",
         {longTurn, "START 15", "TURN 7,7", "YXSHOWFORBID", "BOARD", "7,7,2", "8,8,1", "9,7,2",
          "DONE"},
         false,
         {"OK", "<move>", "FORBID .", "<move>"}},
        {"a classic level before END",
         {"INFO level 4", longTurn, "START 15", "TURN 7,7"},
         true,
         {"OK", "<move>"}},
    };
    ASSERT_TRUE(LoadEngineTables());
    const std::regex point("\\d+,\\d+");
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServedSession served;
        std::vector<std::string> script = kSetUp;
        script.insert(script.end(), c.send.begin(), c.send.end());
        if (c.endLine) script.push_back("END");
        served.Send(script);
        if (!c.endLine) served.CloseInput();
        for (const std::string& want : c.answers) {
            const std::string answer = served.NextAnswer(kStartTimeoutMs).value_or("no answer");
            if (want == "<move>") {
                EXPECT_TRUE(std::regex_match(answer, point)) << answer;
            } else {
                EXPECT_EQ(answer, want);
            }
        }
        EXPECT_TRUE(served.Served(kStopAllowanceMs));
        EXPECT_TRUE(served.UnreadAnswers().empty());
    }
}

// A YXSTOP behind 2 MiB of input sent during a think still stops it: the
// lines beyond the buffer are dropped with one ERROR, in their place, and
// what comes after is answered again.
TEST(ServeTest, AStopGetsThroughAFullBuffer) {
    ASSERT_TRUE(LoadEngineTables());
    ServedSession served;
    served.Send(kSetUp);
    served.Send({"INFO timeout_turn " + std::to_string(kLongTurnMs), "START 15"});
    ASSERT_EQ(served.NextAnswer(kStartTimeoutMs).value_or("no answer"), "OK");
    served.Send(kMiddleGame);
    ASSERT_TRUE(served.NextReport(kStartTimeoutMs)) << "the think runs";
    // Lines with no answer: the kept ones are handled silently after the move.
    const std::vector<std::string> flood(2 * kInboxBytes / 1024,
                                         std::string(1000, ' ') + "INFO pondering 0");
    served.Send(flood);
    served.Send({"YXSTOP"});
    const std::string move = served.NextAnswer(kStopAllowanceMs).value_or("no answer");
    EXPECT_TRUE(std::regex_match(move, std::regex("\\d+,\\d+"))) << move;
    const std::string dropped = served.NextAnswer(kStartTimeoutMs).value_or("no answer");
    EXPECT_EQ(dropped.rfind("ERROR ", 0), 0u) << dropped;
    EXPECT_NE(dropped.find(" lines dropped"), std::string::npos) << dropped;
    served.Send({"ABOUT"});
    EXPECT_EQ(served.NextAnswer(kStartTimeoutMs).value_or("no answer"), AboutLine());
}

}  // namespace
}  // namespace quintara
