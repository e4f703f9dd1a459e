#include "strong/threats.h"

#include <algorithm>

namespace quintara::strong {
namespace {

constexpr int kMaxMoves = kBoardCells;
// Entries of the table of positions proved to have no VCF (a power of two).
constexpr std::size_t kCacheEntries = std::size_t{1} << 16;

// True when one of the cell's lines makes at least a four for `colour`.
bool HasLineAtLeast(const Position& p, Colour colour, CellIndex c, LineClass least) {
    for (int d = 0; d < 4; ++d) {
        const LineClass line = p.Line(colour, c, d);
        if (line >= least && line != kLineOverline) return true;
    }
    return false;
}

int FourCategoryCount(const Position& p, Colour colour) {
    int n = 0;
    for (int k = kCategoryFour; k <= kCategoryFive; ++k) {
        n += p.CountOf(colour, static_cast<CellCategory>(k));
    }
    return n + p.CountOf(colour, kCategoryMaybeFoul);
}

// Sorts moves by what they make for `colour`, strongest first.
void OrderMoves(const Position& p, Colour colour, CellIndex* moves, int n) {
    int keys[kMaxMoves];
    for (int i = 0; i < n; ++i) {
        keys[i] = p.Category(colour, moves[i]) * 4096 + p.OrderWorth(colour, moves[i], kToMove);
    }
    for (int i = 1; i < n; ++i) {
        const int key = keys[i];
        const CellIndex move = moves[i];
        int j = i;
        for (; j > 0 && keys[j - 1] < key; --j) {
            keys[j] = keys[j - 1];
            moves[j] = moves[j - 1];
        }
        keys[j] = key;
        moves[j] = move;
    }
}

// The line: `first` and `second`, then `rest`.
void Compose(ThreatLine* line, CellIndex first, CellIndex second, const ThreatLine* rest) {
    if (line == nullptr) return;
    line->moves[0] = first;
    line->moves[1] = second;
    line->length = 2;
    if (rest == nullptr) return;
    for (int i = 0; i < rest->length && line->length < kMaxThreatLine; ++i) {
        line->moves[line->length++] = rest->moves[i];
    }
}

}  // namespace

int FivePoints(const Position& position, Colour colour, CellIndex* out, int capacity) {
    const int total = position.CountOf(colour, kCategoryFive);
    if (total == 0) return 0;
    int n = 0;
    ForEachBoxCell(position, [&](CellIndex c) {
        if (n < capacity && position.Category(colour, c) == kCategoryFive) out[n++] = c;
    });
    return total;
}

int FivePointsAround(const Position& position, Colour colour, CellIndex last, CellIndex* out,
                     int capacity) {
    const int total = position.CountOf(colour, kCategoryFive);
    if (total == 0) return 0;
    int n = 0;
    for (int d = 0; d < 4 && n < capacity; ++d) {
        for (int k = -4; k <= 4 && n < capacity; ++k) {
            const CellIndex c = last + k * kLineSteps[d];
            if (k != 0 && position.IsEmpty(c) && position.Category(colour, c) == kCategoryFive) {
                out[n++] = c;
            }
        }
    }
    // A five point elsewhere (a four already on the board): look everywhere.
    if (n < capacity && n < total) return FivePoints(position, colour, out, capacity);
    return total;
}

bool IsFourMove(const Position& position, Colour colour, CellIndex c) {
    const CellCategory category = position.Category(colour, c);
    if (MakesFour(category)) return true;
    return category == kCategoryMaybeFoul && HasLineAtLeast(position, colour, c, kLineFour) &&
           !position.IsFoul(c);
}

bool IsWinningMove(const Position& position, Colour colour, CellIndex c) {
    const CellCategory category = position.Category(colour, c);
    if (WinsOutright(category)) return true;
    return category == kCategoryMaybeFoul && HasLineAtLeast(position, colour, c, kLineOpenFour) &&
           !position.IsFoul(c);
}

bool HasWinningMove(const Position& position, Colour colour) {
    for (int k = kCategoryDoubleFour; k <= kCategoryFive; ++k) {
        if (position.CountOf(colour, static_cast<CellCategory>(k)) > 0) return true;
    }
    if (position.CountOf(colour, kCategoryMaybeFoul) == 0) return false;
    bool found = false;
    ForEachBoxCell(position, [&](CellIndex c) {
        found = found || (position.Category(colour, c) == kCategoryMaybeFoul &&
                          IsWinningMove(position, colour, c));
    });
    return found;
}

bool IsThreatMove(const Position& p, Colour colour, CellIndex c) {
    const CellCategory category = p.Category(colour, c);
    if (MakesFour(category) || MakesThree(category)) return true;
    if (category != kCategoryMaybeFoul) return false;
    return !p.IsFoul(c);
}

CellIndex FindWinningMove(const Position& position, Colour colour) {
    if (!HasWinningMove(position, colour)) return 0;
    CellIndex found = 0;
    ForEachBoxCell(position, [&](CellIndex c) {
        if (found == 0 && IsWinningMove(position, colour, c)) found = c;
    });
    return found;
}

bool IsThreatened(const Position& p, Colour them) {
    return p.CountOf(them, kCategoryFourThree) > 0 || HasWinningMove(p, them);
}

namespace {

// The cells where a stone of the side to move spoils every point where the
// opponent `them` would surely win: the point itself, or a cell on one of its
// lines whose stone leaves it making no sure win (read from the tables,
// nothing made). Sure wins are the outright ones and, with `fourThrees`, the
// four-threes too, except Black's under Renju (its three may be false): those
// points narrow the answers only when no sure point does, and then any cell
// that spoils one of them answers. `spoils` (zeroed by the caller) ends with
// the returned value for exactly the cells written to `moves`.
int Spoilers(const Position& p, Colour them, bool fourThrees, std::uint8_t* spoils,
             CellIndex* moves) {
    const Colour us = Opponent(them);
    const bool renjuBlack = them == Colour::Black && p.GetRule() == Rule::kRenju;
    const auto sure = [fourThrees, renjuBlack](CellCategory c) {
        return WinsOutright(c) || (fourThrees && c == kCategoryFourThree && !renjuBlack);
    };
    // spoils[c] counts the sure points, in order, that c has spoiled so far
    // without a miss; every answer spoils the first, so its spoilers are the
    // candidates. With no sure point, spoils[c] is 1 for a spoiler of any.
    CellIndex candidates[kMaxMoves];
    int count = 0;
    int points = 0;
    const auto visit = [&](CellIndex w, bool intersect) {
        ++points;
        const int want = intersect ? points - 1 : 0;
        const auto spoil = [&](CellIndex c) {
            spoils[c] = static_cast<std::uint8_t>(intersect ? points : 1);
            if (!intersect || points == 1) candidates[count++] = c;
        };
        if (spoils[w] == want) spoil(w);
        for (int d = 0; d < 4; ++d) {
            const LineClass line = p.Line(them, w, d);
            if (line < kLineThree || line == kLineOverline) continue;
            const int step = kLineSteps[d];
            for (int r = -kWindowReach; r <= kWindowReach; ++r) {
                const CellIndex c = w + r * step;
                if (r == 0 || !p.IsEmpty(c) || spoils[c] != want) continue;
                if (!sure(p.CategoryWith(them, w, d, r, us))) spoil(c);
            }
        }
    };
    ForEachBoxCell(p, [&](CellIndex w) {
        if (IsWinningMove(p, them, w) ||
            (fourThrees && !renjuBlack && p.Category(them, w) == kCategoryFourThree)) {
            visit(w, true);
        }
    });
    const int sureCount = points;
    if (sureCount == 0 && fourThrees) {
        ForEachBoxCell(p, [&](CellIndex w) {
            if (p.Category(them, w) == kCategoryFourThree) visit(w, false);
        });
    }
    const int wanted = sureCount > 0 ? sureCount : 1;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (spoils[candidates[i]] == wanted) moves[n++] = candidates[i];
    }
    return n;
}

// Appends to moves[0..n) the cells where `colour` makes a four, leaving out
// the spoilers that Spoilers already wrote there (the first of them is
// moves[0], whose mark in `spoils` all of them share); returns the new count.
int AppendFours(const Position& p, Colour colour, const std::uint8_t* spoils, CellIndex* moves,
                int n) {
    const std::uint8_t spoiler = n > 0 ? spoils[moves[0]] : 0xFF;
    ForEachBoxCell(p, [&](CellIndex c) {
        if (spoils[c] != spoiler && IsFourMove(p, colour, c)) moves[n++] = c;
    });
    return n;
}

}  // namespace

int ThreatAnswers(const Position& p, CellIndex* moves, bool ownFours) {
    const Colour us = p.SideToMove();
    const Colour them = Opponent(us);
    if (!IsThreatened(p, them)) return 0;
    std::uint8_t spoils[kCellCount] = {};
    const int n = Spoilers(p, them, true, spoils, moves);
    if (!ownFours && n > 0) return n;
    return AppendFours(p, us, spoils, moves, n);
}

int VctReplies(const Position& p, CellIndex* moves) {
    const Colour them = p.SideToMove();
    const Colour us = Opponent(them);
    std::uint8_t spoils[kCellCount] = {};
    CellIndex spoilers[kMaxMoves];
    const int found = Spoilers(p, us, false, spoils, spoilers);
    int n = 0;
    for (int i = 0; i < found; ++i) {
        if (p.IsLegal(spoilers[i])) moves[n++] = spoilers[i];
    }
    // A four is legal wherever IsFourMove finds one.
    return AppendFours(p, them, spoils, moves, n);
}

int VctAttacks(const Position& p, bool quiet, CellIndex* moves) {
    const Colour us = p.SideToMove();
    CellIndex points[1];
    if (FivePoints(p, Opponent(us), points, 1) > 0) {
        if (!p.IsLegal(points[0])) return 0;
        moves[0] = points[0];
        return 1;
    }
    int n = 0;
    ForEachBoxCell(p, [&](CellIndex c) {
        const CellCategory category = p.Category(us, c);
        if ((IsThreatMove(p, us, c) ||
             (quiet && (category == kCategoryBlockedThree ||
                        category == kCategoryBlockedThreePlus))) &&
            (category != kCategoryMaybeFoul || !p.IsFoul(c))) {
            moves[n++] = c;
        }
    });
    OrderMoves(p, us, moves, n);
    return n;
}

int VcfDefences(Position& p, const ThreatLine& line, CellIndex* moves) {
    const Colour us = p.SideToMove();
    const Colour them = Opponent(us);
    std::uint8_t listed[kCellCount] = {};
    int n = 0;
    const auto add = [&](CellIndex c) {
        if (listed[c] != 0 || !p.IsEmpty(c)) return;
        listed[c] = 1;
        moves[n++] = c;
    };
    for (int i = 0; i < line.length; ++i) {
        if (line.moves[i] != 0) add(line.moves[i]);
    }
    // The line played out: a stone that would make one of the side's forced
    // blocks a four, with the blocks before it standing, turns that block
    // into a threat of its own.
    p.SetSideToMove(them);
    int made = 0;
    for (; made < line.length && line.moves[made] != 0; ++made) {
        const CellIndex c = line.moves[made];
        if (!p.IsEmpty(c)) break;
        if (made % 2 == 1) {
            const CellCategory now = p.Category(us, c);
            for (int d = 0; d < 4; ++d) {
                const LineClass lineClass = p.Line(us, c, d);
                if (lineClass < kLineBlockedThree || lineClass >= kLineFour) continue;
                for (int r = -kWindowReach; r <= kWindowReach; ++r) {
                    const CellIndex cell = c + r * kLineSteps[d];
                    if (r == 0 || !p.IsEmpty(cell)) continue;
                    const CellCategory with = p.CategoryWith(us, c, d, r, us);
                    if (with != now && MakesFour(with)) add(cell);
                }
            }
        }
        p.Make(c);
    }
    // The line ends with a four that wins outright: two five points (the line
    // names one), or, for White, one that Black may not take. A stone on any
    // of the five points, or for the foul on the lines through it, may spoil it.
    if (made < line.length && line.moves[made] == 0 && made % 2 == 1) {
        CellIndex fives[8];
        const int count = std::min(FivePoints(p, them, fives, 8), 8);
        for (int k = 0; k < count; ++k) {
            add(fives[k]);
            if (count > 1) continue;
            for (int d = 0; d < 4; ++d) {
                for (int r = -kWindowReach; r <= kWindowReach; ++r) {
                    const CellIndex c = fives[k] + r * kLineSteps[d];
                    if (IsBoardCell(c)) add(c);
                }
            }
        }
    }
    for (int i = 0; i < made; ++i) p.Unmake();
    p.SetSideToMove(us);
    // The legal ones, then the side's own fours.
    int legal = 0;
    for (int i = 0; i < n; ++i) {
        if (p.IsLegal(moves[i])) moves[legal++] = moves[i];
    }
    n = legal;
    ForEachBoxCell(p, [&](CellIndex c) {
        if (listed[c] == 0 && IsFourMove(p, us, c)) moves[n++] = c;
    });
    return n;
}

ThreatSolver::ThreatSolver(Position& position) : position_(position), cache_(kCacheEntries) {
    Clear();
}

void ThreatSolver::Clear() {
    std::fill(cache_.begin(), cache_.end(), CacheEntry{0, -1});
}

bool ThreatSolver::KnownNoVcf(int depth) const {
    const CacheEntry& e = cache_[position_.Hash() & (kCacheEntries - 1)];
    return e.key == position_.Hash() && e.depth >= depth;
}

void ThreatSolver::StoreNoVcf(int depth) {
    cache_[position_.Hash() & (kCacheEntries - 1)] = {position_.Hash(), depth};
}

int ThreatSolver::Vcf(std::int64_t maxNodes, ThreatLine* line, int maxFours) {
    limit_ = nodes_ + maxNodes;
    ThreatLine local;
    const int plies = VcfNode(maxFours, line != nullptr ? &local : nullptr);
    if (plies > 0 && line != nullptr) *line = local;
    return plies;
}

int ThreatSolver::PassedVcfNode(ThreatLine* line) {
    Position& p = position_;
    const Colour toMove = p.SideToMove();
    p.SetSideToMove(Opponent(toMove));
    const int plies = VcfNode(kMaxVcfFours, line);
    p.SetSideToMove(toMove);
    return plies;
}

int ThreatSolver::VcfNode(int depth, ThreatLine* line) {
    ++nodes_;
    Position& p = position_;
    const Colour us = p.SideToMove();
    const Colour them = Opponent(us);
    CellIndex points[2];
    if (FivePoints(p, us, points, 1) > 0) {
        if (line != nullptr) {
            line->length = 1;
            line->moves[0] = points[0];
        }
        return 1;
    }
    const int theirFives = FivePointsAround(p, them, p.LastMove(), points, 1);
    if (theirFives >= 2 || depth <= 0 || OutOfNodes()) return 0;

    CellIndex moves[kMaxMoves];
    int n = 0;
    if (theirFives == 1) {
        if (!IsFourMove(p, us, points[0])) return 0;
        moves[n++] = points[0];
    } else {
        if (FourCategoryCount(p, us) == 0) return 0;
        if (KnownNoVcf(depth)) return 0;
        ForEachBoxCell(p, [&](CellIndex c) {
            if (IsFourMove(p, us, c)) moves[n++] = c;
        });
        OrderMoves(p, us, moves, n);
    }

    for (int i = 0; i < n; ++i) {
        const CellIndex m = moves[i];
        p.Make(m);
        bool four = false;
        const int plies = FollowFour(m, depth, line, &ThreatSolver::VcfNode, &four);
        p.Unmake();
        if (plies > 0) return plies;
        if (OutOfNodes()) return 0;
    }
    if (theirFives == 0) StoreNoVcf(depth);
    return 0;
}

int ThreatSolver::FollowFour(CellIndex m, int depth, ThreatLine* line,
                             int (ThreatSolver::*next)(int, ThreatLine*), bool* four) {
    Position& p = position_;
    const Colour us = Opponent(p.SideToMove());
    CellIndex ours[2];
    const int fives = FivePointsAround(p, us, m, ours, 1);
    *four = fives > 0;
    if (fives == 0) return 0;
    // Two five points, or one that Black may not block: the five comes next.
    const CellIndex block = ours[0];
    if (fives >= 2 || (us == Colour::White && p.IsFoul(block))) {
        Compose(line, m, 0, nullptr);
        if (line != nullptr) line->moves[line->length++] = block;
        return kOutrightPlies;
    }
    ThreatLine rest;
    p.Make(block);
    const int after = (this->*next)(depth - 1, line != nullptr ? &rest : nullptr);
    p.Unmake();
    if (after <= 0) return 0;
    Compose(line, m, block, &rest);
    return after + 2;
}

int ThreatSolver::Vct(int maxDepth, std::int64_t maxNodes, ThreatLine* line) {
    if (treeCapacity_ > 0) return ProofVct(maxDepth, maxNodes, line);
    limit_ = nodes_ + maxNodes;
    for (int depth = 1; depth <= maxDepth && !OutOfNodes(); ++depth) {
        topDepth_ = depth;
        ThreatLine local;
        const int plies = VctAttack(depth, &local);
        if (plies > 0) {
            if (line != nullptr) *line = local;
            return plies;
        }
    }
    return 0;
}

int ThreatSolver::VctAttack(int depth, ThreatLine* line) {
    Position& p = position_;
    const Colour us = p.SideToMove();
    const Colour them = Opponent(us);
    CellIndex points[2];
    const int theirFives = FivePoints(p, them, points, 1);
    if (theirFives >= 2 && p.CountOf(us, kCategoryFive) == 0) return 0;
    const int vcf = VcfNode(kMaxVcfFours, line);
    if (vcf > 0) return vcf;
    if (depth <= 0 || OutOfNodes()) return 0;

    const bool quietThreats = QuietAllowed(depth);
    CellIndex moves[kMaxMoves];
    const int n = VctAttacks(p, quietThreats, moves);
    for (int i = 0; i < n; ++i) {
        const CellIndex m = moves[i];
        ++nodes_;
        p.Make(m);
        bool four = false;
        int plies = FollowFour(m, depth, line, &ThreatSolver::VctAttack, &four);
        if (!four) {
            // A threat to win next move, or with `quietThreats` one to win
            // by fours: the defender must answer it.
            ThreatLine rest;
            ThreatLine* const restLine = line != nullptr ? &rest : nullptr;
            int after = 0;
            if (HasWinningMove(p, us)) {
                after = VctDefend(depth - 1, restLine);
            } else if (quietThreats) {
                after = VctVcfThreat(depth - 1, restLine);
            }
            if (after > 0) {
                plies = after + 1;
                if (line != nullptr) {
                    line->moves[0] = m;
                    line->length = 1;
                    for (int k = 0; k < rest.length && line->length < kMaxThreatLine; ++k) {
                        line->moves[line->length++] = rest.moves[k];
                    }
                }
            }
        }
        p.Unmake();
        if (plies > 0) return plies;
        if (OutOfNodes()) return 0;
    }
    return 0;
}

int ThreatSolver::VctDefend(int depth, ThreatLine* line) {
    ++nodes_;
    Position& p = position_;
    if (p.CountOf(p.SideToMove(), kCategoryFive) > 0) return 0;
    CellIndex replies[kMaxMoves];
    const int n = VctReplies(p, replies);
    // With nothing to stop it: any reply, the winning move, any reply, the five.
    return VctDefendWith(depth, line, replies, n, 1 + kOutrightPlies);
}

int ThreatSolver::VctVcfThreat(int depth, ThreatLine* line) {
    Position& p = position_;
    const Colour them = p.SideToMove();
    if (p.CountOf(them, kCategoryFive) > 0) return 0;
    ThreatLine fours;
    const int vcf = QuietThreat(&fours);
    if (vcf == 0) return 0;
    ++nodes_;
    CellIndex replies[kMaxMoves];
    const int n = VcfDefences(p, fours, replies);
    return VctDefendWith(depth, line, replies, n, 1 + vcf);
}

int ThreatSolver::QuietThreat(ThreatLine* fours) {
    // Within their own budget; an interrupt that lowers the limit must stand.
    const std::int64_t limit = limit_;
    const std::int64_t ownLimit = std::min(limit_, nodes_ + vcfThreatNodes_);
    limit_ = ownLimit;
    const int vcf = PassedVcfNode(fours);
    if (limit_ == ownLimit) limit_ = limit;
    return vcf;
}

int ThreatSolver::VctDefendWith(int depth, ThreatLine* line, const CellIndex* replies, int n,
                                int unanswered) {
    Position& p = position_;
    int longest = 0;
    ThreatLine first;
    for (int i = 0; i < n; ++i) {
        p.Make(replies[i]);
        ThreatLine rest;
        const int plies = VctAttack(depth, line != nullptr ? &rest : nullptr);
        p.Unmake();
        if (plies == 0) return 0;
        if (plies + 1 > longest) longest = plies + 1;
        if (i == 0) {
            first.moves[0] = replies[i];
            first.length = 1;
            for (int k = 0; k < rest.length && first.length < kMaxThreatLine; ++k) {
                first.moves[first.length++] = rest.moves[k];
            }
        }
    }
    if (n == 0) {
        longest = unanswered;
        first.length = 1;
        first.moves[0] = 0;
    }
    if (line != nullptr) *line = first;
    return longest;
}

}  // namespace quintara::strong
