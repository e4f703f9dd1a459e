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
// that makes a four or an open three (with `quiet`, a blocked three too).
int VctAttacks(const Position& position, bool quiet, CellIndex* moves);

// The moves of the side to move against the opponent's threat to win on its
// next move (made by the opponent's last stone): the legal cells that spoil
// every point where it would win, then the side's own fours.
int VctReplies(const Position& position, CellIndex* moves);

// The moves of the side to move that may stop the opponent's win by
// continuous fours `line` (found as if the side to move had passed): the
// line's empty cells, the cells where a stone would make one of the side's
// forced blocks a four, every five point of the four that ends the line, and
// the side's own fours. A stone anywhere else leaves the line as it stands.
// The position is left as it was found.
int VcfDefences(Position& position, const ThreatLine& line, CellIndex* moves);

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

    // With `nodes` above 0 the VCT's attacker may also open with a quiet move
    // that makes a blocked three, when it then threatens a win by fours
    // (found within that many nodes); the defender answers with
    // VcfDefences. Only the first `moves` attacking moves of a line may be
    // quiet: deeper down, the moves that make no three would swamp the
    // budget. 0 nodes (the default): threes and fours only.
    void SetVcfThreats(std::int64_t nodes, int moves = 1) {
        vcfThreatNodes_ = nodes;
        quietMoves_ = moves;
    }

    // With `nodes` above 0, Vct searches by proof numbers, best first, over a
    // tree of at most that many nodes (allocated here, once), instead of
    // depth first: within each depth it reads no line twice, and it extends
    // the line cheapest to settle. It reads the same moves and answers, to the
    // same `maxDepth`; a full tree ends it as an empty budget does. 0 (the
    // default): depth first.
    void SetProofTree(std::size_t nodes);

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
    // VcfNode for the side that just moved, as if it moved again.
    int PassedVcfNode(ThreatLine* line);
    int VctAttack(int depth, ThreatLine* line);
    int VctDefend(int depth, ThreatLine* line);
    // The defender tries each of replies[0..n): the plies of the longest
    // defence to the five (`unanswered` when there is no reply), or 0 when
    // one of them holds.
    int VctDefendWith(int depth, ThreatLine* line, const CellIndex* replies, int n, int unanswered);
    // With the attacker's quiet stone just made (the defender to move): when
    // the attacker, moving again, would win by fours, the defender's answers
    // to that as VctDefend tries its own; else 0.
    int VctVcfThreat(int depth, ThreatLine* line);
    // The VCF of the side that just moved (after its quiet move), as if it
    // moved again, within the quiet threats' own budget.
    int QuietThreat(ThreatLine* fours);
    // With the attacker's stone m just made (the defender to move): the plies
    // to the five when m makes a four that wins outright (two five points, or
    // one that Black may not take) or whose forced block lets `next` win from
    // depth - 1, else 0; `four` tells whether m made a five point at all.
    int FollowFour(CellIndex m, int depth, ThreatLine* line,
                   int (ThreatSolver::*next)(int, ThreatLine*), bool* four);
    // The proof-number VCT (proof_vct.cpp). An attack node has the attacker
    // to move, a defence node the defender; each holds the move that reached
    // it and how many attacking moves may still follow.
    struct ProofNode {
        std::uint32_t proof;
        std::uint32_t disproof;
        std::int32_t firstChild;  // -1 until expanded
        std::int32_t children;
        CellIndex move;
        std::int16_t plies;  // to the five, once proved
        std::int8_t depth;
        std::uint8_t flags;
    };
    int ProofVct(int maxDepth, std::int64_t maxNodes, ThreatLine* line);
    // One tree, to `depth` attacking moves.
    int ProofVctTo(int depth, ThreatLine* line);
    // Adds the node for the position as it stands, reached by `move`, with
    // its numbers set from what can be read at once. A defence node is not
    // added (-1) when the attacker's `move` threatens nothing.
    int NewAttackNode(CellIndex move, int depth);
    int NewDefenceNode(CellIndex move, int depth, bool quiet);
    // Gives the node its children, with the position at the node.
    void ExpandProofNode(int node);
    void UpdateProofNode(int node);
    // The plies to the five of a proved node, by its longest defence; writes
    // them into the proved subtree, for ProofLineFrom.
    int ProofDistance(int node);
    void ProofLineFrom(int node, ThreatLine* line);

    // Whether the attacker, with `depth` attacking moves left in the
    // iteration, may make a quiet threat.
    bool QuietAllowed(int depth) const {
        return vcfThreatNodes_ > 0 && topDepth_ - depth < quietMoves_;
    }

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
    std::int64_t vcfThreatNodes_ = 0;
    int quietMoves_ = 1;
    int topDepth_ = 0;  // the depth of the VCT's current iteration
    std::vector<ProofNode> tree_;
    std::size_t treeCapacity_ = 0;
    std::size_t treeSize_ = 0;
};

}  // namespace quintara::strong
