// Players are independent: two classic levels and two strong engines think at
// once, each on a thread of its own, and each gives exactly what it gives
// thinking alone, down to its reports and the stop it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/point.h"
#include "engine/resource.h"
#include "engine/tables.h"
#include "players/classic_player.h"
#include "players/strong_player.h"

namespace quintara {
namespace {

struct PlayerCase {
    const char* name;
    bool strong;
    int levelOrDepth;  // the classic level, or the strong engine's last depth
    Rule rule;
    const char* moves;
    int stopAfterTicks;  // raise the stop at this tick; 0 never
};

// Out of the book, so that every think searches; small levels and depths, so
// that none is long.
const PlayerCase kCases[] = {
    {"classic level 3, free-style", false, 3, Rule::kFreeStyle, "H8 H9 I8 G8 I10 G7 J9 G6 G9 I7 K8",
     0},
    {"classic level 5 stopped, Renju", false, 5, Rule::kRenju,
     "H8 J9 I7 J6 H7 J7 J8 H6 I6 I8 I9 H9", 3},
    {"strong depth 7, free-style", true, 7, Rule::kFreeStyle, "H8 H9 I8 G8 I10 G7 J9 G6 G9 I7 K8",
     0},
    {"strong depth 7, Renju", true, 7, Rule::kRenju, "G7 H8 H6 F8 I7 F7 I8 F9", 0},
};

// What a report says of the search, leaving out the times.
struct Seen {
    PlayerReport::Kind kind;
    int depth, selectiveDepth, score, mate;
    std::int64_t nodes;
    std::vector<CellIndex> line;
    bool operator==(const Seen&) const = default;
};

struct Outcome {
    CellIndex move = 0;
    std::vector<Seen> reports;
    bool operator==(const Outcome&) const = default;
};

std::vector<CellIndex> Moves(const char* text) {
    std::vector<CellIndex> moves;
    std::istringstream in(text);
    for (std::string name; in >> name;) moves.push_back(PointCell(*ParsePointName(name)));
    return moves;
}

// A fresh player of the case: the classic levels seeded as the tool seeds
// them, the strong engine with a small hash and no book, on one thread.
std::unique_ptr<Player> MakePlayer(const PlayerCase& c) {
    if (c.strong) return std::make_unique<StrongPlayer>(16);
    auto classic = std::make_unique<ClassicPlayer>(c.levelOrDepth);
    classic->Seed(1);
    return classic;
}

Outcome Think(Player& player, const PlayerCase& c) {
    Outcome outcome;
    const std::vector<CellIndex> moves = Moves(c.moves);
    PlayerLimits limits;
    limits.threads = 1;
    if (c.strong) limits.depth = c.levelOrDepth;
    std::atomic<bool> stop{false};
    int ticks = 0;
    outcome.move = player.Think({moves, c.rule}, limits, &stop, [&](const PlayerReport& r) {
        if (r.kind == PlayerReport::kTick && ++ticks == c.stopAfterTicks) stop.store(true);
        outcome.reports.push_back(
            {r.kind, r.depth, r.selectiveDepth, r.score, r.mate, r.nodes, r.line});
    });
    return outcome;
}

TEST(Players, TwoClassicAndTwoStrongThinkAtOnceAsEachDoesAlone) {
    ASSERT_TRUE(LoadTables(ProgramResources()));
    std::vector<Outcome> alone;
    for (const PlayerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        alone.push_back(Think(*MakePlayer(c), c));
        const Outcome& o = alone.back();
        ASSERT_FALSE(o.reports.empty());
        EXPECT_TRUE(IsBoardCell(o.move));
        // The move is the last completed iteration's, stopped or not.
        const Seen* last = nullptr;
        for (const Seen& s : o.reports) {
            if (s.kind == PlayerReport::kIteration) last = &s;
        }
        ASSERT_NE(last, nullptr) << "an iteration completes";
        EXPECT_EQ(o.move, last->line.front());
        if (c.stopAfterTicks > 0) {
            const auto ticks = std::count_if(o.reports.begin(), o.reports.end(), [](const Seen& s) {
                return s.kind == PlayerReport::kTick;
            });
            EXPECT_EQ(ticks, c.stopAfterTicks) << "a stop raised by a tick is read at once";
            EXPECT_EQ(o.reports.back().kind, PlayerReport::kTick) << "the stop ends the think";
        }
    }

    std::vector<std::unique_ptr<Player>> players;
    for (const PlayerCase& c : kCases) players.push_back(MakePlayer(c));
    std::vector<Outcome> together(players.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < players.size(); ++i) {
        threads.emplace_back([&, i] { together[i] = Think(*players[i], kCases[i]); });
    }
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_TRUE(together[i] == alone[i]) << kCases[i].name;
    }
}

}  // namespace
}  // namespace quintara
