// The Gomocup ("pbrain") text protocol over the engine: a manager sends one
// command per line and reads the answers. The session owns the game as the
// manager sees it and plays the engine's moves under the manager's clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"
#include "protocol/line_reader.h"
#include "protocol/time_control.h"

namespace quintara {

// Milliseconds of a steady clock; only differences are used.
using MillisecondClock = std::function<std::int64_t()>;
// Takes one answer line, without its line end.
using LineSink = std::function<void(std::string_view)>;

inline constexpr char kProgramName[] = "Quintara";
inline constexpr int kNoLevel = -1;  // the clock decides how long to think

// The deepening the clock cuts short: depth 40 lets the horizon and the node
// budget grow far beyond any turn a manager gives.
inline constexpr int kTimedDepth = 40;

// Loads the tables from the program's resources and initialises the engine,
// once per process; false when the tables are unusable.
bool LoadEngineTables();

// The ABOUT answer.
std::string AboutLine();

// One manager's session. The engine position is process-wide, so one session
// runs at a time; the tables must be loaded.
class GomocupSession {
  public:
    GomocupSession(MillisecondClock clock, LineSink out);
    ~GomocupSession();
    GomocupSession(const GomocupSession&) = delete;
    GomocupSession& operator=(const GomocupSession&) = delete;

    // Handles one input line (a trailing carriage return is ignored) and
    // writes its answers; false once END has been read. Text of the line that
    // an answer quotes is cut to a few dozen bytes.
    bool HandleLine(std::string_view line);

    // Answers a line the reader dropped for being longer than kMaxLineBytes:
    // one ERROR at once, or inside a BOARD the board's ERROR at its DONE. The
    // game stays as it was.
    void HandleTooLongLine();

    // The game's stones in move order, Black first.
    const std::vector<CellIndex>& Moves() const { return moves_; }
    bool Started() const { return started_; }
    bool RuleOn() const { return ruleOn_; }
    int Level() const { return level_; }
    const TimeSettings& Time() const { return time_; }

  private:
    struct BoardEntry {
        CellIndex cell;
        int who;
    };

    // Writes one answer line; an ERROR line with its reason.
    void Answer(std::string_view line) const;
    void Error(std::string_view reason) const;

    // The commands: each writes its answer, and on an error changes nothing.
    // A BOARD's stone lines are gathered and judged together at DONE.
    void Start(std::string_view args);
    void Begin(std::string_view args);
    void Turn(std::string_view args);
    void BoardLine(std::string_view line);
    void BoardDone();
    void Takeback(std::string_view args);
    void Info(std::string_view args);
    void ShowForbidden() const;

    // Empties the engine and replays `moves` under the selected rule tables.
    void Replay(const std::vector<CellIndex>& moves);
    // Chooses the engine's move for the side to move, plays it and answers it.
    void PlayOwnMove();
    // The engine's choice, 0 or -1 when it has none: a forced move, the clock-
    // driven search, or the chosen level's think.
    CellIndex ChooseMove();
    CellIndex ThinkTimed();
    CellIndex ThinkAtLevel();

    MillisecondClock clock_;
    LineSink out_;
    bool started_ = false;
    bool ruleOn_ = false;
    int level_ = kNoLevel;
    TimeSettings time_;
    std::int64_t maxNodes_ = 0;  // 0: no limit
    std::int64_t maxDepth_ = 0;  // 0: no limit
    std::vector<CellIndex> moves_;
    bool readingBoard_ = false;
    std::vector<BoardEntry> board_;
    std::string boardError_;
};

}  // namespace quintara
