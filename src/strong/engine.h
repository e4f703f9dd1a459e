// The strong engine's public interface: set the rule and a position, think
// within limits on one or more threads, hear each iteration, stop from
// another thread, clear the hash. An Engine holds no state shared with any
// other, so several may think at once in one process; one Engine thinks one
// position at a time, from the thread that calls Think.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "book/book.h"
#include "strong/position.h"
#include "strong/search.h"
#include "strong/tt.h"

namespace quintara::strong {

// A stone of a position given stone by stone.
struct Stone {
    CellIndex cell;
    Colour colour;
};

// What a move costs the match clock besides its think, at the least: the
// answer's way to the manager and back, and the think's own start and end.
inline constexpr std::int64_t kLeastMoveCostMs = 3;

// A think whose time budget (TimeBudgetMs) is below this answers at once with
// the move that looks strongest, without searching: a search could not end in
// time.
inline constexpr std::int64_t kLeastThinkMs = 6;

// What a think may spend. Zero means no limit; with no limit at all the think
// goes on until it finds a win or is stopped. Any value is taken: times and
// counts beyond what a think can reach act as no tighter limit.
struct Limits {
    std::int64_t turnTimeMs = 0;       // the time for this move
    std::int64_t matchTimeLeftMs = 0;  // what is left of the time for the whole game
    int depth = 0;                     // the last depth of the deepening
    std::int64_t nodes = 0;            // nodes of all threads together
    int threads = 0;                   // 0, or more than the cores: as many as the cores
    // What each move costs the match clock besides its think. The clock keeps
    // this much for every move the side may still have to play, so that a
    // long game cannot run it out, however short the late thinks are.
    std::int64_t moveCostMs = kLeastMoveCostMs;
    // Root moves the think leaves out, so that successive thinks rank the
    // best moves one after another. With any given, the think plays no book
    // move, and its move is 0 when no other move is left to search.
    std::vector<CellIndex> excludedMoves;
};

// One completed iteration, or a win found by the threat solvers at the root.
struct Report {
    int depth = 0;           // 0 for a solver's win
    int selectiveDepth = 0;  // the farthest ply reached
    int score = 0;           // from the side to move's point of view
    // Plies to the five when the score is a proven result: positive when the
    // side to move wins, negative when it loses; 0 otherwise.
    int mate = 0;
    std::int64_t nodes = 0;
    std::int64_t nodesPerSecond = 0;
    std::int64_t timeMs = 0;
    std::vector<CellIndex> line;  // the principal variation
};

struct ThinkResult {
    CellIndex move = 0;  // 0 only when no move is possible
    Report report;       // the last report, as the move was chosen
};

// The number of cores this process may run on, at least 1.
int DefaultThreads();

class Engine {
  public:
    explicit Engine(std::size_t hashMiB = kDefaultHashMiB);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Sets the rule; the position is kept.
    void SetRule(Rule rule);
    Rule GetRule() const { return rule_; }

    // Sets the position to `moves` played in turn from the empty board, Black
    // first. A move that is no empty board cell leaves the position as it was
    // and returns false.
    bool SetMoves(std::span<const CellIndex> moves);
    // Sets the position stone by stone with `toMove` to move, as a protocol's
    // board command gives it. False, and no change, when a cell is no empty
    // board cell.
    bool SetStones(std::span<const Stone> stones, Colour toMove);
    const Position& GetPosition() const { return position_; }

    // Resizes the transposition table (emptying it) to `mib` MiB.
    void SetHashSize(std::size_t mib);
    std::size_t HashSizeMiB() const { return table_.SizeMiB(); }
    void ClearHash() { table_.Clear(); }

    // The switches every thread's search uses; for tests and tuning.
    SearchOptions& Options() { return options_; }
    // Sets the table the positions are evaluated with (the engine's own
    // unless tuning says otherwise); the table must outlive the engine.
    void SetEvalTable(const EvalTable* table);

    // Sets the opening book that a think under Renju plays from, where it has
    // an answer and `SearchOptions::useBook` is on; one without records for
    // none (the default). Its records and index must outlive the engine's use
    // of them.
    void SetBook(const BookData& book) { book_ = book; }

    // Chooses a move for the side to move. `stop`, when given, ends the think
    // as soon as it reads true, with the best move found so far; `report`
    // hears every completed iteration on the calling thread.
    ThinkResult Think(const Limits& limits, const std::atomic<bool>* stop = nullptr,
                      const std::function<void(const Report&)>& report = {});

  private:
    Searcher& SearcherAt(int index);
    void Rebuild();
    // The book's answer to play at once (one of several at random), or 0
    // when the book has none to give.
    CellIndex BookMove();
    // The legal move that looks strongest without a search, preferring one
    // that `setAside` (when given) does not name; 0 when there is none.
    CellIndex StrongestAtAGlance(const std::function<bool(CellIndex)>& setAside) const;
    // One of `moves` (not empty) by the engine's own random sequence.
    CellIndex PickAtRandom(std::span<const CellIndex> moves);

    Rule rule_ = Rule::kRenju;
    const EvalTable* evalTable_ = &DefaultEvalTable();
    BookData book_;
    std::uint64_t bookRandom_ = 0;  // the splitmix64 state of the book's random picks
    SearchOptions options_;
    std::vector<Stone> stones_;
    Colour toMove_ = Colour::Black;
    Position position_;
    TranspositionTable table_;
    std::vector<std::unique_ptr<Searcher>> searchers_;
    std::unique_ptr<BusyMoves> busy_;  // made for the first think on several threads
};

// The turn time that a think may use at most: the turn limit, and a share of
// the match time left for a game with `stones` stones on the board, less a
// margin for answering; 0 when there is no time limit.
std::int64_t TimeBudgetMs(const Limits& limits, int stones);

// The time after which a think with `budget` (from TimeBudgetMs) starts no
// new iteration. Time a turn leaves unused is lost when only the turn is
// timed, or when the turn limit is below the match clock's share, so such a
// think deepens until the budget ends; one that spends the match clock stops
// at half, so that the time it saves serves later moves.
std::int64_t IterationCutoffMs(const Limits& limits, int stones, std::int64_t budget);

}  // namespace quintara::strong
