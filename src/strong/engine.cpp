#include "strong/engine.h"

#include <algorithm>
#include <limits>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "strong/search.h"
#include "strong/threats.h"
#include "strong/zobrist.h"

namespace quintara::strong {
namespace {

// The root VCF may look at this many nodes per millisecond of the turn (or
// in all, when the think has no time limit).
constexpr std::int64_t kRootVcfNodesPerMs = 20;
constexpr std::int64_t kRootVcfNodes = 200000;
// The root VCT's nodes, and those of the opponent's threats after each root
// move, when the think has no time limit (SearchOptions sets them per
// millisecond otherwise).
constexpr std::int64_t kRootVctNodes = 400000;
constexpr std::int64_t kRefuteNodes = 100000;
// Time kept back from each turn for leaving the search: the last node's way
// back to the root and the threads' joining.
constexpr std::int64_t kMarginMs = 2;
constexpr std::int64_t kMarginDivisor = 64;
// The match time is spread over this many moves still to come, at most.
constexpr int kMovesToGo = 30;
constexpr int kMinMovesToGo = 10;

bool OnBoard(CellIndex c) {
    return IsBoardCell(c);
}

// a * b for a, b >= 0, or the largest value where the product would not fit:
// limits may come from a manager with any value.
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) return std::numeric_limits<std::int64_t>::max();
    return product;
}

// The most nodes a root solver is given, however long the turn: far more
// than any think reaches, and small enough to add to a solver's count.
constexpr std::int64_t kMostSolverNodes = std::int64_t{1} << 40;

// A root solver's nodes: `perMs` for each millisecond of the budget, or
// `untimed` when the think has no time limit.
std::int64_t SolverNodes(std::int64_t budgetMs, std::int64_t perMs, std::int64_t untimed) {
    if (budgetMs <= 0) return untimed;
    return std::min(SaturatingProduct(budgetMs, std::max<std::int64_t>(0, perMs)),
                    kMostSolverNodes);
}

// The report of a proven win found by a solver at the root.
Report SolverReport(int plies, const ThreatLine& line, std::int64_t nodes, std::int64_t ms) {
    Report r;
    r.score = kMate - plies;
    r.mate = plies;
    r.nodes = nodes;
    r.timeMs = ms;
    r.nodesPerSecond = ms > 0 ? nodes * 1000 / ms : 0;
    for (int i = 0; i < line.length; ++i) r.line.push_back(line.moves[i]);
    return r;
}

}  // namespace

int DefaultThreads() {
#ifdef __linux__
    // A manager that pins the engine to some cores means those cores.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(1, CPU_COUNT(&allowed));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// The share of the match time left that one move may take.
std::int64_t MatchShareMs(const Limits& limits, int stones) {
    const int toGo = std::max(kMinMovesToGo, kMovesToGo - stones / 4);
    const std::int64_t movesLeft = (kBoardCells - stones + 1) / 2;
    const std::int64_t kept =
        SaturatingProduct(std::max<std::int64_t>(0, limits.moveCostMs), movesLeft);
    const std::int64_t spare = limits.matchTimeLeftMs - kept;
    return std::max<std::int64_t>(0, spare) / toGo;
}

}  // namespace

std::int64_t TimeBudgetMs(const Limits& limits, int stones) {
    if (limits.turnTimeMs <= 0 && limits.matchTimeLeftMs <= 0) return 0;
    std::int64_t budget = limits.turnTimeMs;
    if (limits.matchTimeLeftMs > 0) {
        const std::int64_t share = MatchShareMs(limits, stones);
        budget = budget > 0 ? std::min(budget, share) : share;
    }
    // A clock nearly run out still limits the think, to the fastest move.
    if (budget <= 0) return 1;
    const std::int64_t margin = std::min(kMarginMs + budget / kMarginDivisor, budget / 2);
    return std::max<std::int64_t>(1, budget - margin);
}

std::int64_t IterationCutoffMs(const Limits& limits, int stones, std::int64_t budget) {
    const bool turnBinds =
        limits.matchTimeLeftMs <= 0 ||
        (limits.turnTimeMs > 0 && limits.turnTimeMs <= MatchShareMs(limits, stones));
    return turnBinds ? budget : budget / 2;
}

Engine::Engine(std::size_t hashMiB) : position_(Rule::kRenju), table_(hashMiB) {}

Engine::~Engine() = default;

void Engine::SetRule(Rule rule) {
    rule_ = rule;
    Rebuild();
}

bool Engine::SetMoves(std::span<const CellIndex> moves) {
    std::vector<Stone> stones;
    Colour colour = Colour::Black;
    for (CellIndex c : moves) {
        stones.push_back({c, colour});
        colour = colour == Colour::Black ? Colour::White : Colour::Black;
    }
    return SetStones(stones, colour);
}

bool Engine::SetStones(std::span<const Stone> stones, Colour toMove) {
    if (stones.size() > static_cast<std::size_t>(kBoardCells)) return false;
    std::vector<bool> taken(kCellCount, false);
    for (const Stone& s : stones) {
        if (!OnBoard(s.cell) || taken[s.cell]) return false;
        taken[s.cell] = true;
    }
    stones_.assign(stones.begin(), stones.end());
    toMove_ = toMove;
    Rebuild();
    return true;
}

void Engine::SetEvalTable(const EvalTable* table) {
    evalTable_ = table;
    Rebuild();
}

void Engine::Rebuild() {
    position_.Reset(rule_, evalTable_);
    for (const Stone& s : stones_) position_.Place(s.cell, s.colour);
    position_.SetSideToMove(toMove_);
}

void Engine::SetHashSize(std::size_t mib) {
    table_.Resize(std::max<std::size_t>(1, mib));
}

CellIndex Engine::BookMove() {
    // The book knows Renju games only, with the side to move that the stones
    // give.
    const Colour byCount = position_.StoneCount() % 2 == 0 ? Colour::Black : Colour::White;
    if (book_.records == nullptr || !options_.useBook || rule_ != Rule::kRenju ||
        position_.SideToMove() != byCount || (byCount == Colour::White && !options_.bookAsWhite)) {
        return 0;
    }
    const BookChoice choice = FindBookChoice(position_.Board(), book_);
    std::vector<CellIndex> answers;
    for (int i = 0; i < choice.count; ++i) {
        if (position_.IsLegal(choice.moves[i])) answers.push_back(choice.moves[i]);
    }
    if (answers.empty()) return 0;
    if (answers.size() == 1) return answers.front();
    return PickAtRandom(answers);
}

CellIndex Engine::PickAtRandom(std::span<const CellIndex> moves) {
    // A random pick draws from the engine's own sequence.
    return moves[SplitMix(bookRandom_) % moves.size()];
}

CellIndex Engine::StrongestAtAGlance(const std::function<bool(CellIndex)>& setAside) const {
    CellIndex move = 0;
    int best = std::numeric_limits<int>::min();
    const Colour us = position_.SideToMove();
    const Colour them = us == Colour::Black ? Colour::White : Colour::Black;
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!OnBoard(c) || !position_.IsLegal(c)) continue;
        const int worth = position_.OrderWorth(us, c, kToMove) +
                          position_.OrderWorth(them, c, kWaiting) -
                          (setAside && setAside(c) ? kEvalLimit : 0);
        if (worth > best) {
            best = worth;
            move = c;
        }
    }
    return move;
}

Searcher& Engine::SearcherAt(int index) {
    while (static_cast<int>(searchers_.size()) <= index) {
        searchers_.push_back(std::make_unique<Searcher>());
    }
    return *searchers_[index];
}

ThinkResult Engine::Think(const Limits& limits, const std::atomic<bool>* stop,
                          const std::function<void(const Report&)>& report) {
    ThinkResult result;
    if (position_.StoneCount() >= kBoardCells) return result;
    // A move played without a search: its line is the move alone.
    const auto unsearched = [&result](CellIndex move) {
        result.move = move;
        result.report.line = {move};
        return result;
    };
    const std::vector<CellIndex>& excluded = limits.excludedMoves;
    const auto isExcluded = [&excluded](CellIndex c) {
        return std::find(excluded.begin(), excluded.end(), c) != excluded.end();
    };
    if (position_.StoneCount() == 0) return excluded.empty() ? unsearched(kCentreCell) : result;

    if (excluded.empty()) {
        if (const CellIndex move = BookMove(); move != 0) return unsearched(move);
    }

    SearchShared shared;
    shared.table = &table_;
    shared.external = stop;
    shared.start = std::chrono::steady_clock::now();
    shared.hardMs = TimeBudgetMs(limits, position_.StoneCount());
    // Too little time to search: the move that looks strongest, at once.
    if (shared.hardMs > 0 && shared.hardMs < kLeastThinkMs) {
        const CellIndex move = StrongestAtAGlance({});
        return move != 0 ? unsearched(move) : result;
    }
    shared.cutoffMs = IterationCutoffMs(limits, position_.StoneCount(), shared.hardMs);
    shared.nodeLimit = limits.nodes;
    shared.depthLimit = limits.depth;
    table_.NewSearch();

    // More threads than cores would only take turns on them, and those
    // waiting for a core see the end of the turn late.
    const int cores = DefaultThreads();
    const int threads = limits.threads > 0 ? std::min(limits.threads, cores) : cores;
    if (threads > 1) {
        if (!busy_) busy_ = std::make_unique<BusyMoves>();
        busy_->Clear();
        shared.busy = busy_.get();
    }
    Searcher& main = SearcherAt(0);
    main.Options() = options_;
    main.SetRoot(position_);
    main.NewThink();
    // The root's solvers stop with the think, as the search does.
    main.Watch(&shared);
    struct Detach {
        std::vector<std::unique_ptr<Searcher>>& searchers;
        ~Detach() {
            for (auto& s : searchers) s->Watch(nullptr);
        }
    } detach{searchers_};

    // A win by threats at the root ends the think at once.
    ThreatSolver& solver = main.Threats();
    ThreatLine line;
    std::int64_t before = solver.Nodes();
    std::int64_t vcfBudget = SolverNodes(shared.hardMs, kRootVcfNodesPerMs, kRootVcfNodes);
    if (limits.nodes > 0) vcfBudget = std::min(vcfBudget, limits.nodes / 4);
    int plies = solver.Vcf(vcfBudget, &line);
    if (plies == 0) {
        std::int64_t budget = SolverNodes(shared.hardMs, options_.rootVctNodesPerMs, kRootVctNodes);
        if (limits.nodes > 0) budget = std::min(budget, limits.nodes / 4);
        plies = solver.Vct(options_.rootVctDepth, budget, &line);
    }
    if (plies > 0 && line.length > 0 && !isExcluded(line.moves[0])) {
        result.move = line.moves[0];
        result.report = SolverReport(plies, line, solver.Nodes() - before, shared.ElapsedMs());
        if (report) report(result.report);
        return result;
    }
    // Moves after which the opponent wins by threats are passed over.
    const std::int64_t refuteBudget =
        SolverNodes(shared.hardMs, options_.refuteNodesPerMs, kRefuteNodes);
    main.RefuteRootMoves(options_.refuteNodesPerMove, refuteBudget);
    shared.nodes.fetch_add(solver.Nodes() - before, std::memory_order_relaxed);
    if (!excluded.empty() && !main.SetAsideRootMoves(excluded)) return result;

    std::vector<std::thread> helpers;
    int started = 1;  // the main thread and the helpers started
    for (int i = 1; i < threads; ++i) {
        // Where starting the helpers takes the whole budget (a slow machine,
        // a clock nearly run out), the think goes on with those started.
        if (shared.hardMs > 0 && shared.ElapsedMs() >= shared.hardMs) break;
        Searcher& helper = SearcherAt(i);
        helper.Options() = options_;
        helper.SetRoot(position_);
        helper.NewThink();
        helper.ShareRefutations(main);
        helpers.emplace_back([&shared, &helper, i] { helper.Run(shared, false, 1 + i % 2, {}); });
        ++started;
    }
    const auto toReport = [&shared](const Iteration& it) {
        Report r;
        r.depth = it.depth;
        r.selectiveDepth = it.selectiveDepth;
        r.score = it.score;
        if (it.score >= kMateBound) r.mate = kMate - it.score;
        if (it.score <= -kMateBound) r.mate = -(kMate + it.score);
        r.nodes = shared.nodes.load(std::memory_order_relaxed);
        r.timeMs = shared.ElapsedMs();
        r.nodesPerSecond = r.timeMs > 0 ? r.nodes * 1000 / r.timeMs : 0;
        r.line = it.line;
        return r;
    };
    main.Run(shared, true, 1, [&](const Iteration& it) {
        result.report = toReport(it);
        if (report) report(result.report);
    });
    shared.stop.store(true, std::memory_order_relaxed);
    for (std::thread& t : helpers) t.join();
    const auto setAside = [&](CellIndex c) { return main.Refuted(c); };
    // The helpers run ahead of the main thread: one that finished a deeper
    // iteration saw further, unless the main thread's result is proven.
    const Iteration* deepest = &main.Last();
    for (int i = 1; i < started; ++i) {
        const Iteration& it = SearcherAt(i).Last();
        if (it.line.empty() || setAside(it.line.front())) continue;
        if ((it.depth > deepest->depth || deepest->line.empty()) && !IsMateScore(deepest->score)) {
            deepest = &it;
        }
    }
    if (deepest != &main.Last()) {
        result.report = toReport(*deepest);
        if (report) report(result.report);
    }

    result.report.nodes = shared.nodes.load(std::memory_order_relaxed);
    result.report.timeMs = shared.ElapsedMs();
    if (!result.report.line.empty() && !setAside(result.report.line.front())) {
        result.move = result.report.line.front();
    } else {
        // Stopped before the first iteration ended, or the last one's move
        // is set aside: the line searched so far, or else the
        // strongest-looking legal move, one not set aside if there is one.
        const std::vector<CellIndex> partial = main.CurrentLine();
        if (!partial.empty() && position_.IsLegal(partial.front()) && !setAside(partial.front())) {
            result.move = partial.front();
            result.report.line = partial;
        } else if (!result.report.line.empty()) {
            // Nothing searched since beats the refuted move; it still holds longest.
            result.move = result.report.line.front();
        } else {
            result.move = StrongestAtAGlance(setAside);
            if (result.move != 0) result.report.line = {result.move};
        }
    }
    // A five or the one block at the root is found before the root moves are
    // looked at: then no move but the excluded one is worth ranking.
    if (isExcluded(result.move)) result = ThinkResult{};
    return result;
}

}  // namespace quintara::strong
