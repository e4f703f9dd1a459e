// The VCF and VCT solvers on the tactics fixtures, each answer checked by the
// tests' plain solver, and the helpers they stand on.
#include "strong/threats.h"

#include <cstdlib>
#include <set>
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
