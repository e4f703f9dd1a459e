// The Gomocup ("pbrain") text protocol over the engines: a manager sends one
// command per line and reads the answers. The session owns the game as the
// manager sees it and plays the moves of the strong engine under the
// manager's clock, or of a classic level when the manager chooses one.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "protocol/line_reader.h"
#include "protocol/time_control.h"

namespace quintara {

class ClassicPlayer;
class StrongPlayer;
struct EngineState;

namespace strong {
struct Limits;
struct ThinkResult;
}

// Milliseconds of a steady clock; only differences are used.
using MillisecondClock = std::function<std::int64_t()>;
// Takes one answer line, without its line end.
using LineSink = std::function<void(std::string_view)>;

inline constexpr char kProgramName[] = "Quintara";

// INFO level: 0 to kStrongLevel - 1 choose a classic level, kStrongLevel (the
// default) the strong engine.
inline constexpr int kStrongLevel = 6;

// Bounds of INFO thread_num (0: as many threads as cores) and of the hash that
// INFO max_memory sets: half the limit, and never more than the limit less the
// engine's floor, in whole MiB within these bounds.
inline constexpr int kMaxThreads = 256;
inline constexpr std::size_t kMinHashMiB = 1;
inline constexpr std::size_t kMaxHashMiB = 1024;
// What the engine takes besides its hash on one thread: the program, its
// tables and the searcher (about 14 MiB resident with a 1 MiB hash). A limit
// below this floor and the smallest hash cannot be kept.
inline constexpr std::int64_t kMemoryFloorMiB = 15;

// The hash in MiB for an INFO max_memory of `bytes` (at least 0; 0 is the
// default hash).
std::size_t HashMiBForMemory(std::int64_t bytes);

// The hash in MiB for an INFO hash_size of `kib` KiB (at least 0; 0 is the
// default hash): whole MiB, rounded down, within the bounds above.
std::size_t HashMiBForKiB(std::int64_t kib);

// INFO strength: 0 to this, the default, which plays at full strength.
inline constexpr int kFullStrength = 100;

// YXNBEST ranks at most this many moves.
inline constexpr int kMostBestMoves = 10;

// The turn limit of a think that begins once END or the end of the input has
// been read: the best move found within a few milliseconds.
inline constexpr std::int64_t kEndingTurnMs = 5;

// What reaches a think from the input as soon as it is read. The reader
// thread tells it what it reads, the session thread when a think begins and
// ends; `Stop()` is what a think watches besides its clock. It is raised while
// a YXSTOP waits to be handled, and when END or the end of the input is read
// during a think. A think that begins after END or the end of the input was
// read gives its fastest answer and is not stopped by them.
class ThinkInterrupts {
  public:
    // Reader side: a YXSTOP was read, or `count` of them have been handled.
    void StopRead();
    void StopsHandled(int count);
    // Reader side: END (`endLine`) or the end of the input was read. It stops
    // a think under way, and END also drops that think's move.
    void EndRead(bool endLine);

    // Session side: a think begins; true when it is to give its fastest
    // answer, END or the end of the input having been read before it.
    bool BeginThink();
    // Session side: the think has ended; true when END came during it, so
    // that its move is dropped and the session ends.
    bool EndThink();

    const std::atomic<bool>& Stop() const { return stop_; }

  private:
    // Sets stop_ from the state; with mutex_ held.
    void Update();

    std::mutex mutex_;
    std::atomic<bool> stop_{false};
    int waitingStops_ = 0;
    bool endRead_ = false;
    bool thinking_ = false;
    bool hurried_ = false;   // the think under way began after the end was read
    bool dropMove_ = false;  // END came during the think under way
};

// Loads the tables from the program's resources and initialises the engine,
// once per process; false when the tables are unusable.
bool LoadEngineTables();

// The ABOUT answer.
std::string AboutLine();

// One manager's session, with its own board and players; the tables must be
// loaded. Sessions are independent: several may play in one process.
class GomocupSession {
  public:
    GomocupSession(MillisecondClock clock, LineSink out);
    ~GomocupSession();
    GomocupSession(const GomocupSession&) = delete;
    GomocupSession& operator=(const GomocupSession&) = delete;

    // Handles one input line (a trailing carriage return is ignored) and
    // writes its answers; false once END has been read, also when it came
    // during the think of this line. Text of the line that an answer quotes is
    // cut to a few dozen bytes.
    bool HandleLine(std::string_view line);

    // What a think watches besides its clock, or null for nothing. A raised
    // stop ends the think at once with its best move so far; when END came
    // during the think, the move is dropped and HandleLine returns false. A
    // think that begins after END or the end of the input has been read is
    // cut to kEndingTurnMs.
    void SetInterrupts(ThinkInterrupts* interrupts) { interrupts_ = interrupts; }

    // Answers a line the reader dropped for being longer than kMaxLineBytes:
    // one ERROR at once, or inside a BOARD the board's ERROR at its DONE. The
    // game stays as it was.
    void HandleTooLongLine();

    // Answers the `count` lines the reader dropped because they came while
    // the lines waiting for the session filled its buffer: one ERROR, or
    // inside a BOARD the board's ERROR at its DONE. The game stays as it was.
    void HandleDroppedLines(std::int64_t count);

    // The game's stones in move order, Black first.
    const std::vector<CellIndex>& Moves() const { return moves_; }
    // The game's stones on a classic engine's position, under the tables of
    // the rule, for the questions the session asks of the board.
    const EngineState& ClassicPosition() const;
    // Seeds the random source the classic levels draw from, for thinks that repeat.
    void SeedClassicLevels(std::uint32_t seed);
    bool Started() const { return started_; }
    Rule GetRule() const { return rule_; }
    // Whether the classic engine plays Renju (its tables know no exact five).
    bool RuleOn() const { return rule_ == Rule::kRenju; }
    int Level() const { return level_; }
    int Threads() const { return threads_; }
    std::size_t HashMiB() const { return hashMiB_; }
    const TimeSettings& Time() const { return time_; }
    // What the strong engine's moves have cost the match clock beyond their thinks.
    const MoveCostMeter& MoveCost() const { return moveCost_; }

  private:
    struct BoardEntry {
        CellIndex cell;
        int who;
    };

    // Writes one answer line; an ERROR line with its reason.
    void Answer(std::string_view line) const;
    void Error(std::string_view reason) const;

    // The commands: each writes its answer, and on an error changes nothing.
    // The stone lines of a BOARD or YXBOARD are gathered and judged together
    // at DONE; a BOARD then thinks, a YXBOARD does not.
    void Start(std::string_view args);
    void Begin(std::string_view args);
    void Turn(std::string_view args);
    void OpenBoard(bool thinks);
    void BoardLine(std::string_view line);
    void BoardDone();
    void Takeback(std::string_view args);
    void Info(std::string_view args);
    void ShowForbidden() const;
    // YXSHOWINFO: the engine's limits as MESSAGE INFO lines, hash sizes in KiB.
    void ShowInfo() const;

    // The commands that think on a position and answer without changing the
    // game, always with the strong engine: YXNBEST, YXBALANCEONE and
    // YXBALANCETWO (`moves` 1 or 2), and the board of a SWAP2BOARD, whose
    // stone lines are gathered as a BOARD's are and judged at its DONE.
    void BestMoves(std::string_view args);
    void Balance(std::string_view args, int moves);
    void OpenSwap2Board();
    void Swap2Line(std::string_view line);
    void Swap2Done();
    // The strong engine's `n` best moves under the turn's clock, best first,
    // each depth it completes reported in MESSAGE rank lines; empty when it
    // found none.
    std::vector<strong::ThinkResult> RankMoves(int n);
    // The strong engine's move below full strength (INFO strength): a shorter
    // think, and a random pick among the ranked moves near the best.
    CellIndex ThinkWeakened();
    // Runs `think` as a turn's think, under the interrupts, and answers what it
    // gives unless END came during it.
    void AnswerQuery(const std::function<std::string()>& think);
    // The strong engine's limits for a think under the session's clock and caps.
    strong::Limits StrongLimits() const;

    // Empties the board and replays `moves` under the rule's tables.
    void Replay(const std::vector<CellIndex>& moves);
    // Chooses the engine's move for the side to move, plays it and answers it;
    // an END during the think drops the move. The turn is timed from
    // `turnStartMs` on the session's clock, or from now when it is -1.
    void PlayOwnMove(std::int64_t turnStartMs = -1);
    // The choice of the chosen player, 0 when it has none.
    CellIndex ChooseMove();
    // The strong engine's move: a five of ours or the one block of the
    // opponent's at once, else its think under the clock and the caps.
    CellIndex ThinkStrong();
    // The classic level's think, stopped only by the deadline and the interrupts.
    CellIndex ThinkAtLevel();
    // The strong player with the session's hash size, made on first use.
    StrongPlayer& Strong();

    MillisecondClock clock_;
    LineSink out_;
    ThinkInterrupts* interrupts_ = nullptr;
    bool started_ = false;
    bool ended_ = false;
    Rule rule_ = Rule::kFreeStyle;
    int level_ = kStrongLevel;
    int threads_ = 0;  // 0: as many as cores
    std::size_t hashMiB_;
    TimeSettings time_;
    // What the strong engine's moves cost the match clock beyond their thinks,
    // and the budget of the think under way (0 for a move made without one).
    MoveCostMeter moveCost_;
    std::int64_t strongBudgetMs_ = 0;
    std::int64_t maxNodes_ = 0;  // 0: no limit
    std::int64_t maxDepth_ = 0;  // 0: no limit
    std::vector<CellIndex> moves_;
    bool readingBoard_ = false;
    bool boardThinks_ = false;
    // When the BOARD now being read began: its turn is timed from there, as
    // the manager times it, and not from its DONE. -1 while none is read.
    std::int64_t boardOpenedMs_ = -1;
    bool swap2Board_ = false;
    int strength_ = kFullStrength;
    std::uint64_t weakRandom_ =
        0;  // the splitmix64 state of the weakened picks  // the board being read is a SWAP2BOARD's
    std::vector<BoardEntry> board_;
    std::string boardError_;
    std::unique_ptr<EngineState> position_;  // the game's stones
    std::unique_ptr<ClassicPlayer> classic_;
    std::unique_ptr<StrongPlayer> strong_;
};

}  // namespace quintara
