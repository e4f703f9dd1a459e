// quintara-tool match: two players (engine settings, or external engines over
// the Gomocup protocol) play a list of openings, each with both colours,
// refereed exactly, on one or more games at once; prints each game, then the
// results of the first player by colour, the endings, its Elo difference with
// the 95 % interval, and the mean think of each.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "book/book.h"
#include "engine_setup.h"
#include "game_referee.h"
#include "openings.h"
#include "players/classic_player.h"
#include "players/external_player.h"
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
    // move from the seed, the game and the move; null otherwise.
    ClassicPlayer* classic = nullptr;
    std::uint32_t seed = 0;
    // An external engine's player, whose errors end its games; null otherwise.
    ExternalPlayer* external = nullptr;

    // The move for the side to move after `moves` in game number `game`, with
    // `timeLeftMs` on its match clock (0: none); 0 when it has none.
    CellIndex Move(const std::vector<CellIndex>& moves, Rule rule, int game,
                   std::int64_t timeLeftMs) {
        if (classic != nullptr) {
            classic->Seed(static_cast<std::uint32_t>(seed + 1000 * game + moves.size()));
        }
        PlayerLimits now = limits;
        if (timeLeftMs > 0) now.matchTimeLeftMs = timeLeftMs;
        return player->Think({moves, rule}, now);
    }
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: quintara-tool match PLAYER PLAYER [--time MS] [--clock MS] [--threads N]\n"
        "           [--hash MIB] [--rule renju|freestyle|standard] [--openings LIST]\n"
        "           [--openings-file FILE] [--swap2 [--games N]] [--concurrency N] [--seed N]\n"
        "           [--moves]\n"
        "  PLAYER: strong or strong:MS (its own time per move), either followed by\n"
        "          ,NAME=VALUE search switches (as think --set) and ,table=FILE (an\n"
        "          evaluation table as tune writes it, or hand: the hand-set\n"
        "          weights) and ,max_depth=N (the deepest iteration), or classic:0..5,\n"
        "          or pbrain:PATH[,KEY=VALUE...]: a Gomocup engine, sent INFO KEY VALUE\n"
        "          for each pair\n"
        "  --time:  the time per move; --clock: a match clock for each side's game\n"
        "  LIST:   openings by number 1..26 or name D1..D13, I1..I13, and ranges, e.g. "
        "1-4,I7\n"
        "  FILE:   one opening a line, its stones as x,y offsets from the centre (y down)\n"
        "  --swap2: N games (2 unless given) that each begin with the Swap2 opening,\n"
        "          the players opening in turn (freestyle and standard)\n");
    return 2;
}

// An opening to play: a label for the games' lines and its stones.
struct StartPosition {
    std::string label;
    std::vector<CellIndex> stones;
};

// Parses "1-4,I7,20" into the named openings.
bool ParseOpenings(const std::string& text, std::vector<StartPosition>* out) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        const auto first = FindOpening(item.substr(0, dash));
        const auto last = dash == std::string::npos ? first : FindOpening(item.substr(dash + 1));
        if (!first || !last || *last < *first) return false;
        for (int i = *first; i <= *last; ++i) {
            out->push_back({kOpenings[i].id, OpeningCells(kOpenings[i])});
        }
        start = comma + 1;
    }
    return !out->empty();
}

// Reads a file of openings, one a line as "x,y, x,y, ..." offsets from the
// centre (x right, y down); blank lines and lines from '#' are skipped. Says
// which line is wrong, and why, on stderr.
bool ReadOpeningsFile(const std::string& path, std::vector<StartPosition>* out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "quintara-tool: cannot read %s\n", path.c_str());
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line.find_first_not_of(" \t\r") == std::string::npos ||
            line[line.find_first_not_of(" \t\r")] == '#') {
            continue;
        }
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream words(line);
        std::vector<CellIndex> stones;
        bool good = true;
        for (long dx = 0, dy = 0; good && words >> dx;) {
            const int centre = kBoardSize / 2;
            good =
                static_cast<bool>(words >> dy) && std::abs(dx) <= centre && std::abs(dy) <= centre;
            if (!good) break;
            const CellIndex cell =
                CellAt(centre + static_cast<int>(dx), centre + static_cast<int>(dy));
            good = std::find(stones.begin(), stones.end(), cell) == stones.end();
            stones.push_back(cell);
        }
        if (!good || !words.eof() || stones.empty()) {
            std::fprintf(stderr,
                         "quintara-tool: %s, line %d: not an opening of distinct points as "
                         "x,y offsets from the centre\n",
                         path.c_str(), lineNumber);
            return false;
        }
        out->push_back({std::to_string(out->size() + 1), std::move(stones)});
    }
    if (out->empty()) {
        std::fprintf(stderr, "quintara-tool: %s holds no opening\n", path.c_str());
        return false;
    }
    return true;
}

// An external engine: pbrain:PATH[,KEY=VALUE]...
std::unique_ptr<Side> MakeExternalSide(const std::string& setting, std::int64_t moveMs,
                                       std::int64_t clockMs, int threads, std::size_t hashMiB) {
    const std::size_t comma = std::min(setting.find(','), setting.size());
    const std::string path = setting.substr(7, comma - 7);
    if (path.empty() || access(path.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "quintara-tool: %s is not a program to run\n", path.c_str());
        return nullptr;
    }
    client::EngineConfig config;
    config.command = {path};
    config.turnMs = moveMs;
    config.matchMs = clockMs;
    config.threads = threads;
    config.memoryBytes = static_cast<std::int64_t>(hashMiB) << 20;
    for (std::size_t at = comma; at < setting.size();) {
        const std::size_t next = std::min(setting.find(',', at + 1), setting.size());
        std::string item = setting.substr(at + 1, next - at - 1);
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == item.size() ||
            item.find_first_of(" \t") != std::string::npos) {
            std::fprintf(stderr, "quintara-tool: '%s' is not KEY=VALUE\n", item.c_str());
            return nullptr;
        }
        item[equals] = ' ';
        config.extraInfo.push_back(item);
        at = next;
    }
    auto side = std::make_unique<Side>();
    const std::size_t slash = path.rfind('/');
    side->name = path.substr(slash == std::string::npos ? 0 : slash + 1) + setting.substr(comma);
    auto player = std::make_unique<ExternalPlayer>(std::move(config));
    side->external = player.get();
    side->player = std::move(player);
    side->limits.turnTimeMs = moveMs;
    side->limits.threads = threads;
    return side;
}

std::unique_ptr<Side> MakeSide(const std::string& setting, Rule rule, std::int64_t moveMs,
                               std::int64_t clockMs, int threads, std::size_t hashMiB,
                               std::uint32_t seed) {
    long long value = 0;
    if (setting.rfind("pbrain:", 0) == 0) {
        return MakeExternalSide(setting, moveMs, clockMs, threads, hashMiB);
    }
    if (setting.rfind("strong", 0) == 0) {
        // strong[:MS][,NAME=VALUE]...
        const std::size_t comma = std::min(setting.find(','), setting.size());
        const std::string head = setting.substr(0, comma);
        strong::SearchOptions options;
        std::unique_ptr<strong::EvalTable> table;
        long long depth = 0;
        for (std::size_t at = comma; at < setting.size();) {
            const std::size_t next = std::min(setting.find(',', at + 1), setting.size());
            const std::string item = setting.substr(at + 1, next - at - 1);
            if (item.rfind("table=", 0) == 0) {
                table = std::make_unique<strong::EvalTable>();
                if (!LoadTable(item.substr(6), table.get())) return nullptr;
            } else if (item.rfind("max_depth=", 0) == 0) {
                if (!ParseNumber(item.c_str() + 10, 1, 99, &depth)) return nullptr;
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
        side->limits.depth = static_cast<int>(depth);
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

// One game of the match and how it went.
struct GameResult {
    std::string label;  // the opening's
    bool firstIsBlack = true;
    Outcome outcome = Outcome::kOpen;
    std::string ending;  // five, foul, time, crash, illegal, error or draw
    std::string cause;   // an external engine's error in words, or empty
    std::vector<CellIndex> moves;
    std::string opening;               // the Swap2 opening's stones and colours in words, or empty
    std::int64_t thinkMs[2] = {0, 0};  // of the first and second player
    int thinks[2] = {0, 0};
};

// The ending an external engine's error gives its game.
const char* ErrorEnding(client::ErrorKind kind) {
    switch (kind) {
        case client::ErrorKind::kTimeout:
        case client::ErrorKind::kNoStart:
            return "time";
        case client::ErrorKind::kExited:
            return "crash";
        case client::ErrorKind::kIllegalMove:
        case client::ErrorKind::kMalformed:
            return "illegal";
        default:
            return "error";
    }
}

// Plays `start` with `first` as Black when `firstIsBlack` (else White)
// against `second`, each with `clockMs` on its clock when positive. A side
// that errs, overruns its clock, plays no legal move or a foul loses.
GameResult PlayGame(const StartPosition& start, bool firstIsBlack, Side* first, Side* second,
                    Rule rule, int game, std::int64_t clockMs) {
    GameResult result;
    result.label = start.label;
    result.firstIsBlack = firstIsBlack;
    Side* sides[2] = {firstIsBlack ? first : second, firstIsBlack ? second : first};  // by colour
    for (Side* side : sides) side->player->NewGame();
    Referee referee(rule);
    referee.Reset();
    std::vector<CellIndex>& moves = result.moves;
    moves = start.stones;
    std::string why;
    for (std::size_t i = 0; i < moves.size(); ++i) referee.Play(moves[i], i % 2 == 0, &why);
    std::int64_t left[2] = {clockMs, clockMs};
    while (result.outcome == Outcome::kOpen) {
        const int colour = static_cast<int>(moves.size() % 2);  // 0 Black
        Side* side = sides[colour];
        const Outcome loss = colour == 0 ? Outcome::kWhiteWins : Outcome::kBlackWins;
        const std::int64_t began = SteadyMilliseconds();
        const CellIndex move = side->Move(moves, rule, game, clockMs > 0 ? left[colour] : 0);
        const std::int64_t spent = SteadyMilliseconds() - began;
        const int who = (side == first) ? 0 : 1;
        result.thinkMs[who] += spent;
        ++result.thinks[who];
        left[colour] -= spent;
        if (side->external != nullptr && side->external->LastError()) {
            result.outcome = loss;
            result.ending = ErrorEnding(side->external->LastError().kind);
            result.cause = side->external->LastError().cause;
        } else if (clockMs > 0 && left[colour] < 0) {
            result.outcome = loss;
            result.ending = "time";
        } else {
            result.outcome = referee.Play(move, colour == 0, &why);
            if (IsBoardCell(move)) moves.push_back(move);
            result.ending = why == "no legal move" ? "illegal" : why == "full board" ? "draw" : why;
        }
    }
    return result;
}

// Adds the stones of `choice` to the Swap2 opening `stones` when the choice
// is one of `counts` stones (or a swap where `swapAllowed`) and every stone is
// legal, the colours alternating from Black, and makes no five; otherwise
// says why not in `why`.
bool AddSwap2Stones(const Swap2Choice& choice, std::vector<CellIndex>* stones, Rule rule,
                    bool swapAllowed, std::size_t fewest, std::size_t most, std::string* why) {
    if (choice.swap) {
        if (!swapAllowed) *why = "SWAP on an empty board";
        return swapAllowed;
    }
    if (choice.stones.size() < fewest || choice.stones.size() > most) {
        *why = std::to_string(choice.stones.size()) + " Swap2 stones after " +
               std::to_string(stones->size());
        return false;
    }
    Referee referee(rule);
    referee.Reset();
    std::string ignored;
    for (std::size_t i = 0; i < stones->size(); ++i)
        referee.Play((*stones)[i], i % 2 == 0, &ignored);
    for (const CellIndex c : choice.stones) {
        const bool black = stones->size() % 2 == 0;
        std::string ending;
        if (referee.Play(c, black, &ending) != Outcome::kOpen) {
            *why = "the Swap2 stone " +
                   (IsBoardCell(c) ? CellName(c) : std::string("off the board")) +
                   (ending == "five" ? " makes a five" : " is not legal");
            return false;
        }
        stones->push_back(c);
    }
    return true;
}

// A game that begins with the Swap2 opening: the opener (the first player in
// odd games, the second in even ones) places three stones, the other swaps or
// adds one or two, and with five the opener swaps or adds a sixth; then the
// game goes on with the colours so chosen. A player whose choice is no step
// of the opening loses the game.
GameResult PlaySwap2Game(Side* first, Side* second, Rule rule, int game, std::int64_t clockMs) {
    const bool firstOpens = game % 2 == 1;
    Side* opener = firstOpens ? first : second;
    Side* other = firstOpens ? second : first;
    for (Side* side : {opener, other}) side->player->NewGame();
    std::vector<CellIndex> stones;
    bool openerIsBlack = true;
    Side* failed = nullptr;
    std::string why;
    const auto step = [&](Side* side, bool swapAllowed, std::size_t fewest, std::size_t most) {
        const Swap2Choice choice = side->player->Swap2(stones, rule, side->limits);
        if (side->external != nullptr && side->external->LastError()) {
            why = side->external->LastError().cause;
        } else if (AddSwap2Stones(choice, &stones, rule, swapAllowed, fewest, most, &why)) {
            return choice.swap ? 1 : 0;
        }
        failed = side;
        return -1;
    };
    if (step(opener, false, 3, 3) == 0) {
        const int answer = step(other, true, 1, 2);
        if (answer == 1) {
            openerIsBlack = false;
        } else if (answer == 0 && stones.size() == 5) {
            const int last = step(opener, true, 1, 1);
            openerIsBlack = last == 1;
        }
    }
    std::string text;
    for (const CellIndex c : stones) text += " " + CellName(c);
    if (failed != nullptr) {
        GameResult result;
        result.label = "sw";
        result.outcome = failed == first ? Outcome::kWhiteWins : Outcome::kBlackWins;
        result.ending = failed->external != nullptr && failed->external->LastError()
                            ? ErrorEnding(failed->external->LastError().kind)
                            : "illegal";
        result.cause = failed->name + ": " + why;
        result.moves = stones;
        result.opening = "Swap2" + text + ", not finished";
        return result;
    }
    const bool firstIsBlack = openerIsBlack == firstOpens;
    GameResult result = PlayGame({"sw", stones}, firstIsBlack, first, second, rule, game, clockMs);
    result.opening = "Swap2" + text + ", " + (firstIsBlack ? first : second)->name +
                     " took Black, " + (firstIsBlack ? second : first)->name + " White";
    return result;
}

// The first player's score in a game: 1, 0.5 or 0.
double FirstScore(const GameResult& r) {
    if (r.outcome == Outcome::kDraw) return 0.5;
    return (r.outcome == Outcome::kBlackWins) == r.firstIsBlack ? 1 : 0;
}

void PrintGame(int game, const GameResult& r, const std::string& firstName, bool printMoves) {
    const double score = FirstScore(r);
    std::printf("game %2d %-3s %s as %s: %-4s (%s %s, %zu moves)\n", game, r.label.c_str(),
                firstName.c_str(), r.firstIsBlack ? "Black" : "White",
                score == 0.5 ? "draw"
                : score == 1 ? "win"
                             : "loss",
                r.outcome == Outcome::kBlackWins   ? "Black"
                : r.outcome == Outcome::kWhiteWins ? "White"
                                                   : "no one",
                r.ending.c_str(), r.moves.size());
    if (!r.opening.empty()) std::printf("       %s\n", r.opening.c_str());
    if (!r.cause.empty()) std::printf("       %s\n", r.cause.c_str());
    if (printMoves) {
        std::string text;
        for (CellIndex c : r.moves) text += " " + CellName(c);
        std::printf("       %s\n", text.c_str());
    }
    std::fflush(stdout);
}

// The Elo difference of a mean score.
double Elo(double score) {
    score = std::clamp(score, 1e-6, 1 - 1e-6);
    return -400 * std::log10(1 / score - 1);
}

void PrintSummary(const std::vector<GameResult>& games, const std::string names[2]) {
    const int n = static_cast<int>(games.size());
    double total = 0;
    for (const GameResult& r : games) total += FirstScore(r);
    const double mean = n > 0 ? total / n : 0.5;
    double variance = 0;
    for (const GameResult& r : games) variance += (FirstScore(r) - mean) * (FirstScore(r) - mean);
    variance /= std::max(n - 1, 1);
    const double margin = 1.96 * std::sqrt(variance / std::max(n, 1));
    std::printf("%s against %s:\n", names[0].c_str(), names[1].c_str());
    for (bool black : {true, false}) {
        int wins = 0, losses = 0, draws = 0;
        for (const GameResult& r : games) {
            if (r.firstIsBlack != black) continue;
            const double s = FirstScore(r);
            (s == 1 ? wins : s == 0 ? losses : draws) += 1;
        }
        std::printf("  as %s: %d wins, %d losses, %d draws\n", black ? "Black" : "White", wins,
                    losses, draws);
    }
    std::printf("  points %.1f of %d (%.1f %%), Elo %+.0f (95 %%: %+.0f .. %+.0f)\n", total, n,
                100 * mean, std::round(Elo(mean)) + 0.0, Elo(mean - margin), Elo(mean + margin));
    std::map<std::pair<std::string, std::string>, int> endings;
    for (const GameResult& r : games) {
        const double s = FirstScore(r);
        endings[{r.ending, s == 0.5 ? "" : names[s == 1 ? 0 : 1]}] += 1;
    }
    std::string text;
    for (const auto& [key, count] : endings) {
        if (!text.empty()) text += ", ";
        text += key.first + (key.second.empty() ? "" : " won by " + key.second) + ": " +
                std::to_string(count);
    }
    std::printf("  endings: %s\n", text.c_str());
    std::int64_t ms[2] = {0, 0};
    int thinks[2] = {0, 0};
    for (const GameResult& r : games) {
        for (int p = 0; p < 2; ++p) ms[p] += r.thinkMs[p], thinks[p] += r.thinks[p];
    }
    std::printf("  mean think per move: %s %lld ms, %s %lld ms\n", names[0].c_str(),
                static_cast<long long>(thinks[0] > 0 ? ms[0] / thinks[0] : 0), names[1].c_str(),
                static_cast<long long>(thinks[1] > 0 ? ms[1] / thinks[1] : 0));
}

}  // namespace

int RunMatch(int argc, char** argv) {
    Rule rule = Rule::kRenju;
    std::int64_t moveMs = kDefaultMoveMs;
    long long clockMs = 0;
    long long threads = 1;
    long long hash = 64;
    long long seed = 1;
    long long concurrency = 1;
    bool printMoves = false;
    bool swap2 = false;
    long long swap2Games = 2;
    std::vector<StartPosition> openings;
    std::vector<std::string> settings;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long value = 0;
        if (std::strcmp(arg, "--time") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 3'600'000, &value)) return Usage();
            moveMs = value;
        } else if (std::strcmp(arg, "--clock") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 86'400'000, &clockMs)) return Usage();
        } else if (std::strcmp(arg, "--threads") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 256, &threads)) return Usage();
        } else if (std::strcmp(arg, "--hash") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 65536, &hash)) return Usage();
        } else if (std::strcmp(arg, "--seed") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 0, UINT32_MAX, &seed)) return Usage();
        } else if (std::strcmp(arg, "--concurrency") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 64, &concurrency)) return Usage();
        } else if (std::strcmp(arg, "--rule") == 0) {
            const auto parsed = hasValue ? ParseStrongRule(argv[++i]) : std::nullopt;
            if (!parsed) return Usage();
            rule = *parsed;
        } else if (std::strcmp(arg, "--openings") == 0) {
            if (!hasValue || !ParseOpenings(argv[++i], &openings)) return Usage();
        } else if (std::strcmp(arg, "--openings-file") == 0) {
            if (!hasValue) return Usage();
            if (!ReadOpeningsFile(argv[++i], &openings)) return 2;
        } else if (std::strcmp(arg, "--swap2") == 0) {
            swap2 = true;
        } else if (std::strcmp(arg, "--games") == 0) {
            if (!hasValue || !ParseNumber(argv[++i], 1, 100'000, &swap2Games)) return Usage();
        } else if (std::strcmp(arg, "--moves") == 0) {
            printMoves = true;
        } else if (arg[0] == '-') {
            return Usage();
        } else {
            settings.emplace_back(arg);
        }
    }
    if (settings.size() != 2) return Usage();
    if (swap2 && rule == Rule::kRenju) {
        std::fprintf(stderr,
                     "quintara-tool: the Swap2 opening is played under freestyle and standard, "
                     "not renju\n");
        return 2;
    }
    if (swap2 && (settings[0].rfind("classic:", 0) == 0 || settings[1].rfind("classic:", 0) == 0)) {
        std::fprintf(stderr, "quintara-tool: the classic levels have no Swap2 opening\n");
        return 2;
    }
    if (swap2 && !openings.empty()) {
        std::fprintf(stderr, "quintara-tool: --swap2 games make their own openings\n");
        return 2;
    }
    if (openings.empty()) {
        for (const Opening& opening : kOpenings) {
            openings.push_back({opening.id, OpeningCells(opening)});
        }
    }
    // Each game at once has its own pair of players.
    std::vector<std::array<std::unique_ptr<Side>, 2>> pairs(static_cast<std::size_t>(concurrency));
    for (auto& pair : pairs) {
        for (int p = 0; p < 2; ++p) {
            pair[p] = MakeSide(settings[p], rule, moveMs, clockMs, static_cast<int>(threads),
                               static_cast<std::size_t>(hash), static_cast<std::uint32_t>(seed));
            if (!pair[p]) return 2;
        }
    }
    std::string names[2] = {pairs[0][0]->name, pairs[0][1]->name};
    if (names[0] == names[1]) names[1] += " (2)";

    if (swap2) {
        std::printf("%s against %s, %s, %lld games with the Swap2 opening\n", names[0].c_str(),
                    names[1].c_str(), RuleName(rule), swap2Games);
    } else {
        std::printf("%s against %s, %s, %zu openings with both colours\n", names[0].c_str(),
                    names[1].c_str(), RuleName(rule), openings.size());
    }
    std::fflush(stdout);
    const int count = swap2 ? static_cast<int>(swap2Games) : static_cast<int>(2 * openings.size());
    std::vector<GameResult> games(static_cast<std::size_t>(count));
    std::vector<bool> finished(games.size(), false);
    std::atomic<int> next{0};
    std::mutex print;
    int printed = 0;
    // Games are printed in their order, each once it and every earlier one are done.
    const auto work = [&](std::array<std::unique_ptr<Side>, 2>& pair) {
        for (int g = next++; g < count; g = next++) {
            GameResult r = swap2 ? PlaySwap2Game(pair[0].get(), pair[1].get(), rule, g + 1, clockMs)
                                 : PlayGame(openings[static_cast<std::size_t>(g / 2)], g % 2 == 0,
                                            pair[0].get(), pair[1].get(), rule, g + 1, clockMs);
            const std::lock_guard<std::mutex> lock(print);
            games[static_cast<std::size_t>(g)] = std::move(r);
            finished[static_cast<std::size_t>(g)] = true;
            for (; printed < count && finished[static_cast<std::size_t>(printed)]; ++printed) {
                PrintGame(printed + 1, games[static_cast<std::size_t>(printed)], names[0],
                          printMoves);
            }
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t w = 1; w < pairs.size(); ++w) workers.emplace_back(work, std::ref(pairs[w]));
    work(pairs[0]);
    for (std::thread& t : workers) t.join();
    PrintSummary(games, names);
    return 0;
}

}  // namespace quintara::tool
