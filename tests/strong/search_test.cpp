// The strong engine's search and its interface: the transposition table
// changes no fixed-depth result, the tactics fixtures are won, the rules are
// kept, and limits and stops are obeyed.
#include "strong/search.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "book/book_index.h"
#include "plain_solver.h"
#include "strong/engine.h"
#include "tactics_fixtures.h"

namespace quintara::strong {
namespace {

struct FixedDepthResult {
    int score = 0;
    std::vector<CellIndex> line;
};

// A search of `position` deepening to `depth`, without reductions or pruning.
FixedDepthResult FixedDepthSearch(const Position& position, int depth, bool useTable) {
    TranspositionTable table(1);
    SearchShared shared;
    shared.table = &table;
    shared.start = std::chrono::steady_clock::now();
    Searcher searcher;
    searcher.Options().useTable = useTable;
    searcher.Options().prune = false;
    searcher.SetRoot(position);
    FixedDepthResult result;
    for (int d = 1; d <= depth; ++d) {
        result.score = searcher.SearchRoot(shared, d, -kInfinite, kInfinite);
    }
    result.line = searcher.CurrentLine();
    return result;
}

int FixedDepthScore(const Position& position, int depth, bool useTable) {
    return FixedDepthSearch(position, depth, useTable).score;
}

TEST(StrongSearch, TableChangesNoFixedDepthScore) {
    struct Case {
        Rule rule;
        std::vector<std::string_view> moves;
        int depth;
    };
    const Case cases[] = {
        {Rule::kRenju, {"H8", "I9", "J10", "H10"}, 3},
        {Rule::kFreeStyle, {"H8", "H9", "I8", "G8", "I10"}, 3},
        {Rule::kRenju, {"H8", "I9", "J8", "J9", "K9", "I7", "I8"}, 3},
        {Rule::kStandard, {"H8", "J9", "I7", "J6", "H7", "J7"}, 3},
        {Rule::kRenju, {"H8", "H9", "I8", "G8", "I10", "G7", "J9", "G6"}, 2},
    };
    for (const Case& c : cases) {
        Position position(c.rule);
        for (std::string_view m : c.moves) position.Make(Cell(m));
        for (int depth = 1; depth <= c.depth; ++depth) {
            EXPECT_EQ(FixedDepthScore(position, depth, true),
                      FixedDepthScore(position, depth, false))
                << c.moves.size() << " stones, depth " << depth;
        }
    }
}

TEST(StrongSearch, MovesAnotherThreadIsOnAreSearchedLastNotDropped) {
    // Every root move marked busy, as if other threads were searching them
    // all: the searcher puts them last, so a full-width search to a fixed
    // depth must give the same score, and each deferred move, once searched,
    // takes its mark away (only the first move, never deferred, keeps its).
    struct Case {
        Rule rule;
        std::vector<std::string_view> moves;
    };
    const Case cases[] = {
        {Rule::kRenju, {"H8", "I9", "J10", "H10"}},
        {Rule::kFreeStyle, {"H8", "H9", "I8", "G8", "I10"}},
        {Rule::kStandard, {"H8", "I9", "J10", "H10", "I7", "G9"}},
    };
    constexpr int kDepth = 3;
    for (const Case& c : cases) {
        Position position(c.rule);
        for (std::string_view m : c.moves) position.Make(Cell(m));
        // Unthreatened, so that the root tries every cell near the stones.
        ASSERT_FALSE(IsThreatened(position, Opponent(position.SideToMove())));
        std::vector<std::uint64_t> keys;
        for (CellIndex m = kFirstCell; m <= kLastCell; ++m) {
            if (IsBoardCell(m) && position.IsEmpty(m) && position.Nearby(m) > 0) {
                keys.push_back(BusyMoves::Key(position.Hash(), m));
            }
        }
        BusyMoves busy;
        for (std::uint64_t key : keys) busy.Mark(key);

        TranspositionTable table(1);
        SearchShared shared;
        shared.table = &table;
        shared.start = std::chrono::steady_clock::now();
        shared.busy = &busy;
        Searcher searcher;
        searcher.Options().useTable = false;
        searcher.Options().prune = false;
        searcher.SetRoot(position);
        const int score = searcher.SearchRoot(shared, kDepth, -kInfinite, kInfinite);

        EXPECT_EQ(score, FixedDepthScore(position, kDepth, false)) << c.moves.size() << " stones";
        int marked = 0;
        for (std::uint64_t key : keys) marked += busy.IsBusy(key) ? 1 : 0;
        EXPECT_LE(marked, 1) << c.moves.size() << " stones";
    }
}

// Per-fixture time limit: generous by default (a loaded machine); the tactics
// benchmark runs this test with QUINTARA_TACTICS_MS=1000 and prints the times.
std::int64_t TacticsTimeMs() {
    const char* text = std::getenv("QUINTARA_TACTICS_MS");
    return text != nullptr ? std::atoll(text) : 20000;
}

TEST(StrongSearch, TableKeepsWhatEachDepthStored) {
    // The quiescence stores its results a few plies below the horizon, so
    // entries hold negative depths as well as the search's; mate values are
    // kept relative to the node that stores them.
    struct Case {
        int depth;
        int value;
        int storePly;
        int probePly;
        int expected;
    };
    const Case cases[] = {
        {-6, 35, 20, 20, 35},
        {-1, -120, 9, 3, -120},
        {0, 7, 4, 4, 7},
        {1, 0, 0, 0, 0},
        {40, 512, 2, 6, 512},
        {3, kMate - 12, 5, 7, kMate - 14},
        {-2, -(kMate - 30), 10, 4, -(kMate - 24)},
    };
    for (const Case& c : cases) {
        TranspositionTable table(1);
        const std::uint64_t key = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(c.depth + 100);
        table.Store(key, c.storePly, Cell("H8"), c.value, -33, c.depth, Bound::kLower);
        TableEntry entry{};
        ASSERT_TRUE(table.Probe(key, c.probePly, &entry)) << c.depth;
        EXPECT_EQ(entry.depth, c.depth);
        EXPECT_EQ(entry.value, c.expected) << c.depth;
        EXPECT_EQ(entry.eval, -33);
        EXPECT_EQ(entry.move, Cell("H8"));
        EXPECT_EQ(entry.bound, Bound::kLower);
    }
}

TEST(StrongSearch, FindsTheWinOfEveryTacticsFixture) {
    for (const TacticCase& c : TacticCases()) {
        SCOPED_TRACE(c.name);
        Engine engine(16);
        engine.SetRule(c.rule);
        std::vector<Stone> stones;
        for (CellIndex s : c.board.black) stones.push_back({s, Colour::Black});
        for (CellIndex s : c.board.white) stones.push_back({s, Colour::White});
        ASSERT_TRUE(engine.SetStones(stones, c.toMove));
        Limits limits;
        limits.threads = 1;
        // Where there is nothing to find, a short search shows that no foul is played.
        if (c.kind == kNoVcf) {
            limits.depth = 4;
        } else {
            limits.turnTimeMs = TacticsTimeMs();
        }
        const ThinkResult result = engine.Think(limits);
        const Position& position = engine.GetPosition();
        ASSERT_TRUE(position.IsLegal(result.move)) << Name(result.move);
        std::printf("  %-52s %-4s %s %5lld ms\n", c.name, Name(result.move).c_str(),
                    result.report.mate > 0 ? "win " : "none",
                    static_cast<long long>(result.report.timeMs));
        if (c.kind == kNoVcf) continue;
        EXPECT_GT(result.report.mate, 0);
        const int moves = (std::max(result.report.mate, c.plies) - 3) / 2;
        EXPECT_TRUE(plain::MoveWins(position, result.move, moves, c.kind == kVct))
            << Name(result.move);
    }
}

TEST(StrongSearch, AnswersToAThreatAreExactUnderRenju) {
    // A node under threat tries only the answers and the side's own fours.
    // Under Renju a four of White's may answer Black's open three by winning
    // outright, when its only five point is a foul for Black; and an end of
    // White's open three that is a foul for Black (here a double three on G8
    // and on K8) is no answer at all. The search to a fixed depth, without
    // pruning, says what the plain solver says, and never plays the marked
    // point where it must not.
    enum Expect { kWinsThere, kHoldsElsewhere, kLoses };
    struct Case {
        const char* name;
        Colour toMove;
        Expect expect;
        Board board;
    };
    const Case cases[] = {
        {"White's four on F8, whose five point G8 Black may not take, answers the open three",
         Colour::White, kWinsThere,
         Board{"...............", "...............", "...............", "...............",
               "..........xxx..", "...............", "...............", ".xooo*.........",
               ".....xx........", "....x.x........", "...............", "...............",
               "...............", "...............", "..............."}},
        {"G8, a double three, is no answer for Black; K8 holds, and L8 loses to K8", Colour::Black,
         kHoldsElsewhere,
         Board{"...............", "...............", "...............", "...............",
               "...............", "...............", "...............", ".....x*ooo.....",
               ".....xx........", "....x.x........", "...............", "...............",
               "...............", "...............", "..............."}},
        {"both ends of White's open three are fouls for Black: it has lost", Colour::Black, kLoses,
         Board{"...............", "...............", "...............", "...............",
               "...............", "...............", "...............", "......*ooo.....",
               ".....xx...xx...", "....x.x...x.x..", "...............", "...............",
               "...............", "...............", "..............."}},
    };
    constexpr int kDepth = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Position position(Rule::kRenju);
        SetUpBoard(position, Rule::kRenju, c.board, c.toMove);
        const Colour them = Opponent(c.toMove);
        ASSERT_TRUE(IsThreatened(position, them));
        const auto [score, line] = FixedDepthSearch(position, kDepth, true);

        const plain::Stone mover = c.toMove == Colour::Black ? plain::kBlack : plain::kWhite;
        const plain::Stone opponent = plain::Opponent(mover);
        const auto rowOf = [](CellIndex m) { return m / kRowStride - kPadRows; };
        const auto columnOf = [](CellIndex m) { return m % kRowStride; };
        // After `m`, whether the opponent still has a four-three or better.
        const auto stillThreatens = [&](CellIndex m) {
            Position after = position;
            after.Make(m);
            return plain::Board(Rule::kRenju, after).HasFourThreeOrBetter(opponent);
        };
        plain::Board board(Rule::kRenju, position);
        const bool markedLegal =
            board.Legal(rowOf(c.board.marked), columnOf(c.board.marked), mover);
        switch (c.expect) {
            case kWinsThere:
                EXPECT_GE(score, kMateBound);
                ASSERT_FALSE(line.empty());
                EXPECT_EQ(line.front(), c.board.marked) << Name(line.front());
                EXPECT_TRUE(plain::MoveWins(position, c.board.marked, 1, false));
                break;
            case kHoldsElsewhere:
                EXPECT_GT(score, -kMateBound);
                EXPECT_FALSE(markedLegal);
                ASSERT_FALSE(line.empty());
                EXPECT_NE(line.front(), c.board.marked);
                EXPECT_FALSE(stillThreatens(line.front())) << Name(line.front());
                break;
            case kLoses:
                EXPECT_LE(score, -kMateBound);
                EXPECT_FALSE(markedLegal);
                for (CellIndex m = kFirstCell; m <= kLastCell; ++m) {
                    if (!IsBoardCell(m) || !position.IsLegal(m) || position.Nearby(m) == 0) {
                        continue;
                    }
                    EXPECT_TRUE(stillThreatens(m)) << Name(m) << " stops the open three";
                }
                break;
        }
    }
}

TEST(StrongSearch, RootSetsAsideTheAnswersThatLoseToThreats) {
    // White to move against Black's open three F8 G8 H8. Its answers are E8
    // and I8; I8 lets Black make a four-three on E8 with D9 C10. The root
    // sets that answer aside before the deepening, as it does other root
    // moves (it once looked at no root move when threatened), and the plain
    // solver agrees that each move set aside loses.
    const Board board{"...............", "...............", "..o.........o..", "...........o...",
                      "...............", "..x............", "...x...........", "....*xxx.......",
                      "...............", "...............", "...............", "...............",
                      "...........o...", "...............", "..............."};
    Position position(Rule::kRenju);
    SetUpBoard(position, Rule::kRenju, board, Colour::White);
    ASSERT_TRUE(IsThreatened(position, Colour::Black));
    Searcher searcher;
    searcher.SetRoot(position);
    const int refuted = searcher.RefuteRootMoves(20000, 1000000);
    EXPECT_GE(refuted, 1);
    EXPECT_FALSE(searcher.Refuted(board.marked));
    int checked = 0;
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c) || !searcher.Refuted(c)) continue;
        ++checked;
        Position after = position;
        after.Make(c);
        EXPECT_TRUE(plain::SideToMoveWins(after, 3, true)) << Name(c);
    }
    EXPECT_EQ(checked, refuted);
}

TEST(StrongSearch, OverlineWinsOnlyWhereTheRuleSaysSo) {
    // Black to move: H8 joins D8..G8 and I8 into six in a row, and nothing
    // else wins at once.
    const Board board{"...............", "...............", "...............", "...............",
                      "...............", "...............", "...............", "..oxxxx*x......",
                      "...............", "...............", ".oo............", ".oo............",
                      "...............", "...............", "..............."};
    for (Rule rule : {Rule::kFreeStyle, Rule::kStandard, Rule::kRenju}) {
        Engine engine(4);
        engine.SetRule(rule);
        std::vector<Stone> stones;
        for (CellIndex s : board.black) stones.push_back({s, Colour::Black});
        for (CellIndex s : board.white) stones.push_back({s, Colour::White});
        ASSERT_TRUE(engine.SetStones(stones, Colour::Black));
        Limits limits;
        limits.depth = 2;
        limits.threads = 1;
        const ThinkResult result = engine.Think(limits);
        if (rule == Rule::kFreeStyle) {
            EXPECT_EQ(result.move, board.marked);
            EXPECT_EQ(result.report.mate, 1);
        } else {
            EXPECT_NE(result.move, board.marked) << static_cast<int>(rule);
            EXPECT_TRUE(engine.GetPosition().IsLegal(result.move));
        }
    }
}

TEST(StrongEngine, PositionsAreCheckedAndKeptWhenRefused) {
    Engine engine(1);
    const std::vector<CellIndex> good = {Cell("H8"), Cell("I9")};
    ASSERT_TRUE(engine.SetMoves(good));
    const std::uint64_t hash = engine.GetPosition().Hash();
    const std::vector<std::vector<CellIndex>> bad = {
        {Cell("H8"), Cell("H8")}, {Cell("H8"), 0}, {kFirstCell - 1}, {kFirstCell + 15}};
    for (const auto& moves : bad) EXPECT_FALSE(engine.SetMoves(moves));
    EXPECT_EQ(engine.GetPosition().Hash(), hash);
    EXPECT_EQ(engine.GetPosition().StoneCount(), 2);

    const std::vector<Stone> stones = {{Cell("H8"), Colour::White}, {Cell("A1"), Colour::White}};
    ASSERT_TRUE(engine.SetStones(stones, Colour::Black));
    EXPECT_EQ(engine.GetPosition().SideToMove(), Colour::Black);
    EXPECT_EQ(engine.GetPosition().At(Cell("H8")), kWhiteStone);
}

// The program's book records as the build wrote them, and the book over them.
std::string ReadBookRecords() {
    std::ifstream in(QUINTARA_BOOK_BIN, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
BookData BookOf(const std::string& records) {
    return {reinterpret_cast<const std::uint8_t*>(records.data()), kBookIndex, kBookRecords};
}

TEST(StrongEngine, PlaysFromTheBookUnderRenjuOnly) {
    const std::string records = ReadBookRecords();
    ASSERT_EQ(records.size(), kBookBufferSize);
    const BookData book = BookOf(records);
    // The book's answers to H8 H9 (Black to move), to H8 H9 J8 (White) and
    // its one answer to H8 H9 J7 G10. At depth 3 the search alone answers the
    // first two with F10 and I8, so a move among the answers is the book's doing.
    const std::vector<const char*> blackAnswers = {
        "I9", "J6", "J10", "J9", "H7", "I6", "I7", "H6", "J8", "J7", "H10",
    };
    const std::vector<const char*> whiteAnswers = {"G8", "G10", "I10"};
    const std::vector<const char*> oneAnswer = {"J8"};
    enum class Play {
        kAtRandom,  // one of the answers at once, not always the same
        kAtOnce,    // the one answer at once
        kFree,      // the search chooses among all moves
    };
    struct Case {
        const char* name;
        std::vector<const char*> moves;
        Rule rule;
        bool setBook;
        bool useBook;
        bool bookAsWhite;
        Play play;
        const std::vector<const char*>* answers;  // null with kFree
    };
    constexpr Rule kR = Rule::kRenju;
    constexpr Rule kF = Rule::kFreeStyle;
    // clang-format off
    const Case cases[] = {
        // name, moves, rule, setBook, useBook, bookAsWhite, play, answers
        {"in the book",              {"H8", "H9"},              kR, true,  true,  true,  Play::kAtRandom, &blackAnswers},
        {"White in the book",        {"H8", "H9", "J8"},        kR, true,  true,  true,  Play::kAtRandom, &whiteAnswers},
        {"one answer",               {"H8", "H9", "J7", "G10"}, kR, true,  true,  true,  Play::kAtOnce,   &oneAnswer},
        {"not in the book",          {"H8", "J10"},             kR, true,  true,  true,  Play::kFree,     nullptr},
        {"free-style",               {"H8", "H9"},              kF, true,  true,  true,  Play::kFree,     nullptr},
        {"switched off",             {"H8", "H9"},              kR, true,  false, true,  Play::kFree,     nullptr},
        {"White's answers off",      {"H8", "H9", "J8"},        kR, true,  true,  false, Play::kFree,     nullptr},
        {"Black's with White's off", {"H8", "H9"},              kR, true,  true,  false, Play::kAtRandom, &blackAnswers},
        {"no book set",              {"H8", "H9"},              kR, false, true,  true,  Play::kFree,     nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<CellIndex> answers;
        if (c.answers != nullptr) {
            for (const char* name : *c.answers) answers.insert(Cell(name));
        }
        Engine engine(1);
        engine.SetRule(c.rule);
        if (c.setBook) engine.SetBook(book);
        engine.Options().useBook = c.useBook;
        engine.Options().bookAsWhite = c.bookAsWhite;
        std::vector<CellIndex> moves;
        for (const char* name : c.moves) moves.push_back(Cell(name));
        ASSERT_TRUE(engine.SetMoves(moves));
        Limits limits;
        limits.depth = 3;
        limits.threads = 1;
        const bool atOnce = c.play == Play::kAtRandom || c.play == Play::kAtOnce;
        std::set<CellIndex> played;
        for (int i = 0; i < (c.play == Play::kAtRandom ? 20 : 1); ++i) {
            int reports = 0;
            const ThinkResult result =
                engine.Think(limits, nullptr, [&](const Report&) { ++reports; });
            ASSERT_TRUE(engine.GetPosition().IsLegal(result.move));
            // A book move comes at once, without a search to report.
            EXPECT_EQ(reports == 0, atOnce);
            if (c.play == Play::kFree) {
                EXPECT_GT(result.report.depth, 0);
            } else {
                EXPECT_TRUE(answers.count(result.move)) << Name(result.move);
            }
            if (atOnce) {
                EXPECT_EQ(result.report.line, std::vector<CellIndex>{result.move});
            }
            played.insert(result.move);
        }
        // The random pick varies among the answers.
        if (c.play == Play::kAtRandom) {
            EXPECT_GT(played.size(), 1u);
        }
    }
}

TEST(StrongEngine, StopEndsTheThinkWithALegalMove) {
    Engine engine(8);
    const std::vector<CellIndex> moves = {Cell("H8"), Cell("I9"), Cell("J10"), Cell("H10")};
    ASSERT_TRUE(engine.SetMoves(moves));
    std::atomic<bool> stop{true};
    Limits limits;  // no limit: only the stop ends it
    limits.threads = 2;
    const ThinkResult stopped = engine.Think(limits, &stop);
    EXPECT_TRUE(engine.GetPosition().IsLegal(stopped.move));

    // A stop before the think ends the root's threat solvers too (they once
    // ran their whole budget first): a middle game full of threes, where
    // they would look at hundreds of thousands of nodes.
    const std::vector<std::string_view> middle = {"H8",  "I9",  "J10", "H10", "J8",  "J9",
                                                  "K9",  "I7",  "I11", "L8",  "L10", "K8",
                                                  "M11", "N12", "I10", "I6",  "K11", "L11"};
    std::vector<CellIndex> middleCells;
    for (std::string_view m : middle) middleCells.push_back(Cell(m));
    ASSERT_TRUE(engine.SetMoves(middleCells));
    Limits one = limits;
    one.threads = 1;  // a helper thread would add the nodes it runs before it sees the stop
    const ThinkResult early = engine.Think(one, &stop);
    EXPECT_TRUE(engine.GetPosition().IsLegal(early.move));
    EXPECT_LT(early.report.nodes, 5000);
    ASSERT_TRUE(engine.SetMoves(moves));

    // Stopped from another thread while it thinks, with an iteration heard.
    stop = false;
    std::atomic<int> iterations{0};
    std::thread stopper([&] {
        while (iterations.load() < 2) std::this_thread::yield();
        stop = true;
    });
    const ThinkResult result = engine.Think(limits, &stop, [&](const Report& r) {
        EXPECT_GT(r.depth, 0);
        EXPECT_FALSE(r.line.empty());
        ++iterations;
    });
    stopper.join();
    EXPECT_TRUE(engine.GetPosition().IsLegal(result.move));
    EXPECT_GE(result.report.depth, 2);
}

// Successive thinks that leave out the moves found so far rank distinct legal
// moves; where a win at once or a forced block is found before the root's
// moves are searched, leaving it out leaves no move.
TEST(StrongEngine, ExcludedRootMovesAreNeverTheAnswer) {
    struct ExcludeCase {
        const char* name;
        std::vector<std::string_view> moves;
        int ranked;  // moves that successive thinks must find before none is left, or -1: any
    };
    const std::vector<ExcludeCase> cases = {
        {"a quiet opening", {"H8", "I9", "J10", "H10"}, -1},
        {"Black makes an open four", {"H8", "A1", "I8", "A3", "J8", "A5"}, 1},
        {"White's four must be blocked", {"A1", "H8", "C1", "H9", "E1", "H10", "H12", "H11"}, 1},
    };
    for (const ExcludeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine(8);
        engine.SetRule(Rule::kFreeStyle);
        std::vector<CellIndex> cells;
        for (std::string_view m : c.moves) cells.push_back(Cell(m));
        ASSERT_TRUE(engine.SetMoves(cells));
        Limits limits;
        limits.depth = 3;
        limits.threads = 1;
        int found = 0;
        for (; found < 4; ++found) {
            const ThinkResult result = engine.Think(limits);
            if (result.move == 0) break;
            EXPECT_TRUE(engine.GetPosition().IsLegal(result.move)) << Name(result.move);
            EXPECT_EQ(
                std::count(limits.excludedMoves.begin(), limits.excludedMoves.end(), result.move),
                0)
                << Name(result.move) << " was left out";
            limits.excludedMoves.push_back(result.move);
        }
        if (c.ranked >= 0) {
            EXPECT_EQ(found, c.ranked);
        } else {
            EXPECT_EQ(found, 4);
        }
    }
}

TEST(StrongEngine, SeveralEnginesThinkAtOnce) {
    // Each engine alone and all at once give the same fixed-depth move.
    const std::vector<std::vector<CellIndex>> games = {
        {Cell("H8"), Cell("I9"), Cell("J10")},
        {Cell("H8"), Cell("H9"), Cell("I8"), Cell("G8")},
        {Cell("H8"), Cell("I7"), Cell("J8"), Cell("I8"), Cell("I9")},
    };
    Limits limits;
    limits.depth = 5;
    limits.threads = 1;
    std::vector<CellIndex> alone;
    for (const auto& game : games) {
        Engine engine(4);
        engine.SetMoves(game);
        alone.push_back(engine.Think(limits).move);
    }
    std::vector<CellIndex> together(games.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < games.size(); ++i) {
        threads.emplace_back([&, i] {
            Engine engine(4);
            engine.SetMoves(games[i]);
            together[i] = engine.Think(limits).move;
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(together, alone);
}

TEST(StrongEngine, LazySmpThreadsShareOneTable) {
    Engine engine(8);
    const std::vector<CellIndex> moves = {Cell("H8"), Cell("I9"), Cell("J8"), Cell("J9")};
    ASSERT_TRUE(engine.SetMoves(moves));
    Limits limits;
    limits.depth = 7;
    limits.threads = 3;
    const ThinkResult result = engine.Think(limits);
    EXPECT_TRUE(engine.GetPosition().IsLegal(result.move));
    EXPECT_EQ(result.report.depth, 7);
    engine.ClearHash();
    EXPECT_TRUE(engine.GetPosition().IsLegal(engine.Think(limits).move));
}

TEST(StrongEngine, DefaultThreadsAreTheCoresItMayRunOn) {
    // A manager that pins the engine to one core gets one thread, not one
    // per core of the machine.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(DefaultThreads(), CPU_COUNT(&all));
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(DefaultThreads(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

TEST(StrongEngine, TimeBudgetStaysInsideBothClocks) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t turn, match;
        int stones;
        std::int64_t moveCost = kLeastMoveCostMs;
    };
    // A match clock nearly run out (5 and 3 ms over many moves to come) still
    // limits the think: it once read as no limit at all. Limits as large as
    // a manager may send once overflowed the budgets taken from them.
    const Case cases[] = {
        {1000, 0, 10},
        {5000, 180000, 0},
        {30000, 2000, 40},
        {0, 100000, 100},
        {1000, 30, 20},
        {1000, 5, 20},
        {0, 3, 100},
        {0, 0, 5},
        {kMax, 0, 10},
        {400'000'000'000'000'000, 0, 10},
        {0, kMax, 0},
        {kMax, kMax, 0},
        {kMax, kMax, 0, kMax},
        {1000, 60000, 0, kMax},
        {kMin, 0, 10},
        {kMin, kMin, 10},
        {1000, kMin, 10, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turn << " " << c.match << " " << c.moveCost);
        Limits limits;
        limits.turnTimeMs = c.turn;
        limits.matchTimeLeftMs = c.match;
        limits.moveCostMs = c.moveCost;
        const std::int64_t budget = TimeBudgetMs(limits, c.stones);
        EXPECT_GE(IterationCutoffMs(limits, c.stones, budget), 0);
        if (c.turn <= 0 && c.match <= 0) {
            EXPECT_EQ(budget, 0);
        } else {
            EXPECT_GT(budget, 0);
            if (c.turn > 0) {
                EXPECT_LT(budget, c.turn);
            }
            if (c.match > 0) {
                EXPECT_LT(budget, c.match);
            }
        }
        // The think takes them too: the root solvers' budgets come from the
        // time (a node limit keeps this one short).
        Engine engine(1);
        ASSERT_TRUE(engine.SetMoves(std::vector<CellIndex>{Cell("H8"), Cell("I9"), Cell("J8")}));
        limits.nodes = 20000;
        limits.threads = 1;
        EXPECT_TRUE(engine.GetPosition().IsLegal(engine.Think(limits).move));
    }
}

TEST(StrongEngine, MatchClockLastsAWholeBoardOfMoves) {
    // Each move costs the clock a little more than its think (the way to the
    // manager and back). Spending a share of what is left on every think once
    // ran a 4 s clock out after about ninety moves, as a long free-style game
    // under load showed; the clock must last every move a side can play.
    for (const std::int64_t matchMs : {4000, 15000}) {
        for (const std::int64_t turnMs : {0, 100}) {
            Limits limits;
            limits.turnTimeMs = turnMs;
            std::int64_t left = matchMs;
            for (int stones = 0; stones < kBoardCells; stones += 2) {
                limits.matchTimeLeftMs = left;
                left -= TimeBudgetMs(limits, stones) + 2;
                ASSERT_GT(left, 0) << matchMs << " ms, turn " << turnMs << ", at stone " << stones;
            }
        }
    }
}

TEST(StrongEngine, IterationCutShortStillCountsTheMovesItSearched) {
    // White to move, in a match game: the best move changes from one depth to
    // the next. Node budgets that end the deeper iteration before it is done
    // must not all fall back on the last completed iteration's move: once a
    // root move searched to the end beats it, the think answers that one.
    std::vector<CellIndex> moves;
    for (const char* name : {"H8", "I9", "I7", "J6", "G9", "F10", "G8", "G7", "H7"}) {
        moves.push_back(Cell(name));
    }
    // The position shows it under the hand-set weights.
    const EvalTable handSet = TableOfWeights(kHandSetWeights);
    const auto think = [&moves, &handSet](Limits limits, std::vector<Report>* reports) {
        Engine engine(8);
        engine.SetEvalTable(&handSet);
        EXPECT_TRUE(engine.SetMoves(moves));
        limits.threads = 1;
        return engine.Think(limits, nullptr, [reports](const Report& r) { reports->push_back(r); })
            .move;
    };
    Limits byDepth;
    byDepth.depth = 7;
    std::vector<Report> iterations;
    think(byDepth, &iterations);
    for (const Report& r : iterations) ASSERT_FALSE(r.line.empty()) << "depth " << r.depth;
    // The last change of move between two iterations of some size.
    std::size_t changed = 0;
    for (std::size_t i = 1; i < iterations.size(); ++i) {
        if (iterations[i].line.front() != iterations[i - 1].line.front() &&
            iterations[i].nodes - iterations[i - 1].nodes > 20000) {
            changed = i;
        }
    }
    ASSERT_GT(changed, 0u) << "the position no longer shows a change of move";
    const Report& earlier = iterations[changed - 1];
    const Report& later = iterations[changed];

    int answeredOther = 0;
    constexpr int kBudgets = 8;
    for (int k = 1; k < kBudgets; ++k) {
        Limits byNodes;
        byNodes.nodes = earlier.nodes + (later.nodes - earlier.nodes) * k / kBudgets;
        std::vector<Report> reports;
        const CellIndex move = think(byNodes, &reports);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().depth, earlier.depth) << byNodes.nodes;
        EXPECT_NE(move, 0) << byNodes.nodes;
        if (move != earlier.line.front()) ++answeredOther;
    }
    EXPECT_GT(answeredOther, 0) << Name(earlier.line.front()) << " at depth " << earlier.depth;
}

// Unused turn time is lost unless a match clock keeps it for later moves:
// only a think that spends the match clock stops deepening at half its time.
TEST(StrongEngine, IterationsGoOnToTheEndOfATimedTurn) {
    struct Case {
        std::int64_t turn, match;
        int stones;
        bool wholeBudget;
    };
    const Case cases[] = {
        {1000, 0, 10, true},        // the turn alone is timed
        {5000, 180000, 0, true},    // the turn limit is below the match share (6000)
        {0, 100000, 20, false},     // the match clock alone
        {30000, 60000, 40, false},  // the match share (3000) binds
    };
    for (const Case& c : cases) {
        Limits limits;
        limits.turnTimeMs = c.turn;
        limits.matchTimeLeftMs = c.match;
        const std::int64_t budget = TimeBudgetMs(limits, c.stones);
        EXPECT_EQ(IterationCutoffMs(limits, c.stones, budget), c.wholeBudget ? budget : budget / 2)
            << c.turn << " " << c.match;
    }
}

}  // namespace
}  // namespace quintara::strong
