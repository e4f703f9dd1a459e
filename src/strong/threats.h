// Threat-space search for the strong engine: a VCF solver (a win by
// continuous fours) and a VCT solver (fours and open threes). Both play Renju
// exactly: an attacking Black never plays a foul, and a defending Black that
// can only stop a five on a foul point loses.
#pragma once

#include <cstdint>
#include <vector>

#include "strong/position.h"

namespace quintara::strong {

// Longest line a solver reports.
inline constexpr int kMaxThreatLine = 64;

// A winning line: the attacker's moves and the defender's replies in turn,
// from the attacker's first move to the five. A defender move that does not
// matter (the attacker completes five whatever it is) reads 0.
struct ThreatLine {
    int length = 0;
    CellIndex moves[kMaxThreatLine] = {};
};

// The empty cells where `colour` would make five.
int FivePoints(const Position& position, Colour colour, CellIndex* out, int capacity);
// True when a stone of `colour` on the empty cell c makes at least one four
// and is legal.
bool IsFourMove(const Position& position, Colour colour, CellIndex c);
// True when a stone of `colour` on the empty cell c wins outright (five, an
// open four, two fours) and is legal.
bool IsWinningMove(const Position& position, Colour colour, CellIndex c);
// True when `colour` has a legal move that wins outright.
bool HasWinningMove(const Position& position, Colour colour);

class ThreatSolver {
  public:
    // The solver works on `position`, which it leaves as it found it.
    explicit ThreatSolver(Position& position);

    // A win by continuous fours for the side to move, within `maxNodes` nodes:
    // the number of plies to the five (0 when none was found), with the line.
    int Vcf(std::int64_t maxNodes, ThreatLine* line = nullptr);

    // A win by fours and open threes for the side to move, deepening up to
    // `maxDepth` attacking moves within `maxNodes` nodes: the plies of the
    // longest defence to the five (0 when none was found), with the line of
    // the first defence tried.
    int Vct(int maxDepth, std::int64_t maxNodes, ThreatLine* line = nullptr);

    // Nodes visited by all calls so far.
    std::int64_t Nodes() const { return nodes_; }

    // Forgets the positions proved to have no VCF.
    void Clear();

  private:
    int VcfNode(int depth, ThreatLine* line);
    int VctAttack(int depth, ThreatLine* line);
    int VctDefend(int depth, ThreatLine* line);
    bool OutOfNodes() const { return nodes_ >= limit_; }
    bool KnownNoVcf(int depth) const;
    void StoreNoVcf(int depth);

    struct CacheEntry {
        std::uint64_t key;
        std::int32_t depth;
    };

    Position& position_;
    std::int64_t nodes_ = 0;
    std::int64_t limit_ = 0;
    std::vector<CacheEntry> cache_;
};

}  // namespace quintara::strong
