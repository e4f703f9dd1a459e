// The think driver: opening rules, the book, and the iterative-deepening root search.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

#include "book/book.h"
#include "engine/random.h"
#include "search/search.h"

namespace quintara {
namespace {

// The second move against a centre opening: one of the three cells of the row
// above (r = 0), the left or right neighbour (r = 1), or the row below (r = 2).
inline constexpr int kSecondMoveChoices = 3;
inline constexpr int kRowChoices = 3;

// Offsets one step in any direction, as drawn for the third move: -1, 0 or +1.
inline constexpr int kOffsetChoices = 3;

constexpr bool IsCentreNeighbour(CellIndex c) {
    const int dr = CellRow(c) - CellRow(kCentreCell);
    const int dc = CellColumn(c) - CellColumn(kCentreCell);
    return c != kCentreCell && std::abs(dr) <= 1 && std::abs(dc) <= 1;
}

CellIndex SecondMove(Random& random) {
    switch (random.Next() % kSecondMoveChoices) {
        case 0:
            return kCentreCell - kRowStride - 1 + random.Next() % kRowChoices;
        case 1:
            return random.Next() % 2 == 0 ? kCentreCell - 1 : kCentreCell + 1;
        default:
            return kCentreCell + kRowStride - 1 + random.Next() % kRowChoices;
    }
}

// A random empty cell within one step of either of the first two stones. The
// draws come in a fixed order: stone, column offset, row offset.
CellIndex ThirdMove(EngineState& engine) {
    Random& random = engine.random;
    for (;;) {
        const CellIndex stone = engine.plies[random.Next() % 2].cell;
        const int column = random.Next() % kOffsetChoices - 1;
        const int row = random.Next() % kOffsetChoices - 1;
        const CellIndex cell = stone + column + kRowStride * row;
        if (engine.IsCellEmpty(cell)) return cell;
    }
}

// One pass of the node procedure at the root; false when it was stopped.
bool Iterate(ClassicEngine& classic, int alpha, int beta, int* score) {
    EngineState& engine = classic.engine;
    SearchState& s = classic.search;
    s.followPv = 1;
    ++s.rootSearches;
    const std::int32_t black = engine.blackQuietBudget;
    const std::int32_t white = engine.whiteQuietBudget;
    s.searchPly = 0;
    *score = (engine.ply & 1) == 0 ? classic.SearchNode<Colour::Black>(alpha, beta)
                                   : classic.SearchNode<Colour::White>(alpha, beta);
    engine.blackQuietBudget = black;
    engine.whiteQuietBudget = white;
    return s.stopRequest == 0;
}

// Replays the game's first n moves from an empty board under the tables now selected.
void RebuildPosition(EngineState& engine, int n) {
    CellIndex moves[kBoardCells];
    for (int i = 0; i < n; ++i) moves[i] = engine.plies[i].cell;
    engine.ResetPosition();
    for (int i = 0; i < n; ++i) engine.MakeMove(moves[i]);
}

}  // namespace

ClassicEngine::ClassicEngine() : engine{}, search{} {
    engine.InitEngine();
    engine.ResetPosition();
}

std::int32_t ClassicEngine::CompactList(ThreatList& list) {
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < list.end; ++i) {
        const CellIndex c = list.cells[i];
        if (engine.SearchCell(c) == kEmpty) list.cells[kept++] = c;
    }
    list.end = kept;
    return kept;
}

void ClassicEngine::JitterRootBonus(const ThreatList& list, int centre) {
    const bool whiteToMove = (engine.ply & 1) != 0;
    for (std::int32_t i = 0; i < list.end; ++i) {
        int bonus = engine.random.Next() % (2 * kJitterSpread + 1) + centre - kJitterSpread;
        if (whiteToMove) bonus = -bonus;
        std::int8_t& slot = search.rootBonus[list.cells[i]];
        slot = static_cast<std::int8_t>(slot + bonus);  // wraps at 8 bits
    }
}

CellIndex ClassicEngine::RootSearch() {
    SearchState& s = search;
    s.stopRequest = 0;
    // The open-four lists keep their stale entries: the nodes read ranges of
    // them through list ends saved by the game's plies.
    for (ThreatList* lists : {engine.blackLists, engine.whiteLists}) {
        for (const int kind : {kNeighbourList, kThreePointList, kFourPointList, kFivePointList}) {
            CompactList(lists[kind]);
        }
    }
    for (auto& slots : s.killerSlots) std::fill(std::begin(slots), std::end(slots), 0);
    s.nodeCount = 0;
    s.searchPly = 0;
    s.deepeningTarget = engine.horizon;
    engine.horizon = kFirstHorizon;
    s.pvTable[0][0] = 0;
    s.lastScore = 0;
    s.lastHorizon = 0;
    s.rootSearches = 0;

    for (;;) {
        int score;
        if (!Iterate(*this, s.rootAlpha, s.rootBeta, &score)) return -1;
        // A failed aspiration window is searched once more, opened on that side.
        if (score <= s.rootAlpha) {
            if (!Iterate(*this, -kScoreBound, score + 1, &score)) return -1;
        } else if (score >= s.rootBeta) {
            if (!Iterate(*this, score - 1, kScoreBound, &score)) return -1;
        }
        s.lastScore = score;
        s.lastHorizon = engine.horizon;
        Report({SearchProgress::kIteration, s.nodeCount, s.pvTable[0][0], score, engine.horizon});

        ++engine.horizon;
        if (engine.horizon - engine.fullWidthLimit > kFullWidthLag) ++engine.fullWidthLimit;
        if (engine.horizon > s.deepeningTarget || s.nodeCount > s.nodeBudget ||
            score > kDecisiveScore || score < -kDecisiveScore) {
            break;
        }
        s.rootAlpha = score - kAspirationMargin;
        s.rootBeta = score + kAspirationMargin;
    }
    return s.pvTable[0][0];
}

std::int32_t ClassicEngine::LookupBook(CellIndex* move) {
    return quintara::LookupBook(engine.gameBoard, LoadedBook(), engine.random, move);
}

CellIndex ClassicEngine::Think(int depth, int style, const ThinkControl& control) {
    SearchState& s = search;
    s.nodeCount = 0;
    s.lastScore = 0;
    s.lastHorizon = 0;
    const int n = engine.stoneCount;
    if (n == 0) return kCentreCell;
    if (engine.plies[0].cell == kCentreCell) {
        if (n == 1) return SecondMove(engine.random);
        if (n == 2 && engine.forbiddenRules == 0 && IsCentreNeighbour(engine.plies[1].cell)) {
            return ThirdMove(engine);
        }
    }
    if (engine.forbiddenRules == 1) {
        CellIndex bookMove = 0;
        if (LookupBook(&bookMove) > 0) return bookMove;
    }

    const bool blackToMove = n % 2 == 0;
    engine.blackQuietBudget = blackToMove ? kOwnQuietStart : kOpponentQuietStart;
    engine.whiteQuietBudget = blackToMove ? kOpponentQuietStart : kOwnQuietStart;
    engine.horizon = (engine.VerdictAt(n - 1) & (kMadeFour | kMadeOpenFour))
                         ? kAnswerFourTarget
                         : depth + kDepthToTarget;
    engine.fullWidthLimit = kFirstFullWidthLimit;
    s.rootAlpha = -kDecisiveScore;
    s.rootBeta = kDecisiveScore;
    s.nodeBudget = kBudgetPerDepthSquared * depth * depth + kBudgetBase;

    std::fill(std::begin(s.rootBonus), std::end(s.rootBonus), 0);
    const int centre = 2 * (style - kStyleNeutral);
    const ThreatList* own = blackToMove ? engine.blackLists : engine.whiteLists;
    const ThreatList* opp = blackToMove ? engine.whiteLists : engine.blackLists;
    JitterRootBonus(own[kNeighbourList], centre);
    JitterRootBonus(opp[kOpenFourPointList], -centre);
    JitterRootBonus(opp[kFourPointList], -centre);
    JitterRootBonus(opp[kThreePointList], -centre);

    s.control = &control;
    const CellIndex result = RootSearch();
    s.control = nullptr;
    RebuildPosition(engine, n);
    return result;
}

}  // namespace quintara
