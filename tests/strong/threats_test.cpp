// The VCF and VCT solvers on the tactics fixtures, each answer checked by the
// tests' plain solver, and the helpers they stand on.
#include "strong/threats.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plain_solver.h"
#include "tactics_fixtures.h"

namespace quintara::strong {
namespace {

constexpr std::int64_t kNodes = 2'000'000;
constexpr int kVctDepth = 6;
// Moves of its own within which the plain solver looks for a win that the
// engine says is not there.
constexpr int kPlainDepth = 5;

void SetUpCase(Position& position, const TacticCase& c) {
    SetUpBoard(position, c.rule, c.board, c.toMove);
}

TEST(StrongThreats, SolversOnTheTacticsFixtures) {
    for (const TacticCase& c : TacticCases()) {
        SCOPED_TRACE(c.name);
        Position position(c.rule);
        SetUpCase(position, c);
        const std::uint64_t hash = position.Hash();
        ThreatSolver solver(position);
        ThreatLine line;
        const int vcf = solver.Vcf(kNodes, &line);
        switch (c.kind) {
            case kVcf:
                ASSERT_GT(vcf, 0);
                EXPECT_LE(vcf, c.plies);
                EXPECT_TRUE(plain::MoveWins(position, line.moves[0], (vcf - 3) / 2, false))
                    << Name(line.moves[0]);
                break;
            case kVct:
                EXPECT_EQ(vcf, 0);
                {
                    const int vct = solver.Vct(kVctDepth, kNodes, &line);
                    ASSERT_GT(vct, 0);
                    EXPECT_TRUE(plain::MoveWins(position, line.moves[0], (vct - 3) / 2, true))
                        << Name(line.moves[0]);
                }
                break;
            case kNoVcf:
                EXPECT_EQ(vcf, 0) << Name(line.moves[0]);
                EXPECT_FALSE(plain::SideToMoveWins(position, kPlainDepth, false));
                break;
        }
        EXPECT_EQ(position.Hash(), hash);
    }
}

TEST(StrongThreats, VcfLineIsPlayable) {
    // Every move of a found line is legal, and the line ends in a five.
    for (const TacticCase& c : TacticCases()) {
        if (c.kind != kVcf) continue;
        SCOPED_TRACE(c.name);
        Position position(c.rule);
        SetUpCase(position, c);
        ThreatSolver solver(position);
        ThreatLine line;
        ASSERT_GT(solver.Vcf(kNodes, &line), 0);
        const Colour attacker = position.SideToMove();
        for (int i = 0; i + 1 < line.length; ++i) {
            CellIndex move = line.moves[i];
            if (move == 0) {
                // A reply that does not matter: any empty cell far from the play.
                for (move = kFirstCell;
                     !position.IsLegal(move) || position.Nearby(move) > 0 || !IsBoardCell(move);
                     ++move) {
                }
            }
            ASSERT_TRUE(position.IsLegal(move)) << i << ' ' << Name(move);
            position.Make(move);
        }
        ASSERT_EQ(position.SideToMove(), attacker);
        EXPECT_EQ(position.Category(attacker, line.moves[line.length - 1]), kCategoryFive);
    }
}

TEST(StrongThreats, AnswersLeaveOutNoMoveThatStopsTheThreat) {
    // Positions from random games where the opponent threatens a four-three
    // or better; after any legal move near the stones that the answers leave
    // out, the opponent still has one, as the plain board reading shows.
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 2000 && checked < 40; ++seed) {
        const Rule rule = static_cast<Rule>(seed % kRuleCount);
        const std::vector<CellIndex> game = RandomGame(rule, 16 + seed % 20, seed);
        Position position(rule);
        for (CellIndex c : game) position.Make(c);
        const Colour us = position.SideToMove();
        const Colour them = us == Colour::Black ? Colour::White : Colour::Black;
        if (!IsThreatened(position, them) || FivePoints(position, them, nullptr, 0) > 0) continue;
        ++checked;
        CellIndex answers[kBoardCells];
        const int n = ThreatAnswers(position, answers);
        const std::set<CellIndex> kept(answers, answers + n);
        for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
            if (!IsBoardCell(c) || !position.IsLegal(c) || position.Nearby(c) == 0 ||
                kept.count(c)) {
                continue;
            }
            position.Make(c);
            plain::Board board(rule, position);
            EXPECT_TRUE(
                board.HasFourThreeOrBetter(them == Colour::Black ? plain::kBlack : plain::kWhite))
                << "seed " << seed << ": " << Name(c) << " is left out but stops the threat";
            position.Unmake();
        }
    }
    EXPECT_EQ(checked, 40);
}

// Plays a random game of 14 to 37 moves from the seed on `position`; false
// when the side that just moved has a five point, which leaves a threat
// solver nothing to read.
bool PlayRandomGame(std::uint32_t seed, Position& position) {
    for (CellIndex c : RandomGame(position.GetRule(), 14 + seed % 24, seed)) position.Make(c);
    const Colour them = position.SideToMove() == Colour::Black ? Colour::White : Colour::Black;
    return FivePoints(position, them, nullptr, 0) == 0;
}

// Every short VCT that the solver claims on positions from random games is a
// real win by the plain solver: a defence left out of the solver's list would
// show as a claim the plain search refutes.
void CheckVctClaims(std::uint32_t seeds, int minimumClaims) {
    int claims = 0;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        Position position(static_cast<Rule>(seed % kRuleCount));
        if (!PlayRandomGame(seed, position)) continue;
        ThreatSolver solver(position);
        ThreatLine line;
        const int plies = solver.Vct(2, 20000, &line);
        // Three moves of the attacker's own after the first keep the plain search short.
        const int moves = (plies - 1) / 2;
        if (plies <= 0 || moves > 3) continue;
        ++claims;
        EXPECT_TRUE(plain::MoveWins(position, line.moves[0], moves, true))
            << "seed " << seed << ": " << Name(line.moves[0]) << " wins in " << plies;
    }
    EXPECT_GE(claims, minimumClaims);
}

TEST(StrongThreats, VctClaimsOnRandomPositionsAreReal) {
    CheckVctClaims(60, 20);
}

TEST(StrongThreats, LongVctClaimsOnRandomPositionsAreReal) {
    if (std::getenv("QUINTARA_LONG") == nullptr) GTEST_SKIP() << "set QUINTARA_LONG=1";
    CheckVctClaims(600, 300);
}

// Against the opponent's win by fours (if the side to move passed), a move
// that VcfDefences leaves out must leave the opponent a win by fours: the
// plain solver, with as many fours as the line had, finds one after each.
TEST(StrongThreats, VcfDefencesLeaveOutNoMoveThatStopsTheFours) {
    int checked = 0;
    int outrightEnds = 0;
    for (std::uint32_t seed = 1; seed <= 3000 && checked < 20; ++seed) {
        const Rule rule = static_cast<Rule>(seed % kRuleCount);
        Position position(rule);
        for (CellIndex c : RandomGame(rule, 14 + seed % 24, seed)) position.Make(c);
        const Colour us = position.SideToMove();
        const Colour them = us == Colour::Black ? Colour::White : Colour::Black;
        if (IsThreatened(position, them) || FivePoints(position, them, nullptr, 0) > 0 ||
            FivePoints(position, us, nullptr, 0) > 0) {
            continue;
        }
        ThreatSolver solver(position);
        ThreatLine line;
        position.SetSideToMove(them);
        const int plies = solver.Vcf(kNodes, &line);
        position.SetSideToMove(us);
        const int fours = (plies + 1) / 2;
        if (plies <= 1 || fours > 4) continue;
        ++checked;
        for (int i = 0; i < line.length; ++i) outrightEnds += line.moves[i] == 0 ? 1 : 0;
        const std::uint64_t hash = position.Hash();
        CellIndex defences[kBoardCells];
        const int n = VcfDefences(position, line, defences);
        ASSERT_EQ(position.Hash(), hash) << "seed " << seed;
        const std::set<CellIndex> kept(defences, defences + n);
        // A stone further than a line's reach from every cell of the line
        // cannot touch it.
        const auto nearLine = [&line](CellIndex c) {
            for (int i = 0; i < line.length; ++i) {
                const CellIndex m = line.moves[i];
                if (m == 0) continue;
                const int rows = std::abs(c / kRowStride - m / kRowStride);
                const int columns = std::abs(c % kRowStride - m % kRowStride);
                if (std::max(rows, columns) <= kWindowReach) return true;
            }
            return false;
        };
        for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
            if (!IsBoardCell(c) || !position.IsLegal(c) || kept.count(c) != 0 || !nearLine(c)) {
                continue;
            }
            position.Make(c);
            EXPECT_TRUE(plain::SideToMoveWins(position, fours, false))
                << "seed " << seed << ": " << Name(c) << " is left out but stops the fours";
            position.Unmake();
        }
    }
    EXPECT_EQ(checked, 20);
    // Some lines end in an open four or a forced foul, whose other points count.
    EXPECT_GT(outrightEnds, 0);
}

// Plays `first`, then each legal reply near the stones (a stone further off
// touches no line), and expects `wins` to find the attacker's win after it.
template <typename Wins>
void ExpectWinAfterEveryNearReply(Position& position, CellIndex first, Wins wins) {
    position.Make(first);
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c) || !position.IsLegal(c) || position.Nearby(c) == 0) continue;
        position.Make(c);
        EXPECT_GT(wins(position), 0) << Name(first) << " then " << Name(c) << " holds";
        position.Unmake();
    }
    position.Unmake();
}

// Positions of match games (Renju) where the side to move wins by a VCT
// that opens with a quiet move, and by none of threes and fours alone.
std::vector<const char*> QuietOpeningWins() {
    return {
        "H8 I9 G7 H9 J9 J8 K7 I7 H6 I8 I10 J7 G10",
        "H8 I9 J7 H7 K6 I8 J9 J6 J11 J8 K7 I7 I10",
        "H8 I9 H6 G9 F9 G8 G10 H10 F8 F7 G7 E9 E6 J8 K7 H9 I5 J4 J11",
        "H8 I9 G6 I10 G9 I7 I8 G8 F7 H7 J7 K6 F9 F8 E8 D9 G10 D7",
        "H8 I9 H7 H6 G8 F8 G7 G9 E7 F7 F9 I6 E8 E6 F6 G5 E10 D11 G10 H11",
    };
}

// A VCT that opens with a quiet move is a real win: after the quiet move,
// every legal reply near the stones (a stone further off touches no line)
// leaves the attacker a VCT of threes and fours alone, whose claims the test
// above checks against the plain solver.
TEST(StrongThreats, VctsOpeningWithAQuietMoveHoldAgainstEveryReply) {
    constexpr int kDepth = 6;
    constexpr std::int64_t kBudget = 50000;
    // The claim may use more nodes than the checks around it.
    constexpr std::int64_t kClaimBudget = 200000;
    for (const char* moves : QuietOpeningWins()) {
        SCOPED_TRACE(moves);
        Position position(Rule::kRenju);
        std::istringstream names(moves);
        for (std::string name; names >> name;) position.Make(Cell(name));
        ThreatSolver threesAndFours(position);
        EXPECT_EQ(threesAndFours.Vct(kDepth, kBudget), 0);
        ThreatSolver solver(position);
        solver.SetVcfThreats(200);
        ThreatLine line;
        ASSERT_GT(solver.Vct(kDepth, kClaimBudget, &line), 0);
        const CellIndex quiet = line.moves[0];
        ASSERT_FALSE(IsThreatMove(position, position.SideToMove(), quiet)) << Name(quiet);
        ExpectWinAfterEveryNearReply(position, quiet, [&](Position& after) {
            return ThreatSolver(after).Vct(kDepth, kBudget);
        });
    }
}

// A match game's position (Renju, White to move) whose win needs a quiet
// threat as the third attacking move: a VCT that allows one only as its
// first move finds nothing, one that allows the first three moves to be quiet
// finds it, and the win holds against every reply near the
// stones to its first move (the rest of the line may then open with two
// quiet moves).
TEST(StrongThreats, QuietThreatsLaterInTheLineFindDeeperWins) {
    constexpr int kDepth = 10;
    constexpr std::int64_t kBudget = 200000;
    constexpr std::int64_t kQuietNodes = 64;
    Position position(Rule::kRenju);
    std::istringstream names("H8 I9 G7 H9 J9 J8 K7 I7 H6");
    for (std::string name; names >> name;) position.Make(Cell(name));
    const std::uint64_t hash = position.Hash();
    ThreatSolver firstOnly(position);
    firstOnly.SetVcfThreats(kQuietNodes, 1);
    EXPECT_EQ(firstOnly.Vct(kDepth, kBudget), 0);
    ThreatSolver solver(position);
    solver.SetVcfThreats(kQuietNodes, 3);
    ThreatLine line;
    ASSERT_GT(solver.Vct(kDepth, kBudget, &line), 0);
    EXPECT_EQ(position.Hash(), hash);
    const CellIndex first = line.moves[0];
    ExpectWinAfterEveryNearReply(position, first, [&](Position& after) {
        ThreatSolver rest(after);
        rest.SetVcfThreats(kQuietNodes, 2);
        return rest.Vct(kDepth - 1, kBudget);
    });
}

TEST(StrongThreats, NodeBudgetIsKept) {
    const TacticCase& c = TacticCases().front();
    Position position(c.rule);
    SetUpCase(position, c);
    ThreatSolver solver(position);
    EXPECT_EQ(solver.Vcf(1), 0);
    EXPECT_LE(solver.Nodes(), 2);
    solver.Clear();
    EXPECT_GT(solver.Vcf(kNodes), 0);
}

}  // namespace
}  // namespace quintara::strong
