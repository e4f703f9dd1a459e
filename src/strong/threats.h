// Threat-space search for the strong engine: a VCF solver (a win by
// continuous fours) and a VCT solver (fours and open threes). Both play Renju
// exactly: an attacking Black never plays a foul, and a defending Black that
// can only stop a five on a foul point loses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "strong/position.h"

namespace quintara::strong {

// Longest line a solver reports.
inline constexpr int kMaxThreatLine = 64;
// Fours a VCF may play in a row; far beyond what a board holds in practice.
inline constexpr int kMaxVcfFours = 40;
// Plies of an outright win: the winning move, any reply, the five.
inline constexpr int kOutrightPlies = 3;

// A winning line: the attacker's moves and the defender's replies in turn,
// from the attacker's first move to the five. A defender move that does not
// matter (the attacker completes five whatever it is) reads 0.
struct ThreatLine {
    int length = 0;
    CellIndex moves[kMaxThreatLine];  // the first `length` are set
};

// How many empty cells there are where `colour` would make five, with the
// first `capacity` of them in `out`.
int FivePoints(const Position& position, Colour colour, CellIndex* out, int capacity);
// The same, when every such cell lies on a line through the stone on `last`
// (as after a four made there): only those lines are read.
int FivePointsAround(const Position& position, Colour colour, CellIndex last, CellIndex* out,
                     int capacity);
// True when a stone of `colour` on the empty cell c makes at least one four
// and is legal.
bool IsFourMove(const Position& position, Colour colour, CellIndex c);
// True when a stone of `colour` on the empty cell c wins outright (five, an
// open four, two fours) and is legal.
bool IsWinningMove(const Position& position, Colour colour, CellIndex c);
// True when `colour` has a legal move that wins outright.
bool HasWinningMove(const Position& position, Colour colour);
// A legal move of `colour` that wins outright, or 0.
CellIndex FindWinningMove(const Position& position, Colour colour);
// True when a stone of `colour` on the empty cell c makes a four or an open
// three and is legal.
bool IsThreatMove(const Position& position, Colour colour, CellIndex c);
// Calls f(c) for every empty cell of the position's box (every cell where a
// stone could make anything).
template <class F>
inline void ForEachBoxCell(const Position& p, F f) {
    for (int row = p.MinRow(); row <= p.MaxRow(); ++row) {
        const CellIndex first = (row + kPadRows) * kRowStride;
        for (int column = p.MinColumn(); column <= p.MaxColumn(); ++column) {
            const CellIndex c = first + column;
            if (p.IsEmpty(c)) f(c);
        }
    }
}

// True when the opponent `them` threatens a win that only fours outrun: it
// has an open four, two fours or a four-three to play. (A double three is
// slower: a move that prepares a VCF of one's own can answer it, so it
// restricts nothing.)
bool IsThreatened(const Position& position, Colour them);

// The moves of the side to move that can answer the opponent's threat, when
// it has one: the cells that spoil every point where the opponent surely wins
// (the point itself, or a cell whose stone leaves it no sure win); then the
// side's own fours (with `ownFours`, or when nothing else is found). Every
// move left out loses to the threat, unless it prepares a VCF of the side's
// own, which the search leaves aside.
int ThreatAnswers(const Position& position, CellIndex* moves, bool ownFours = true);

// The attacking moves of a VCT for the side to move, strongest first: the
// block of the opponent's five point when it has one, else every legal move
// that makes a four or an open three.
int VctAttacks(const Position& position, CellIndex* moves);

// The moves of the side to move against the opponent's threat to win on its
// next move (made by the opponent's last stone): the legal cells that spoil
// every point where it would win, then the side's own fours.
int VctReplies(const Position& position, CellIndex* moves);

class ThreatSolver {
  public:
    // The solver works on `position`, which it leaves as it found it.
    explicit ThreatSolver(Position& position);

    // A win by continuous fours for the side to move, within `maxNodes` nodes
    // and `maxFours` fours: the number of plies to the five (0 when none was
    // found), with the line.
    int Vcf(std::int64_t maxNodes, ThreatLine* line = nullptr, int maxFours = kMaxVcfFours);

    // A win by fours and open threes for the side to move, deepening up to
    // `maxDepth` attacking moves within `maxNodes` nodes: the plies of the
    // longest defence to the five (0 when none was found), with the line of
    // the first defence tried.
    int Vct(int maxDepth, std::int64_t maxNodes, ThreatLine* line = nullptr);

    // Nodes visited by all calls so far.
    std::int64_t Nodes() const { return nodes_; }

    // Forgets the positions proved to have no VCF.
    void Clear();

    // A function that the solvers call every few hundred nodes; when it
    // returns true they give up at once, as when out of nodes.
    void SetInterrupt(bool (*interrupt)(void*), void* context) {
        interrupt_ = interrupt;
        interruptContext_ = context;
    }

  private:
    int VcfNode(int depth, ThreatLine* line);
    int VctAttack(int depth, ThreatLine* line);
    int VctDefend(int depth, ThreatLine* line);
    // The defender tries each of replies[0..n): the plies of the longest
    // defence to the five (`unanswered` when there is no reply), or 0 when
    // one of them holds.
    int VctDefendWith(int depth, ThreatLine* line, const CellIndex* replies, int n, int unanswered);
    // With the attacker's stone m just made (the defender to move): the plies
    // to the five when m makes a four that wins outright (two five points, or
    // one that Black may not take) or whose forced block lets `next` win from
    // depth - 1, else 0; `four` tells whether m made a five point at all.
    int FollowFour(CellIndex m, int depth, ThreatLine* line,
                   int (ThreatSolver::*next)(int, ThreatLine*), bool* four);
    bool OutOfNodes() {
        if (nodes_ >= limit_) return true;
        if (interrupt_ == nullptr || nodes_ < nextPoll_) return false;
        nextPoll_ = nodes_ + kPollInterval;
        if (!interrupt_(interruptContext_)) return false;
        limit_ = nodes_;
        return true;
    }
    bool KnownNoVcf(int depth) const;
    void StoreNoVcf(int depth);

    struct CacheEntry {
        std::uint64_t key;
        std::int32_t depth;
    };

    Position& position_;
    std::int64_t nodes_ = 0;
    std::int64_t limit_ = 0;
    static constexpr std::int64_t kPollInterval = 256;
    std::int64_t nextPoll_ = 0;
    std::vector<CacheEntry> cache_;
    bool (*interrupt_)(void*) = nullptr;
    void* interruptContext_ = nullptr;
};

}  // namespace quintara::strong
