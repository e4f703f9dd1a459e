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

TEST(InboxTest, StopAndEndAreRaisedWhileTheyWait) {
    Inbox inbox;
    const ThinkInterrupts& interrupts = inbox.Interrupts();
    inbox.Put(Status::kLine, "TURN 7,7");
    EXPECT_FALSE(interrupts.stop.load());
    inbox.Put(Status::kLine, " yxstop");
    inbox.Put(Status::kLine, "YXSTOP");
    EXPECT_TRUE(interrupts.stop.load()) << "raised while the TURN is answered";
    EXPECT_EQ(inbox.Take().text, "TURN 7,7");
    EXPECT_EQ(inbox.Take().text, " yxstop");
    EXPECT_TRUE(interrupts.stop.load()) << "a second YXSTOP still waits";
    EXPECT_EQ(inbox.Take().text, "YXSTOP");
    EXPECT_FALSE(interrupts.stop.load()) << "lowered once every stop is taken";

    inbox.Put(Status::kTooLong, "");
    inbox.Put(Status::kLine, "YXSTOPPED");
    EXPECT_FALSE(interrupts.stop.load()) << "only the command word counts";
    inbox.Put(Status::kLine, "END");
    EXPECT_TRUE(interrupts.stop.load());
    EXPECT_TRUE(interrupts.end.load());
    inbox.Close();
    EXPECT_EQ(inbox.Take().status, Status::kTooLong);
    EXPECT_EQ(inbox.Take().text, "YXSTOPPED");
    EXPECT_EQ(inbox.Take().text, "END");
    EXPECT_TRUE(interrupts.end.load()) << "END stays raised";
    EXPECT_EQ(inbox.Take().status, Status::kEnd);
    EXPECT_EQ(inbox.Take().status, Status::kEnd);
}

// A full inbox holds the reader back until the session takes a line; a line
// longer than the bound still goes into an empty inbox.
TEST(InboxTest, TheReaderWaitsWhileTheInboxIsFull) {
    constexpr std::size_t kBound = 200;
    Inbox inbox(kBound);
    inbox.Put(Status::kLine, std::string(kBound * 2, 'x'));
    std::atomic<bool> put{false};
    std::thread reader([&] {
        inbox.Put(Status::kLine, "ABOUT");
        put = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(put.load());
    EXPECT_EQ(inbox.Take().text.size(), kBound * 2);
    reader.join();
    EXPECT_TRUE(put.load());
    EXPECT_EQ(inbox.Take().text, "ABOUT");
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

    void Send(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::string text = line + "\n";
            ASSERT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        }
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

struct InterruptCase {
    const char* name;
    bool duringThink;
    std::vector<std::string> send;
    // The answers to `send`, in order: "<move>" for any point.
    std::vector<std::string> answers;
    bool ends;
};

const std::vector<InterruptCase> kInterruptCases = {
    {"YXSTOP during a think answers at once",
     true,
     {"YXSTOP", "ABOUT"},
     {"<move>", AboutLine()},
     false},
    {"YXSTOP outside a think does nothing", false, {"YXSTOP", "ABOUT"}, {AboutLine()}, false},
    {"END during a think exits at once without a move", true, {"END", "ABOUT"}, {}, true},
    {"END outside a think exits", false, {"END", "ABOUT"}, {}, true},
    {"YXBOARD during a think waits for the move",
     true,
     kForbidBoard,
     {"<move>", "FORBID 0404."},
     false},
    {"YXBOARD outside a think sets the board only", false, kForbidBoard, {"FORBID 0404."}, false},
};

TEST(ServeTest, StopEndAndBoardDuringAndOutsideAThink) {
    ASSERT_TRUE(LoadEngineTables());
    const std::regex point("\\d+,\\d+");
    for (const InterruptCase& c : kInterruptCases) {
        SCOPED_TRACE(c.name);
        const bool waits = c.send.front() == "YXBOARD";
        ServedSession served;
        served.Send({"INFO rule 4", "INFO max_memory 16777216",
                     "INFO timeout_turn " + std::to_string(waits ? kShortTurnMs : kLongTurnMs),
                     "START 15"});
        ASSERT_EQ(served.NextAnswer(kStartTimeoutMs).value_or("no answer"), "OK");
        if (c.duringThink) {
            served.Send(kMiddleGame);
            ASSERT_TRUE(served.NextReport(kStartTimeoutMs)) << "the think runs";
        }
        const std::int64_t sent = NowMs();
        served.Send(c.send);
        for (const std::string& want : c.answers) {
            const std::string answer =
                served.NextAnswer(waits ? kShortTurnMs + kStopAllowanceMs : kStopAllowanceMs)
                    .value_or("no answer");
            if (want == "<move>") {
                EXPECT_TRUE(std::regex_match(answer, point)) << answer;
            } else {
                EXPECT_EQ(answer, want);
            }
        }
        if (c.ends) {
            EXPECT_TRUE(served.Served(kStopAllowanceMs)) << "END ends the session at once";
            EXPECT_TRUE(served.UnreadAnswers().empty());
            EXPECT_EQ(served.Session().Moves().size(), c.duringThink ? 5u : 0u)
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

}  // namespace
}  // namespace quintara
