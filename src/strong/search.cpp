#include "strong/search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "strong/params.h"

namespace quintara::strong {
namespace {

// Nodes a thread counts before it adds them to the shared total (and, on the
// main thread, looks at the clock and the limits).
constexpr int kPublishInterval = 512;
// The history score at which every history score is halved.
constexpr int kHistoryLimit = 1 << 20;

// Plies by which late-move reduction cuts the `n`-th move (from 1) at `depth`.
int Reduction(int depth, int n) {
    static const auto table = [] {
        std::vector<std::vector<std::int8_t>> t(kMaxPly, std::vector<std::int8_t>(kBoardCells + 1));
        for (int d = 1; d < kMaxPly; ++d) {
            for (int m = 1; m <= kBoardCells; ++m) {
                t[d][m] = static_cast<std::int8_t>(kReductionBase +
                                                   std::log(d) * std::log(m) / kReductionDivisor);
            }
        }
        return t;
    }();
    return table[std::min(depth, kMaxPly - 1)][std::min(n, kBoardCells)];
}

// True when a move at c is more than a quiet one for the side to move: it
// makes at least the category `ownFrom` (an open three by default), or takes
// a cell where the opponent would make at least `theirFrom`.
bool IsTactical(const Position& p, Colour us, CellIndex c, int ownFrom, int theirFrom) {
    const CellCategory own = p.Category(us, c);
    const CellCategory theirs = p.Category(Opponent(us), c);
    return (own >= ownFrom && own != kCategoryFoul) ||
           (theirs >= theirFrom && theirs != kCategoryFoul);
}

// True when a table entry of at least `depth` settles the window (alpha, beta).
bool EntryDecides(const TableEntry& entry, int depth, int alpha, int beta) {
    return entry.depth >= depth &&
           (entry.bound == Bound::kExact || (entry.bound == Bound::kLower && entry.value >= beta) ||
            (entry.bound == Bound::kUpper && entry.value <= alpha));
}

bool InterruptSearch(void* context) {
    const auto* shared = static_cast<const SearchShared*>(context);
    if (shared->Stopped()) return true;
    if (shared->external != nullptr && shared->external->load(std::memory_order_relaxed)) {
        return true;
    }
    return shared->hardMs > 0 && shared->ElapsedMs() >= shared->hardMs;
}

}  // namespace

Searcher::Searcher() : threats_(position_) {}

void Searcher::NewThink() {
    for (auto& k : killers_) k[0] = k[1] = 0;
    for (auto& colour : history_) {
        for (int& h : colour) h /= 2;
    }
}

std::vector<CellIndex> Searcher::CurrentLine() const {
    return std::vector<CellIndex>(lines_[0], lines_[0] + lineLength_[0]);
}

void Searcher::CountNode() {
    ++nodes_;
    if (++unpublished_ < kPublishInterval) return;
    shared_->nodes.fetch_add(unpublished_, std::memory_order_relaxed);
    unpublished_ = 0;
    if (!main_) return;
    if (InterruptSearch(shared_) ||
        (shared_->nodeLimit > 0 &&
         shared_->nodes.load(std::memory_order_relaxed) >= shared_->nodeLimit)) {
        shared_->stop.store(true, std::memory_order_relaxed);
    }
}

void Searcher::SetLine(int ply, CellIndex move, bool withChild) {
    lines_[ply][0] = move;
    int length = 1;
    if (withChild) {
        for (int i = 0; i < lineLength_[ply + 1]; ++i) lines_[ply][length++] = lines_[ply + 1][i];
    }
    lineLength_[ply] = length;
}

void Searcher::Run(SearchShared& shared, bool main, int first,
                   const std::function<void(const Iteration&)>& onIteration) {
    main_ = main;
    last_ = Iteration{};
    Watch(&shared);
    int previous = 0;
    for (int depth = std::max(1, first); depth < kMaxPly - 8; ++depth) {
        if (shared.depthLimit > 0 && depth > shared.depthLimit) break;
        int delta = options_.aspirationWindow;
        int alpha = -kInfinite;
        int beta = kInfinite;
        if (depth >= kAspirationFromDepth && !IsMateScore(previous)) {
            alpha = previous - delta;
            beta = previous + delta;
        }
        int score = 0;
        for (;;) {
            score = SearchRoot(shared, depth, alpha, beta);
            if (Stopped()) break;
            if (score <= alpha) {
                alpha = std::max(score - delta, -kInfinite);
            } else if (score >= beta) {
                beta = std::min(score + delta, kInfinite);
            } else {
                break;
            }
            delta *= 2;
        }
        if (Stopped()) break;
        previous = score;
        last_.depth = depth;
        last_.selectiveDepth = selectiveDepth_;
        last_.score = score;
        last_.line = CurrentLine();
        if (onIteration) onIteration(last_);
        // A proven result stands once the search has looked past its end.
        if (score >= kMateBound) break;
        if (score <= -kMateBound && depth > kMate + score) break;
        if (main && shared.cutoffMs > 0 && shared.ElapsedMs() > shared.cutoffMs) break;
    }
    // An iteration cut short still counts for its root moves searched to the
    // end: one that beat the move searched first is the better choice.
    const std::vector<CellIndex> partial = CurrentLine();
    if (Stopped() && !partial.empty() && !rootRefuted_[partial.front()] && !last_.line.empty() &&
        partial.front() != last_.line.front() && position_.IsLegal(partial.front())) {
        last_.score = rootScore_;
        last_.line = partial;
        if (onIteration) onIteration(last_);
    }
    shared.nodes.fetch_add(unpublished_, std::memory_order_relaxed);
    unpublished_ = 0;
    if (main) shared.stop.store(true, std::memory_order_relaxed);
}

void Searcher::Watch(SearchShared* shared) {
    shared_ = shared;
    if (shared != nullptr) {
        threats_.SetInterrupt(InterruptSearch, shared);
    } else {
        threats_.SetInterrupt(nullptr, nullptr);
    }
}

int Searcher::SearchRoot(SearchShared& shared, int depth, int alpha, int beta) {
    shared_ = &shared;
    selectiveDepth_ = 0;
    return Search(alpha, beta, depth, 0, false);
}

void Searcher::CountSolverNodes(std::int64_t before) {
    nodes_ += threats_.Nodes() - before;
    unpublished_ += threats_.Nodes() - before;
}

int Searcher::Search(int alpha, int beta, int depth, int ply, bool cutNode, bool afterPass) {
    const bool pvNode = beta - alpha > 1;
    lineLength_[ply] = 0;
    CountNode();
    if (Stopped()) return 0;
    selectiveDepth_ = std::max(selectiveDepth_, ply);

    Position& p = position_;
    const Colour us = p.SideToMove();
    const Colour them = Opponent(us);
    CellIndex points[2];
    if (FivePoints(p, us, points, 1) > 0) {
        SetLine(ply, points[0], false);
        return kMate - (ply + 1);
    }
    if (p.StoneCount() >= kBoardCells) return 0;
    if (ply >= kMaxPly - 8) return p.Evaluate();

    // No line from here can end sooner than our five next move or later than
    // theirs the move after.
    alpha = std::max(alpha, -(kMate - (ply + 2)));
    beta = std::min(beta, kMate - (ply + 1));
    if (alpha >= beta) return alpha;

    const int theirFives = FivePointsAround(p, them, p.LastMove(), points, 1);
    if (theirFives > 0) {
        if (theirFives >= 2 || !p.IsLegal(points[0])) return -(kMate - (ply + 2));
        // The block is forced, so it costs no depth.
        const CellIndex block = points[0];
        p.Make(block);
        const int value = -Search(-beta, -alpha, depth, ply + 1, !cutNode);
        p.Unmake();
        if (Stopped()) return 0;
        SetLine(ply, block, true);
        return value;
    }
    const CellIndex win = FindWinningMove(p, us);
    if (win != 0) {
        SetLine(ply, win, false);
        return kMate - (ply + 3);
    }
    const bool threatened = IsThreatened(p, them);
    if (depth <= 0) {
        return options_.useTable && options_.tableInQuiescence && !pvNode
                   ? QuiesceThroughTable(alpha, beta, depth, ply, threatened)
                   : Quiesce(alpha, beta, depth, ply, threatened);
    }

    const int originalAlpha = alpha;
    TableEntry entry{};
    const bool hit = options_.useTable && shared_->table->Probe(p.Hash(), ply, &entry);
    const CellIndex tableMove = hit ? entry.move : 0;
    if (hit && !pvNode && EntryDecides(entry, depth, alpha, beta)) return entry.value;
    const int eval = hit ? entry.eval : p.Evaluate();
    if (options_.prune && !pvNode && !threatened && depth <= kStaticPruneDepth &&
        !IsMateScore(beta) && eval - options_.staticPruneMargin * depth >= beta) {
        return eval;
    }
    // Passing the turn: if the opponent, moving twice, still cannot reach
    // beta, the node is good enough. Not after a pass, nor near the leaves.
    if (options_.prune && options_.nullMoveReduction > 0 && !pvNode && !threatened &&
        depth >= kNullMoveDepth && eval >= beta && !IsMateScore(beta) && !afterPass) {
        p.SetSideToMove(them);
        const int value = -Search(-beta, -beta + 1, depth - 1 - options_.nullMoveReduction, ply + 1,
                                  !cutNode, true);
        p.SetSideToMove(us);
        if (Stopped()) return 0;
        if (value >= beta && !IsMateScore(value)) return value;
    }

    // The table's move first; the rest only when it does not cut off, each
    // picked as the best of those left; last, the moves put off because
    // another thread was searching them.
    CellIndex moves[kBoardCells];
    int keys[kBoardCells];
    CellIndex deferred[kBoardCells];
    int n = 0;
    int picked = 0;
    int deferredCount = 0;
    int deferredPicked = 0;
    bool generated = false;
    bool tableTried = false;
    const auto nextMove = [&]() -> CellIndex {
        if (!tableTried) {
            tableTried = true;
            if (tableMove != 0 && p.IsEmpty(tableMove)) return tableMove;
        }
        if (!generated) {
            generated = true;
            n = GenerateMoves(threatened, moves);
            ScoreMoves(moves, keys, n, ply);
        }
        while (picked < n) {
            const CellIndex m = PickBest(moves, keys, picked++, n);
            if (m != tableMove) return m;
        }
        return deferredPicked < deferredCount ? deferred[deferredPicked++] : 0;
    };
    BusyMoves* const busy =
        options_.deferFromDepth > 0 && depth >= options_.deferFromDepth ? shared_->busy : nullptr;

    int best = -kInfinite;
    CellIndex bestMove = 0;
    int tried = 0;
    int quiet = 0;
    for (CellIndex m = nextMove(); m != 0; m = nextMove()) {
        if (us == Colour::Black && p.IsFoul(m)) continue;
        if (ply == 0 && rootRefuted_[m]) continue;
        const bool tactical =
            threatened || IsTactical(p, us, m, options_.tacticalFrom, options_.theirTacticalFrom);
        ++tried;
        if (!tactical) ++quiet;
        if (options_.prune && !pvNode && !tactical && depth <= kLateMoveDepth &&
            quiet > kLateMoveLimit[depth] && best > -kMateBound) {
            continue;
        }
        // Every thread searches the first move; a later one that another
        // thread is on waits until the rest are done.
        std::uint64_t busyKey = 0;
        if (busy != nullptr && tried > 1) {
            busyKey = BusyMoves::Key(p.Hash(), m);
            if (deferredPicked == 0 && busy->IsBusy(busyKey)) {
                deferred[deferredCount++] = m;
                --tried;
                if (!tactical) --quiet;
                continue;
            }
            busy->Mark(busyKey);
        }
        p.Make(m);
        const int next = depth - 1;
        int value;
        if (tried == 1) {
            value = -Search(-beta, -alpha, next, ply + 1, !pvNode && !cutNode);
        } else {
            int r = 0;
            if (options_.prune && depth >= 3 && !tactical && tried > 2) {
                r = Reduction(depth, tried) + (cutNode ? 1 : 0) - (pvNode ? 1 : 0);
                r = std::clamp(r, 0, next - 1);
            }
            value = -Search(-alpha - 1, -alpha, next - r, ply + 1, true);
            if (value > alpha && r > 0)
                value = -Search(-alpha - 1, -alpha, next, ply + 1, !cutNode);
            if (value > alpha && value < beta) value = -Search(-beta, -alpha, next, ply + 1, false);
        }
        p.Unmake();
        if (busyKey != 0) busy->Unmark(busyKey);
        if (Stopped()) return 0;
        if (value > best) {
            best = value;
            bestMove = m;
            if (value > alpha) {
                alpha = value;
                SetLine(ply, m, true);
                if (ply == 0) rootScore_ = value;
                if (value >= beta) {
                    if (!tactical) NoteCutoff(m, depth, ply);
                    break;
                }
            }
        }
    }
    if (tried == 0) {
        // Every candidate is a foul for Black, or nothing answers the threat.
        return threatened ? -(kMate - (ply + 4)) : 0;
    }
    if (options_.useTable) {
        const Bound bound = best >= beta                                 ? Bound::kLower
                            : pvNode && best > originalAlpha && bestMove ? Bound::kExact
                                                                         : Bound::kUpper;
        shared_->table->Store(p.Hash(), ply, bestMove, best, eval, depth, bound);
    }
    return best;
}

int Searcher::RefuteRootMoves(std::int64_t nodesPerMove, std::int64_t totalNodes) {
    Position& p = position_;
    const Colour us = p.SideToMove();
    std::fill(std::begin(rootRefuted_), std::end(rootRefuted_), false);
    if (FivePoints(p, Opponent(us), nullptr, 0) > 0) return 0;
    CellIndex moves[kBoardCells];
    int keys[kBoardCells];
    const int n = GenerateMoves(IsThreatened(p, Opponent(us)), moves);
    ScoreMoves(moves, keys, n, 0);
    const std::int64_t start = threats_.Nodes();
    int refuted = 0;
    int kept = 0;
    for (int i = 0; i < n && threats_.Nodes() - start < totalNodes; ++i) {
        // A stop or the clock ends the check between moves too: each solver
        // call polls only every few hundred nodes, and there may be dozens.
        if (shared_ != nullptr && InterruptSearch(shared_)) break;
        const CellIndex m = PickBest(moves, keys, i, n);
        if (!p.IsLegal(m)) continue;
        p.Make(m);
        // The opponent to move: does it win by force now?
        const bool lost = threats_.Vcf(nodesPerMove) > 0 ||
                          threats_.Vct(options_.refuteVctDepth, nodesPerMove) > 0;
        p.Unmake();
        if (lost) {
            rootRefuted_[m] = true;
            ++refuted;
        } else {
            ++kept;
        }
    }
    // With nothing left that holds, the search chooses among them all.
    if (kept == 0) std::fill(std::begin(rootRefuted_), std::end(rootRefuted_), false);
    return kept == 0 ? 0 : refuted;
}

bool Searcher::SetAsideRootMoves(std::span<const CellIndex> moves) {
    Position& p = position_;
    bool named[kCellCount] = {};
    for (CellIndex m : moves) {
        if (m >= 0 && m < kCellCount) named[m] = rootRefuted_[m] = true;
    }
    CellIndex generated[kBoardCells];
    const int n = GenerateMoves(IsThreatened(p, Opponent(p.SideToMove())), generated);
    bool open = false;
    bool unnamed = false;
    for (int i = 0; i < n; ++i) {
        const CellIndex m = generated[i];
        if (!p.IsLegal(m) || named[m]) continue;
        unnamed = true;
        open = open || !rootRefuted_[m];
    }
    if (!open && unnamed) {
        for (int c = 0; c < kCellCount; ++c) rootRefuted_[c] = named[c];
    }
    return unnamed;
}

int Searcher::QuiesceThroughTable(int alpha, int beta, int depth, int ply, bool threatened) {
    // Threat lines below the horizon meet again in another order: the table
    // keeps what the quiescence found, by how far below it still reached.
    const Position& p = position_;
    TableEntry entry{};
    if (shared_->table->Probe(p.Hash(), ply, &entry) && EntryDecides(entry, depth, alpha, beta)) {
        return entry.value;
    }
    const int value = Quiesce(alpha, beta, depth, ply, threatened);
    if (Stopped()) return 0;
    const Bound bound = value >= beta    ? Bound::kLower
                        : value <= alpha ? Bound::kUpper
                                         : Bound::kExact;
    shared_->table->Store(p.Hash(), ply, 0, value, p.Evaluate(), depth, bound);
    return value;
}

int Searcher::Quiesce(int alpha, int beta, int depth, int ply, bool threatened) {
    Position& p = position_;
    const Colour us = p.SideToMove();
    if (ply >= kMaxPly - 16) return p.Evaluate();
    CellIndex moves[kBoardCells];
    moves[0] = 0;
    int n = 0;
    int best = -kInfinite;
    if (threatened) {
        // A threat at the horizon is answered before the evaluation is
        // believed, counter-fours included. Far below, where the answers
        // could go on and on, the evaluation stands after all: it is no
        // proof either way.
        if (depth <= -options_.quiescencePlies - kQuiescenceFloor) return p.Evaluate();
        n = GenerateMoves(true, moves);
    } else {
        // Where the quiescence can play no more threats of its own, the
        // evaluation stands.
        const bool frontier = depth <= -options_.quiescencePlies;
        const int stand = p.Evaluate();
        if (stand >= beta || frontier || IsMateScore(stand)) return stand;
        best = stand;
        alpha = std::max(alpha, stand);
        ForEachBoxCell(p, [&](CellIndex c) {
            if (IsThreatMove(p, us, c)) moves[n++] = c;
        });
    }
    int keys[kBoardCells];
    for (int i = 0; i < n; ++i) keys[i] = 0;
    ScoreMoves(moves, keys, n, ply);
    const int limit = threatened ? n : std::min(n, options_.quiescenceMoves);
    for (int i = 0; i < limit; ++i) PickBest(moves, keys, i, n);
    n = limit;
    int tried = 0;
    for (int i = 0; i < n; ++i) {
        const CellIndex m = moves[i];
        if (us == Colour::Black && p.IsFoul(m)) continue;
        ++tried;
        p.Make(m);
        const int value = -Search(-beta, -alpha, depth - 1, ply + 1, false);
        p.Unmake();
        if (Stopped()) return 0;
        if (value > best) {
            best = value;
            if (value > alpha) {
                alpha = value;
                SetLine(ply, m, true);
                if (value >= beta) break;
            }
        }
    }
    if (threatened && tried == 0) return -(kMate - (ply + 4));
    return best;
}

int Searcher::GenerateMoves(bool threatened, CellIndex* moves, bool ownFours) {
    const Position& p = position_;
    if (threatened && IsThreatened(p, Opponent(p.SideToMove()))) {
        return ThreatAnswers(p, moves, ownFours);
    }
    int n = 0;
    ForEachBoxCell(p, [&](CellIndex c) {
        if (p.Nearby(c) > 0) moves[n++] = c;
    });
    if (p.StoneCount() == 0) moves[n++] = kCentreCell;
    return n;
}

void Searcher::ScoreMoves(const CellIndex* moves, int* keys, int n, int ply) const {
    const Position& p = position_;
    const Colour us = p.SideToMove();
    const Colour them = Opponent(us);
    for (int i = 0; i < n; ++i) {
        const CellIndex m = moves[i];
        if (m == killers_[ply][0]) {
            keys[i] = 1 << 28;
        } else if (m == killers_[ply][1]) {
            keys[i] = (1 << 28) - 1;
        } else {
            keys[i] = p.OrderWorth(us, m, kToMove) + p.OrderWorth(them, m, kWaiting) +
                      history_[static_cast<int>(us)][m] / 256;
        }
    }
}

CellIndex Searcher::PickBest(CellIndex* moves, int* keys, int from, int n) {
    int best = from;
    for (int i = from + 1; i < n; ++i) {
        if (keys[i] > keys[best]) best = i;
    }
    std::swap(moves[from], moves[best]);
    std::swap(keys[from], keys[best]);
    return moves[from];
}

void Searcher::NoteCutoff(CellIndex move, int depth, int ply) {
    if (killers_[ply][0] != move) {
        killers_[ply][1] = killers_[ply][0];
        killers_[ply][0] = move;
    }
    int& h = history_[static_cast<int>(position_.SideToMove())][move];
    h += depth * depth * 64;
    if (h > kHistoryLimit) {
        for (auto& colour : history_) {
            for (int& x : colour) x /= 2;
        }
    }
}

}  // namespace quintara::strong
