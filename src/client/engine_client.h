// A Gomocup-protocol engine run as a child process: the manager's side of
// the conversation that pbrain-quintara serves. Each call is synchronous and
// bounded: it returns with the engine's answer, or with an error and the
// process ended, within the limits of the configuration, and a think returns
// soon after its stop flag is raised. One thread uses a client at a time;
// only the stop flag may be set from another. Destroying the client ends its
// process (END, then SIGTERM, then SIGKILL) and reaps it.
//
// The calls are synchronous rather than an explicit start and poll because
// the one user of a think is a worker thread behind a player, which has
// nothing else to do while it waits; progress comes through a callback on
// that thread and the stop flag is the one way in from outside.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/child_process.h"
#include "client/message.h"
#include "engine/types.h"

namespace quintara::client {

// No move: not a board cell.
inline constexpr CellIndex kNoMove = 0;

struct EngineConfig {
    std::vector<std::string> command;  // the program and its arguments; no shell
    Rule rule = Rule::kFreeStyle;      // sent as INFO rule
    std::int64_t turnMs = 5000;        // INFO timeout_turn
    std::int64_t matchMs = 0;          // INFO timeout_match; 0 is no match clock
    int threads = 0;                   // INFO thread_num; 0 sends nothing
    std::int64_t memoryBytes = 0;      // INFO max_memory; 0 sends nothing
    // Further INFO lines as "key value", sent after the others.
    std::vector<std::string> extraInfo;
    std::int64_t startTimeoutMs = 5000;  // for the answer to START, and to ABOUT
    std::int64_t toleranceMs = 1000;     // beyond the turn's limit, and after YXSTOP
    std::int64_t graceMs = 500;          // after END, and again after SIGTERM
    // When set, hears every line written to the engine (toEngine) and read
    // from it, on the calling thread: for a log of the conversation.
    std::function<void(bool toEngine, std::string_view line)> transcript;
};

enum class ErrorKind {
    kNone,
    kNotRunning,   // the engine was never started, or has been ended
    kCannotStart,  // the program could not be run, or a setting cannot be sent
    kNoStart,      // no answer to START in time
    kTimeout,      // no answer in time
    kExited,       // the engine exited or crashed
    kEngineError,  // it answered ERROR
    kUnknown,      // it answered UNKNOWN: it does not speak that command
    kMalformed,    // an answer that is not one
    kIllegalMove,  // a point off the board or on a stone
    kBadRequest,   // no position, or no INFO line, from the caller; the engine is untouched
};

struct ClientError {
    ErrorKind kind = ErrorKind::kNone;
    std::string cause;  // in words, with what the engine wrote, quoted

    explicit operator bool() const { return kind != ErrorKind::kNone; }
};

// The limits of one think. Negative values keep what the configuration says.
struct ThinkLimits {
    std::int64_t turnMs = -1;      // sent as INFO timeout_turn when it changes
    std::int64_t timeLeftMs = -1;  // the match clock, sent as INFO time_left
};

// Called on the thinking thread with each MESSAGE as read.
using ProgressCallback = std::function<void(const SearchInfo&)>;

struct ThinkResult {
    // The answer: one move for a think; for the Swap2 opening the stones the
    // engine places (three, two or one), or none when it swaps.
    std::vector<CellIndex> moves;
    bool swap = false;     // Swap2: the engine takes the other colour
    bool stopped = false;  // the stop flag cut the think short
    SearchInfo info;       // every MESSAGE of the think merged, the last one's text
    ClientError error;     // when set, the engine has been ended (but for kBadRequest)

    CellIndex move() const { return moves.empty() ? kNoMove : moves.front(); }
};

class EngineClient {
  public:
    explicit EngineClient(EngineConfig config);
    EngineClient(const EngineClient&) = delete;
    EngineClient& operator=(const EngineClient&) = delete;
    ~EngineClient();

    // Starts the engine, sends START with the board size and, once it has
    // answered OK, the INFO lines of the configuration.
    ClientError Start();

    // The engine's ABOUT line.
    ClientError About(std::string* about);

    // The engine's move in the position after `moves` (Black first), for the
    // side to move. Sends TURN when the position is the last one the engine
    // saw with one move more, BEGIN on an empty board the engine also has,
    // and BOARD otherwise. A raised `stop` sends YXSTOP; the move that comes
    // within the tolerance is the result, marked stopped.
    ThinkResult Think(const std::vector<CellIndex>& moves, const ThinkLimits& limits,
                      const std::atomic<bool>* stop, const ProgressCallback& progress);

    // As Think, but asks with YXNBEST for the `count` best moves, which the
    // engine names in its MESSAGE lines; its answer is the best of them.
    ThinkResult ThinkBest(const std::vector<CellIndex>& moves, int count, const ThinkLimits& limits,
                          const std::atomic<bool>* stop, const ProgressCallback& progress);

    // One step of the Swap2 opening with SWAP2BOARD: on an empty board the
    // engine places three stones; after three it swaps, places a fourth or
    // places two; after five it swaps or places a sixth.
    ThinkResult Swap2(const std::vector<CellIndex>& stones, const ThinkLimits& limits,
                      const std::atomic<bool>* stop, const ProgressCallback& progress);

    // Gives the engine the position after `moves` without a think: TAKEBACK
    // stone by stone when it is the engine's position with stones taken
    // back, YXBOARD otherwise.
    ClientError SetPosition(const std::vector<CellIndex>& moves);

    // Sends "INFO `keyAndValue`", e.g. "max_depth 0", for the next thinks.
    ClientError SendInfo(std::string_view keyAndValue);

    // Sends END and ends the process, as the destructor does.
    void End();

    bool Running() const { return process_.Running(); }
    // The engine's process id, while it runs and after: the caller may check
    // that nothing of it is left.
    pid_t pid() const { return process_.pid(); }

  private:
    enum class Answer { kMove, kSwap2, kOk, kAny };

    // Writes one line; on failure ends the engine and says why.
    ClientError Send(std::string_view line);
    // Whether the ERROR line `error` names the key of an INFO line sent.
    bool RefusesInfo(std::string_view error) const;
    // Sends the INFO lines a think's limits change.
    ClientError SendLimits(const ThinkLimits& limits);
    // Sends `stones` as lines "x,y,who" and DONE, `who` from the side to move.
    ClientError SendStones(const std::vector<CellIndex>& stones);
    // Reads until the answer of the kind asked for, under the deadline and
    // the stop flag; the position is checked against the answer's points.
    // `what` names the answer awaited in a timeout's cause.
    ThinkResult Await(Answer kind, std::string_view what, const std::vector<CellIndex>& position,
                      std::int64_t timeMs, const std::atomic<bool>* stop,
                      const ProgressCallback& progress, std::string* line = nullptr);
    // Reads the answer to a think that has been sent.
    ThinkResult AwaitMove(const std::vector<CellIndex>& moves, const ThinkLimits& limits,
                          const std::atomic<bool>* stop, const ProgressCallback& progress);
    // The turn's limit in force for `limits`, with the match clock.
    std::int64_t TurnLimit(const ThinkLimits& limits) const;
    // Records an error, ends the engine and returns the error.
    ClientError Fail(ErrorKind kind, std::string cause);

    EngineConfig config_;
    ChildProcess process_;
    std::int64_t sentTurnMs_ = -1;
    // The keys of the INFO lines sent so far, in lower case. INFO has no
    // answer, so an ERROR that names one of them refuses that line and not
    // the think it comes in.
    std::vector<std::string> infoKeysSent_;
    // The position the engine holds, when it is known, and the colour it
    // played there (0 Black, 1 White).
    bool knownPosition_ = false;
    std::vector<CellIndex> position_;
    int engineSide_ = 0;
};

}  // namespace quintara::client
