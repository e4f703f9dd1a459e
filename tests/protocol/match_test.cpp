// Whole games between two pbrain-quintara processes, with this test as the
// manager: it starts both, passes the moves, keeps their clocks and referees
// every stone with the engine, in Renju and in free rules. Also what one
// process makes of input no manager should send.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/position.h"
#include "protocol/gomocup.h"

namespace quintara {
namespace {

// The position the match's referee judges the games on.
EngineState engine{};

constexpr std::int64_t kTurnLimitMs = 100;
#ifdef QUINTARA_SLOW_ENGINE
// At every move such an engine spends some 25 ms beyond its think on a loaded
// machine, which a whole board of moves on 4 s cannot pay for.
constexpr std::int64_t kMatchLimitMs = 16000;
#else
constexpr std::int64_t kMatchLimitMs = 4000;
#endif
// Allowance for pipes and scheduling on a loaded machine, beyond the limits.
constexpr std::int64_t kLoadAllowanceMs = 400;
// Loading the tables may be slow in an instrumented build.
constexpr std::int64_t kStartTimeoutMs = 30000;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// One engine process on a pair of pipes.
class EngineProcess {
  public:
    explicit EngineProcess(const char* path) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[0]);
            close(toChild[1]);
            close(fromChild[0]);
            close(fromChild[1]);
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }

    ~EngineProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
    }

    bool Running() const { return pid_ > 0; }

    void Send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // The next line that is not a MESSAGE, or nothing when none comes in time.
    std::optional<std::string> ReadAnswer(std::int64_t timeoutMs) {
        const std::int64_t end = NowMs() + timeoutMs;
        for (;;) {
            const std::size_t newline = buffer_.find('\n');
            if (newline != std::string::npos) {
                std::string line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                if (line.rfind("MESSAGE", 0) == 0) continue;
                return line;
            }
            const std::int64_t left = end - NowMs();
            if (left <= 0) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Sends END and waits for the exit; the exit status, or -signal.
    int Finish() {
        Send("END");
        close(in_);
        in_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

// The exact Renju judgement of a Black stone on the empty `cell` of the
// referee's position. The match asks for it here only.
bool ForbiddenForBlack(CellIndex cell) {
    return IsForbiddenVerdict(engine.JudgeBlackMove(cell));
}

// True when a stone of colour C on the empty `cell` completes five.
template <Colour C>
bool MakesFive(CellIndex cell) {
    for (const int d : kLineSteps) {
        if (Side<C>::ThreatTable(engine)[engine.LineKeyAt<C>(cell, d)] == kThreatFive) return true;
    }
    return false;
}

enum class BlackMove {
    kAllowed,
    kForcedForbidden,  // forbidden, but the one block of White's five, with no five of Black's
    kForbidden,        // forbidden where Black had a choice: the engine is at fault
};

// Judges Black's next stone on the empty `cell` under Renju.
BlackMove RefereeBlackMove(CellIndex cell) {
    if (!ForbiddenForBlack(cell)) return BlackMove::kAllowed;
    bool blackHasFive = false;
    for (CellIndex c = kFirstCell; c <= kLastCell && !blackHasFive; ++c) {
        blackHasFive = IsBoardCell(c) && engine.IsCellEmpty(c) && MakesFive<Colour::Black>(c);
    }
    return MakesFive<Colour::White>(cell) && !blackHasFive ? BlackMove::kForcedForbidden
                                                           : BlackMove::kForbidden;
}

struct MatchResult {
    int stones = 0;
    const char* ending = "unfinished";
    std::int64_t longestTurnMs = 0;
    std::int64_t usedMs[2] = {0, 0};
};

// Plays one game, the first engine Black; fails the test on an illegal move,
// a forbidden move that Black was not forced into, a missing answer or an
// overrun clock.
MatchResult PlayGame(bool renju) {
    MatchResult result;
    EngineProcess engines[2] = {EngineProcess(PBRAIN_PATH), EngineProcess(PBRAIN_PATH)};
    for (EngineProcess& e : engines) {
        EXPECT_TRUE(e.Running());
        e.Send("INFO timeout_turn " + std::to_string(kTurnLimitMs));
        e.Send("INFO timeout_match " + std::to_string(kMatchLimitMs));
        e.Send("INFO time_left " + std::to_string(kMatchLimitMs));
        e.Send(renju ? "INFO rule 4" : "INFO rule 0");
        e.Send("START 15");
        EXPECT_EQ(e.ReadAnswer(kStartTimeoutMs).value_or("no answer"), "OK");
    }

    // The manager's own referee.
    engine.InitEngine();
    engine.ResetPosition();
    engine.SelectRuleTables(renju ? 1 : 0);
    const std::regex point("(\\d+),(\\d+)");
    std::string command = "BEGIN";
    for (int side = 0;; side = 1 - side) {
        EngineProcess& e = engines[side];
        if (result.usedMs[side] >= kMatchLimitMs) {
            // A manager ends the game here; the check below fails it.
            result.ending = side == 0 ? "Black lost on time" : "White lost on time";
            break;
        }
        e.Send("INFO time_left " + std::to_string(kMatchLimitMs - result.usedMs[side]));
        const std::int64_t start = NowMs();
        e.Send(command);
        const std::optional<std::string> answer = e.ReadAnswer(kTurnLimitMs + kLoadAllowanceMs);
        const std::int64_t taken = NowMs() - start;
        result.usedMs[side] += taken;
        result.longestTurnMs = std::max(result.longestTurnMs, taken);
        if (!answer) {
            ADD_FAILURE() << "no answer in time at stone " << result.stones + 1;
            break;
        }
        std::smatch m;
        if (!std::regex_match(*answer, m, point)) {
            ADD_FAILURE() << "not a move: " << *answer;
            break;
        }
        const int x = std::stoi(m[1]);
        const int y = std::stoi(m[2]);
        const CellIndex cell = kFirstCell + y * kRowStride + x;
        if (x >= kBoardSize || y >= kBoardSize || !engine.IsCellEmpty(cell)) {
            ADD_FAILURE() << "illegal move " << *answer << " at stone " << result.stones + 1;
            break;
        }
        const BlackMove judged = renju && side == 0 ? RefereeBlackMove(cell) : BlackMove::kAllowed;
        if (judged == BlackMove::kForbidden) {
            ADD_FAILURE() << "Black played the forbidden point " << *answer << " at stone "
                          << result.stones + 1 << " where it had a choice";
        }
        const int verdict = engine.MakeMove(cell);
        ++result.stones;
        if (judged != BlackMove::kAllowed) {
            result.ending = "Black played a forbidden point";
            break;
        }
        if (verdict & kMadeFive) {
            result.ending = side == 0 ? "Black made five" : "White made five";
            break;
        }
        if (result.stones == kBoardCells) {
            result.ending = "full board";
            break;
        }
        command = "TURN " + *answer;
    }
    for (EngineProcess& e : engines) EXPECT_EQ(e.Finish(), 0) << "the engine must exit cleanly";
    for (const std::int64_t used : result.usedMs) {
        EXPECT_LT(used, kMatchLimitMs) << "an engine lost on time";
    }
    EXPECT_LE(result.longestTurnMs, kTurnLimitMs + kLoadAllowanceMs);
    return result;
}

class MatchTest : public ::testing::TestWithParam<bool> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(LoadEngineTables());
        signal(SIGPIPE, SIG_IGN);  // an engine that died shows as a failed write
    }
};

TEST_P(MatchTest, TwoProcessesPlayAWholeGame) {
    const bool renju = GetParam();
    const MatchResult r = PlayGame(renju);
    std::printf("%s: %s after %d stones; longest turn %lld ms; clocks used %lld and %lld ms\n",
                renju ? "Renju" : "free rules", r.ending, r.stones,
                static_cast<long long>(r.longestTurnMs), static_cast<long long>(r.usedMs[0]),
                static_cast<long long>(r.usedMs[1]));
    EXPECT_STRNE(r.ending, "unfinished");
}

INSTANTIATE_TEST_SUITE_P(Rules, MatchTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Renju" : "Free";
                         });

// Black to move on each board, at the point marked '*'; the rows are the
// board's top rows, 'X' Black and 'O' White.
struct JudgeCase {
    const char* name;
    std::vector<std::string> picture;
    BlackMove judged;
};

const std::vector<JudgeCase> kJudgeCases = {
    {"a plain move",
     {"...........", "...........", "...........", "....X......", "...X.X.....", "....X..*...",
      "...........", "...........", "...........", "...........", "O.O.O.O...."},
     BlackMove::kAllowed},
    {"a double three where Black had a choice",
     {"...........", "...........", "...........", "....X......", "...X*X.....", "....X......",
      "...........", "...........", "...........", "...........", "O.O.O.O...."},
     BlackMove::kForbidden},
    {"a double three that blocks White's five",
     {"O..........", ".O.........", "..O........", "...OX......", "...X*X.....", "....X......"},
     BlackMove::kForcedForbidden},
    {"a forbidden block when Black has a five of its own",
     {"O..........", ".O.........", "..O........", "...OX......", "...X*X.....", "....X......",
      "...........", "...........", "...........", "...........", ".....XXXX..", "...........",
      "...........", "...........", "O.O.O.O...."},
     BlackMove::kForbidden},
};

// Sets the referee's position to `picture` under Renju, the stones of each
// colour in picture order, and returns the marked cell.
CellIndex SetUpRenju(const std::vector<std::string>& picture) {
    std::vector<CellIndex> black;
    std::vector<CellIndex> white;
    CellIndex marked = 0;
    for (std::size_t y = 0; y < picture.size(); ++y) {
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            const CellIndex cell =
                kFirstCell + static_cast<int>(y) * kRowStride + static_cast<int>(x);
            if (picture[y][x] == 'X') black.push_back(cell);
            if (picture[y][x] == 'O') white.push_back(cell);
            if (picture[y][x] == '*') marked = cell;
        }
    }
    EXPECT_EQ(black.size(), white.size()) << "Black to move";
    engine.InitEngine();
    engine.ResetPosition();
    engine.SelectRuleTables(1);
    for (std::size_t i = 0; i < black.size() && i < white.size(); ++i) {
        engine.MakeMove(black[i]);
        engine.MakeMove(white[i]);
    }
    return marked;
}

// The match's referee fails an engine that plays a forbidden point unless
// that point was Black's only way not to lose at once.
TEST(MatchRefereeTest, ForbiddenMovesAreFaultsUnlessForced) {
    ASSERT_TRUE(LoadEngineTables());
    for (const JudgeCase& c : kJudgeCases) {
        SCOPED_TRACE(c.name);
        const CellIndex cell = SetUpRenju(c.picture);
        EXPECT_EQ(RefereeBlackMove(cell), c.judged);
        EXPECT_TRUE(engine.IsCellEmpty(cell)) << "judging leaves the position as it was";
    }
}

// A line over the reader's bound gets one ERROR and is dropped whole, and an
// answer never quotes more than a few dozen bytes of what was sent.
TEST(EngineInputTest, LongLinesGetOneErrorAndShortAnswers) {
    signal(SIGPIPE, SIG_IGN);
    constexpr std::size_t kLongestQuote = 100;
    EngineProcess e(PBRAIN_PATH);
    ASSERT_TRUE(e.Running());
    e.Send("START 15");
    EXPECT_EQ(e.ReadAnswer(kStartTimeoutMs).value_or("no answer"), "OK");

    e.Send("TURN " + std::string(1 << 20, '7'));
    const std::string tooLong = e.ReadAnswer(kStartTimeoutMs).value_or("no answer");
    EXPECT_EQ(tooLong.rfind("ERROR ", 0), 0u) << tooLong.substr(0, kLongestQuote);
    EXPECT_LE(tooLong.size(), kLongestQuote);

    e.Send(std::string(kMaxLineBytes, 'w'));  // the longest line that is read
    const std::string unknown = e.ReadAnswer(kStartTimeoutMs).value_or("no answer");
    EXPECT_EQ(unknown.rfind("UNKNOWN ", 0), 0u) << unknown.substr(0, kLongestQuote);
    EXPECT_LE(unknown.size(), kLongestQuote);

    e.Send("ABOUT");
    EXPECT_EQ(e.ReadAnswer(kStartTimeoutMs).value_or("no answer"), AboutLine())
        << "the long line left nothing behind";
    EXPECT_EQ(e.Finish(), 0);
}

}  // namespace
}  // namespace quintara
