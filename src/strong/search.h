// One thread's search of the strong engine: principal-variation search with
// iterative deepening and aspiration windows over its own position, sharing
// only the transposition table and the stop flag with the other threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "strong/busy_moves.h"
#include "strong/position.h"
#include "strong/score.h"
#include "strong/threats.h"
#include "strong/tt.h"

namespace quintara::strong {

// What the threads of one think share. Set up by the main thread before any
// searcher runs; afterwards only the atomics change.
struct SearchShared {
    TranspositionTable* table = nullptr;
    std::atomic<bool> stop{false};
    const std::atomic<bool>* external = nullptr;  // the caller's stop flag, or null
    std::atomic<std::int64_t> nodes{0};           // all threads, published in steps
    std::chrono::steady_clock::time_point start;
    std::int64_t hardMs = 0;     // 0: no time limit
    std::int64_t cutoffMs = 0;   // no new iteration starts after this (0: none)
    std::int64_t nodeLimit = 0;  // 0: none
    int depthLimit = 0;          // 0: none
    // The moves the threads are searching now; null with one thread.
    BusyMoves* busy = nullptr;

    bool Stopped() const { return stop.load(std::memory_order_relaxed); }
    std::int64_t ElapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    }
};

// Switches of the search, for tests that compare searches and for tuning.
struct SearchOptions {
    bool useTable = true;  // probe and store the transposition table
    bool prune = true;     // late-move reductions and pruning, static pruning
    // Below the horizon a side may still play its fours and threes, this many
    // plies down, trying only the strongest few.
    int quiescencePlies = 2;
    int quiescenceMoves = 4;
    bool tableInQuiescence = true;  // the quiescence probes and stores the table too
    // The engine plays the opening book's answer where it has one (Renju, with
    // a book set: Engine::SetBook).
    bool useBook = true;
    // White plays the book's answers too (with `useBook`); off, only Black's
    // moves come from the book and White's are searched.
    bool bookAsWhite = true;
    // A move whose own category is at least `tacticalFrom`, or that takes a
    // cell where the opponent's is at least `theirTacticalFrom`, is neither
    // reduced nor pruned late.
    int tacticalFrom = kCategoryThree;
    int theirTacticalFrom = kCategoryThree;
    // Null-move pruning: a node off the principal line whose evaluation beats
    // beta passes the turn and searches this much shallower.
    int nullMoveReduction = 3;
    // The window around the last iteration's score that the next one
    // searches first, and the margin per ply by which a node near the leaves
    // whose evaluation beats beta is left unsearched: both in the
    // evaluation's units.
    int aspirationWindow = 60;
    int staticPruneMargin = 120;
    // The threat solvers at the root: the own VCT's depth (attacking moves)
    // and nodes per millisecond of the turn; after each root move, the
    // opponent's VCT depth and nodes, and all of them per millisecond.
    int rootVctDepth = 8;
    int rootVctNodesPerMs = 20;
    int refuteVctDepth = 5;
    int refuteNodesPerMove = 3000;
    int refuteNodesPerMs = 30;
    // With several threads, a node at least this deep puts last the moves
    // that another thread is searching (BusyMoves; 0: never).
    int deferFromDepth = 3;
};

// One completed iteration.
struct Iteration {
    int depth = 0;
    int selectiveDepth = 0;
    int score = 0;
    std::vector<CellIndex> line;
};

class Searcher {
  public:
    Searcher();

    // Takes `root` as the position to search; keeps killers, clears nothing else.
    void SetRoot(const Position& root) { position_ = root; }
    const Position& Root() const { return position_; }

    // Iterative deepening until the depth limit, a proven win or the stop
    // flag. `first` is the first depth searched; `onIteration` (may be empty)
    // hears each completed iteration. The main thread also watches the limits.
    void Run(SearchShared& shared, bool main, int first,
             const std::function<void(const Iteration&)>& onIteration);

    // Makes this searcher's threat solvers give up as soon as `shared` stops
    // or its time is up (Run does it too); null detaches them, so that no
    // solver keeps a think's state past its end.
    void Watch(SearchShared* shared);

    // One search of the root at `depth` with the window (alpha, beta).
    int SearchRoot(SearchShared& shared, int depth, int alpha, int beta);

    // Marks the root moves after which the opponent wins by VCF or VCT (each
    // looked at within `nodesPerMove` nodes, all within `totalNodes`), so that
    // the search passes them over, unless every move is lost; returns how many.
    int RefuteRootMoves(std::int64_t nodesPerMove, std::int64_t totalNodes);
    // Sets aside the root moves `moves` besides those set aside already; when
    // that leaves no root move the search would try, the others set aside
    // come back into play. False when only `moves` are left, or none at all.
    bool SetAsideRootMoves(std::span<const CellIndex> moves);
    // True when the root move `c` is set aside (RefuteRootMoves, SetAsideRootMoves).
    bool Refuted(CellIndex c) const { return rootRefuted_[c]; }
    // Passes over the root moves that `other` found refuted.
    void ShareRefutations(const Searcher& other) {
        std::copy(std::begin(other.rootRefuted_), std::end(other.rootRefuted_), rootRefuted_);
    }

    // The last completed iteration (depth 0 when none completed).
    const Iteration& Last() const { return last_; }
    // The line of the last root search, complete or not.
    std::vector<CellIndex> CurrentLine() const;

    ThreatSolver& Threats() { return threats_; }
    SearchOptions& Options() { return options_; }
    // Forgets killers and halves the history, between thinks.
    void NewThink();

  private:
    int Search(int alpha, int beta, int depth, int ply, bool cutNode, bool afterPass = false);
    // Adds the threat solvers' nodes since `before` to the search's count.
    void CountSolverNodes(std::int64_t before);
    int Quiesce(int alpha, int beta, int depth, int ply, bool threatened);
    // The quiescence of a node off the principal line, answered from the
    // table when an entry settles it, and stored there otherwise.
    int QuiesceThroughTable(int alpha, int beta, int depth, int ply, bool threatened);
    void CountNode();
    bool Stopped() const { return shared_->Stopped(); }
    void SetLine(int ply, CellIndex move, bool withChild);
    // The moves of a node: near the stones, or against a threat its answers
    // (and, with `ownFours`, the side's own fours).
    int GenerateMoves(bool threatened, CellIndex* moves, bool ownFours = true);
    // Scores moves for their order: killers, then what they make and block.
    void ScoreMoves(const CellIndex* moves, int* keys, int n, int ply) const;
    // Swaps the best-scored of moves[from..n) into place `from` and returns it.
    static CellIndex PickBest(CellIndex* moves, int* keys, int from, int n);
    void NoteCutoff(CellIndex move, int depth, int ply);

    Position position_;
    ThreatSolver threats_;
    SearchShared* shared_ = nullptr;
    SearchOptions options_;
    bool main_ = false;
    std::int64_t nodes_ = 0;
    std::int64_t unpublished_ = 0;
    int selectiveDepth_ = 0;
    int rootScore_ = 0;  // the score of the root line, complete or not
    CellIndex killers_[kMaxPly][2] = {};
    bool rootRefuted_[kCellCount] = {};
    int history_[2][kCellCount] = {};
    CellIndex lines_[kMaxPly + 1][kMaxPly + 1] = {};
    int lineLength_[kMaxPly + 1] = {};
    Iteration last_;
};

}  // namespace quintara::strong
