// quintara-tool match: two engine settings play the 26 standard Renju
// openings, each with both colours, refereed exactly; prints each game and the
// wins, losses and draws of the first setting by colour.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "book/book.h"
#include "engine_setup.h"
#include "game_referee.h"
#include "openings.h"
#include "players/classic_player.h"
#include "players/strong_player.h"
#include "strong/engine.h"
#include "strong_setup.h"
#include "table_source.h"

namespace quintara::tool {
namespace {

constexpr std::int64_t kDefaultMoveMs = 1000;

// One side of the match: a player with the limits of its thinks.
struct Side {
    std::string name;
    std::unique_ptr<strong::EvalTable> table;  // the strong engine's, null for its own
    std::unique_ptr<Player> player;
    PlayerLimits limits;
    // A classic level's player, its random source seeded afresh for every
    // move from the seed, the game and the move; null for the strong engine.
    ClassicPlayer* classic = nullptr;
    std::uint32_t seed = 0;

    // The move for the side to move after `moves` in game number `game`; 0
    // when it has none.
    CellIndex Move(const std::vector<CellIndex>& moves, Rule rule, int game) {
        if (classic != nullptr) {
            classic->Seed(static_cast<std::uint32_t>(seed + 1000 * game + moves.size()));
        }
        return player->Think({moves, rule}, limits);
    }
};

struct Tally {
    int wins = 0, losses = 0, draws = 0;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: quintara-tool match PLAYER PLAYER [--time MS] [--threads N] [--hash MIB]\n"
                 "           [--rule renju|freestyle|standard] [--openings LIST] [--seed N] "
                 "[--moves]\n"
                 "  PLAYER: strong or strong:MS (its own time per move), either followed by\n"
                 "          ,NAME=VALUE search switches (as think --set) and ,table=FILE (an\n"
                 "          evaluation table as tune writes it, or hand: the hand-set\n"
                 "          weights), or classic:0..5\n"
                 "  LIST:   openings by number 1..26 or name D1..D13, I1..I13, and ranges, e.g. "
                 "1-4,I7\n");
    return 2;
}

// Parses "1-4,I7,20" into opening indices.
bool ParseOpenings(const std::string& text, std::vector<int>* out) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        const auto first = FindOpening(item.substr(0, dash));
        const auto last = dash == std::string::npos ? first : FindOpening(item.substr(dash + 1));
        if (!first || !last || *last < *first) return false;
        for (int i = *first; i <= *last; ++i) out->push_back(i);
        start = comma + 1;
    }
    return !out->empty();
}

std::unique_ptr<Side> MakeSide(const std::string& setting, Rule rule, std::int64_t moveMs,
                               int threads, std::size_t hashMiB, std::uint32_t seed) {
    long long value = 0;
    if (setting.rfind("strong", 0) == 0) {
        // strong[:MS][,NAME=VALUE]...
        const std::size_t comma = std::min(setting.find(','), setting.size());
        const std::string head = setting.substr(0, comma);
        strong::SearchOptions options;
        std::unique_ptr<strong::EvalTable> table;
        for (std::size_t at = comma; at < setting.size();) {
            const std::size_t next = std::min(setting.find(',', at + 1), setting.size());
            const std::string item = setting.substr(at + 1, next - at - 1);
            if (item.rfind("table=", 0) == 0) {
                table = std::make_unique<strong::EvalTable>();
                if (!LoadTable(item.substr(6), table.get())) return nullptr;
            } else if (!SetSearchOption(item, &options)) {
                return nullptr;
            }
            at = next;
        }
        std::int64_t ms = moveMs;
        if (head.rfind("strong:", 0) == 0 && ParseNumber(head.c_str() + 7, 1, 3'600'000, &value)) {
            ms = value;
        } else if (head != "strong") {
            Usage();
            return nullptr;
        }
        // Under Renju it plays from the opening book, as the classic levels do.
        BookData book;
        if (rule == Rule::kRenju && options.useBook) {
            if (!LoadEngine()) return nullptr;
            book = LoadedBook();
        }
        auto side = std::make_unique<Side>();
        side->name = "strong:" + std::to_string(ms) + setting.substr(comma);
        side->table = std::move(table);
        auto player = std::make_unique<StrongPlayer>(hashMiB, book);
        player->Engine().Options() = options;
        if (side->table) player->Engine().SetEvalTable(side->table.get());
        side->player = std::move(player);
        side->limits.turnTimeMs = ms;
        side->limits.threads = threads;
        return side;
    }
    if (setting.rfind("classic:", 0) == 0 &&
        ParseNumber(setting.c_str() + 8, 0, kClassicLevels - 1, &value)) {
        if (rule == Rule::kStandard) {
            std::fprintf(stderr, "quintara-tool: the classic levels play renju or freestyle\n");
            return nullptr;
        }
        if (!LoadEngine()) return nullptr;
        auto side = std::make_unique<Side>();
        side->name = "classic:" + std::to_string(value);
        auto player = std::make_unique<ClassicPlayer>(static_cast<int>(value));
        side->classic = player.get();
        side->player = std::move(player);
        side->seed = seed;
        return side;
    }
    Usage();
    return nullptr;
}

}  // namespace

int RunMatch(int argc, char** argv) {
    Rule rule = Rule::kRenju;
    std::int64_t moveMs = kDefaultMoveMs;
    long long threads = 1;
    long long hash = 64;
    long long seed = 1;
    bool printMoves = false;
    std::vector<int> openings;
    std::vector<std::string> settings;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long value = 0;
        if (std::strcmp(arg, "--time") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 3'600'000, &value)) return Usage();
            moveMs = value;
        } else if (std::strcmp(arg, "--threads") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 256, &threads)) return Usage();
        } else if (std::strcmp(arg, "--hash") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 65536, &hash)) return Usage();
        } else if (std::strcmp(arg, "--seed") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 0, UINT32_MAX, &seed)) return Usage();
        } else if (std::strcmp(arg, "--rule") == 0) {
            const auto parsed = hasValue ? ParseStrongRule(argv[++i]) : std::nullopt;
            if (!parsed) return Usage();
            rule = *parsed;
        } else if (std::strcmp(arg, "--openings") == 0) {
            if (!hasValue || !ParseOpenings(argv[++i], &openings)) return Usage();
        } else if (std::strcmp(arg, "--moves") == 0) {
            printMoves = true;
        } else if (arg[0] == '-') {
            return Usage();
        } else {
            settings.emplace_back(arg);
        }
    }
    if (settings.size() != 2) return Usage();
    if (openings.empty()) {
        for (int i = 0; i < kOpeningCount; ++i) openings.push_back(i);
    }
    std::unique_ptr<Side> players[2];
    for (int p = 0; p < 2; ++p) {
        players[p] = MakeSide(settings[p], rule, moveMs, static_cast<int>(threads),
                              static_cast<std::size_t>(hash), static_cast<std::uint32_t>(seed));
        if (!players[p]) return 2;
    }

    std::printf("%s against %s, %s, %zu openings with both colours\n", players[0]->name.c_str(),
                players[1]->name.c_str(), RuleName(rule), openings.size());
    Tally asBlack, asWhite;
    int game = 0;
    Referee referee(rule);
    for (int index : openings) {
        const Opening& opening = kOpenings[index];
        for (int firstIsBlack = 1; firstIsBlack >= 0; --firstIsBlack) {
            ++game;
            Side* black = players[firstIsBlack ? 0 : 1].get();
            Side* white = players[firstIsBlack ? 1 : 0].get();
            black->player->NewGame();
            white->player->NewGame();
            referee.Reset();
            std::vector<CellIndex> moves = OpeningCells(opening);
            std::string why;
            for (std::size_t i = 0; i < moves.size(); ++i) referee.Play(moves[i], i % 2 == 0, &why);
            Outcome outcome = Outcome::kOpen;
            while (outcome == Outcome::kOpen) {
                const bool blackToMove = moves.size() % 2 == 0;
                const CellIndex move = (blackToMove ? black : white)->Move(moves, rule, game);
                outcome = referee.Play(move, blackToMove, &why);
                if (IsBoardCell(move)) moves.push_back(move);
            }
            const bool firstWon = (outcome == Outcome::kBlackWins) == (firstIsBlack == 1) &&
                                  outcome != Outcome::kDraw;
            Tally& tally = firstIsBlack ? asBlack : asWhite;
            const char* result = outcome == Outcome::kDraw ? "draw" : firstWon ? "win" : "loss";
            if (outcome == Outcome::kDraw) {
                ++tally.draws;
            } else if (firstWon) {
                ++tally.wins;
            } else {
                ++tally.losses;
            }
            std::printf("game %2d %-3s %s as %s: %-4s (%s %s, %zu moves)\n", game, opening.id,
                        players[0]->name.c_str(), firstIsBlack ? "Black" : "White", result,
                        outcome == Outcome::kBlackWins   ? "Black"
                        : outcome == Outcome::kWhiteWins ? "White"
                                                         : "no one",
                        why.c_str(), moves.size());
            if (printMoves) {
                std::string text;
                for (CellIndex c : moves) text += " " + CellName(c);
                std::printf("       %s\n", text.c_str());
            }
            std::fflush(stdout);
        }
    }
    const auto line = [](const char* colour, const Tally& t) {
        std::printf("  as %s: %d wins, %d losses, %d draws\n", colour, t.wins, t.losses, t.draws);
    };
    std::printf("%s against %s:\n", players[0]->name.c_str(), players[1]->name.c_str());
    line("Black", asBlack);
    line("White", asWhite);
    const double points = asBlack.wins + asWhite.wins + 0.5 * (asBlack.draws + asWhite.draws);
    std::printf("  points %.1f of %d (%.1f %%)\n", points, game,
                game > 0 ? 100.0 * points / game : 0);
    return 0;
}

}  // namespace quintara::tool
