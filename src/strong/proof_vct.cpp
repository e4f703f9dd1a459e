// The VCT by proof numbers. The depth-first VCT deepens one attacking move at
// a time and reads every line again on each pass; this one keeps the tree of
// threats and answers it has read, and always extends the line that is
// cheapest to prove or to refute: an attack node (the attacker to move) needs
// one child proved, a defence node all of them. The moves, the answers and
// the Renju checks are those of the depth-first search, so both prove the
// same wins when given enough nodes.
#include <algorithm>

#include "strong/threats.h"

namespace quintara::strong {
namespace {

constexpr std::uint32_t kInfinite = std::uint32_t{1} << 30;
// Nodes of the path from the root: two per attacking move, and the root.
constexpr int kMaxPath = 2 * 64 + 2;

enum ProofFlags : std::uint8_t {
    kDefence = 1,  // the defender to move
    kFour = 2,     // ... against a four: its block is the only answer
    kQuiet = 4,    // ... against a quiet move that threatens a win by fours
};

std::uint32_t Sum(std::uint32_t a, std::uint32_t b) {
    return std::min(a + b, kInfinite);
}

}  // namespace

void ThreatSolver::SetProofTree(std::size_t nodes) {
    if (tree_.size() < nodes) tree_.resize(nodes);
    treeCapacity_ = nodes;
}

int ThreatSolver::ProofVct(int maxDepth, std::int64_t maxNodes, ThreatLine* line) {
    limit_ = nodes_ + maxNodes;
    maxDepth = std::min(maxDepth, (kMaxPath - 2) / 2);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        const int plies = ProofVctTo(depth, line);
        if (plies > 0 || OutOfNodes() || treeSize_ + kBoardCells > treeCapacity_) return plies;
    }
    return 0;
}

int ThreatSolver::ProofVctTo(int depth, ThreatLine* line) {
    treeSize_ = 0;
    topDepth_ = depth;
    const int root = NewAttackNode(0, depth);
    int path[kMaxPath];
    while (tree_[root].proof != 0 && tree_[root].disproof != 0 && !OutOfNodes() &&
           treeSize_ + kBoardCells <= treeCapacity_) {
        // Down to the most proving node: at an attack node the child easiest
        // to prove, at a defence node the one easiest to refute.
        int length = 0;
        int node = root;
        while (tree_[node].firstChild >= 0) {
            const ProofNode& parent = tree_[node];
            const bool defence = (parent.flags & kDefence) != 0;
            int best = parent.firstChild;
            for (int c = parent.firstChild + 1; c < parent.firstChild + parent.children; ++c) {
                if (defence ? tree_[c].disproof < tree_[best].disproof
                            : tree_[c].proof < tree_[best].proof) {
                    best = c;
                }
            }
            position_.Make(tree_[best].move);
            path[length++] = node;
            node = best;
        }
        ExpandProofNode(node);
        // Back up to the root, putting the position back on the way.
        while (length > 0) {
            position_.Unmake();
            UpdateProofNode(path[--length]);
        }
    }
    if (tree_[root].proof != 0) return 0;
    const int plies = ProofDistance(root);
    if (line != nullptr) {
        line->length = 0;
        ProofLineFrom(root, line);
    }
    return plies;
}

int ThreatSolver::NewAttackNode(CellIndex move, int depth) {
    ++nodes_;
    Position& p = position_;
    const Colour us = p.SideToMove();
    const int index = static_cast<int>(treeSize_++);
    ProofNode& node = tree_[index];
    node = {1, 1, -1, 0, move, 0, static_cast<std::int8_t>(depth), 0};
    const auto settle = [&node](bool proved, int plies) {
        node.proof = proved ? 0 : kInfinite;
        node.disproof = proved ? kInfinite : 0;
        node.plies = static_cast<std::int16_t>(plies);
    };
    if (FivePoints(p, Opponent(us), nullptr, 0) >= 2 && p.CountOf(us, kCategoryFive) == 0) {
        settle(false, 0);
        return index;
    }
    const int vcf = VcfNode(kMaxVcfFours, nullptr);
    if (vcf > 0) {
        settle(true, vcf);
    } else if (depth <= 0) {
        settle(false, 0);
    }
    // Cut short by the budget, the node stays open; the search ends anyway.
    return index;
}

int ThreatSolver::NewDefenceNode(CellIndex move, int depth, bool quiet) {
    Position& p = position_;
    const Colour them = p.SideToMove();
    const Colour us = Opponent(them);
    std::uint8_t flags = kDefence;
    int plies = 0;  // set when the defender has no answer
    int answers = 0;
    CellIndex points[2];
    const int fives = FivePointsAround(p, us, move, points, 1);
    if (fives > 0) {
        // Two five points, or one that Black may not block: the five comes next.
        if (fives >= 2 || (us == Colour::White && p.IsFoul(points[0]))) {
            plies = kOutrightPlies - 1;
        } else {
            answers = 1;
        }
        flags |= kFour;
    } else if (p.CountOf(them, kCategoryFive) > 0) {
        return -1;
    } else if (HasWinningMove(p, us)) {
        CellIndex replies[kBoardCells];
        answers = VctReplies(p, replies);
        // Any reply, the winning move, any reply, the five.
        if (answers == 0) plies = 1 + kOutrightPlies;
    } else if (quiet) {
        // Moving again, the attacker would win by fours.
        ThreatLine fours;
        const int vcf = QuietThreat(&fours);
        if (vcf == 0) return -1;
        CellIndex replies[kBoardCells];
        answers = VcfDefences(p, fours, replies);
        if (answers == 0) plies = 1 + vcf;
        flags |= kQuiet;
    } else {
        return -1;
    }
    ++nodes_;
    const int index = static_cast<int>(treeSize_++);
    tree_[index] = {static_cast<std::uint32_t>(answers), 1, -1, 0, move,
                    static_cast<std::int16_t>(plies), static_cast<std::int8_t>(depth), flags};
    if (answers == 0) tree_[index].disproof = kInfinite;
    return index;
}

void ThreatSolver::ExpandProofNode(int index) {
    Position& p = position_;
    const ProofNode node = tree_[index];
    CellIndex moves[kBoardCells];
    int n = 0;
    const int first = static_cast<int>(treeSize_);
    if ((node.flags & kDefence) == 0) {
        const bool quiet = QuietAllowed(node.depth);
        n = VctAttacks(p, quiet, moves);
        for (int i = 0; i < n; ++i) {
            p.Make(moves[i]);
            const int child = NewDefenceNode(moves[i], node.depth - 1, quiet);
            p.Unmake();
            // One proved threat settles the node: the rest need no reading.
            if (child >= 0 && tree_[child].proof == 0) break;
        }
    } else {
        if ((node.flags & kFour) != 0) {
            FivePointsAround(p, Opponent(p.SideToMove()), node.move, moves, 1);
            n = 1;
        } else if ((node.flags & kQuiet) != 0) {
            ThreatLine fours;
            if (QuietThreat(&fours) > 0) n = VcfDefences(p, fours, moves);
        } else {
            n = VctReplies(p, moves);
        }
        for (int i = 0; i < n; ++i) {
            p.Make(moves[i]);
            const int child = NewAttackNode(moves[i], node.depth);
            p.Unmake();
            // One answer that holds settles the node.
            if (tree_[child].disproof == 0) break;
        }
    }
    tree_[index].firstChild = first;
    tree_[index].children = static_cast<int>(treeSize_) - first;
    UpdateProofNode(index);
}

void ThreatSolver::UpdateProofNode(int index) {
    ProofNode& node = tree_[index];
    if (node.children == 0) {
        // Nothing to play: an attacker without threats has failed; a
        // defender with no answer left (the quiet threat's fours not found
        // again) has not lost, as far as this search can tell.
        node.proof = kInfinite;
        node.disproof = 0;
        return;
    }
    const bool defence = (node.flags & kDefence) != 0;
    std::uint32_t least = kInfinite;
    std::uint32_t sum = 0;
    for (int c = node.firstChild; c < node.firstChild + node.children; ++c) {
        const ProofNode& child = tree_[c];
        least = std::min(least, defence ? child.disproof : child.proof);
        sum = Sum(sum, defence ? child.proof : child.disproof);
    }
    node.proof = defence ? sum : least;
    node.disproof = defence ? least : sum;
}

int ThreatSolver::ProofDistance(int index) {
    ProofNode& node = tree_[index];
    if (node.firstChild < 0) return node.plies;
    const bool defence = (node.flags & kDefence) != 0;
    int plies = defence ? 0 : kMaxThreatLine * 4;
    for (int c = node.firstChild; c < node.firstChild + node.children; ++c) {
        if (tree_[c].proof != 0) continue;
        const int after = ProofDistance(c) + 1;
        plies = defence ? std::max(plies, after) : std::min(plies, after);
    }
    node.plies = static_cast<std::int16_t>(plies);
    return plies;
}

void ThreatSolver::ProofLineFrom(int index, ThreatLine* line) {
    Position& p = position_;
    const ProofNode& node = tree_[index];
    const auto append = [line](CellIndex c) {
        if (line->length < kMaxThreatLine) line->moves[line->length++] = c;
    };
    if (node.firstChild < 0) {
        if ((node.flags & kDefence) == 0) {
            // Proved by fours: read them again, whatever is left of the budget.
            const std::int64_t limit = limit_;
            limit_ = nodes_ + (std::int64_t{1} << 40);
            ThreatLine fours;
            if (VcfNode(kMaxVcfFours, &fours) > 0) {
                for (int i = 0; i < fours.length; ++i) append(fours.moves[i]);
            }
            limit_ = limit;
        } else {
            // No answer: any reply, then (after a four) the five.
            append(0);
            CellIndex five[1];
            if ((node.flags & kFour) != 0 && FivePoints(p, Opponent(p.SideToMove()), five, 1) > 0) {
                append(five[0]);
            }
        }
        return;
    }
    // The quickest proof of the attacker, against the longest defence.
    const bool defence = (node.flags & kDefence) != 0;
    int chosen = -1;
    for (int c = node.firstChild; c < node.firstChild + node.children; ++c) {
        if (tree_[c].proof != 0) continue;
        if (chosen < 0 || (defence ? tree_[c].plies > tree_[chosen].plies
                                   : tree_[c].plies < tree_[chosen].plies)) {
            chosen = c;
        }
    }
    if (chosen < 0) return;
    append(tree_[chosen].move);
    p.Make(tree_[chosen].move);
    ProofLineFrom(chosen, line);
    p.Unmake();
}

}  // namespace quintara::strong
