#include "protocol/gomocup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "client/points.h"
#include "engine/position.h"
#include "engine/quote.h"
#include "engine/resource.h"
#include "engine/tables.h"
#include "players/classic_player.h"
#include "players/queries.h"
#include "players/strong_player.h"
#include "strong/engine.h"
#include "strong/score.h"
#include "strong/threats.h"
#include "strong/zobrist.h"

#ifndef QUINTARA_VERSION
#define QUINTARA_VERSION "0.0.0"
#endif

namespace quintara {
namespace {

inline constexpr int kOursField = 1;     // BOARD: a stone of ours
inline constexpr int kTheirsField = 2;   // BOARD: a stone of the opponent's
inline constexpr int kWinLineField = 3;  // BOARD: a winning-line mark, no stone
// INFO rule bits: 1 exactly five; 2 and 4 both play Renju.
inline constexpr int kRuleExactFive = 1;
inline constexpr int kRuleRenjuTwo = 2;
inline constexpr int kRuleRenjuFour = 4;
inline constexpr int kRenjuRuleBits = kRuleRenjuTwo | kRuleRenjuFour;  // either bit plays Renju
inline constexpr int kKnownRuleBits = kRenjuRuleBits | kRuleExactFive;
inline constexpr int kPointFields = 2;      // x,y
inline constexpr int kBoardLineFields = 3;  // x,y,who
inline constexpr int kMillisPerSecond = 1000;
inline constexpr std::int64_t kKiBPerMiB = 1024;
inline constexpr std::int64_t kBytesPerMiB = 1024 * kKiBPerMiB;
// INFO max_depth beyond this is no limit the search could reach anyway.
inline constexpr std::int64_t kDeepestDepth = 1000;

static_assert(kStrongLevel == kClassicLevels, "the strong engine comes after the classic levels");

// ---------------------------------------------------------------------------
// Text

// `s` without white space at either end.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// `s` with every character mapped by `map`, which takes and gives it as an
// unsigned char's value.
template <typename Map>
std::string Recased(std::string_view s, Map map) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return u;
}

// `s` in upper or lower case (ASCII letters only change).
std::string Upper(std::string_view s) {
    return Recased(s, [](int c) { return std::toupper(c); });
}

std::string Lower(std::string_view s) {
    return Recased(s, [](int c) { return std::tolower(c); });
}

// INFO keys that managers send and the engine has no use for: ignored without
// a word, where another unknown key is named in a MESSAGE.
bool IsUnusedInfoKey(std::string_view key) {
    constexpr std::string_view kUnused[] = {"game_type", "folder", "evaluate", "pondering",
                                            "caution_factor"};
    return std::find(std::begin(kUnused), std::end(kUnused), key) != std::end(kUnused);
}

// Splits off the first word of `s`; `rest` gets the remainder, trimmed.
std::string_view FirstWord(std::string_view s, std::string_view* rest) {
    s = Trim(s);
    std::size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
    *rest = Trim(s.substr(end));
    return s.substr(0, end);
}

// A whole decimal integer, optionally signed and surrounded by spaces.
bool ParseNumber(std::string_view s, std::int64_t* out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return error == std::errc{} && end == s.data() + s.size();
}

// Exactly `count` comma-separated integers, e.g. "7,8" or "7,8,1".
bool ParseFields(std::string_view s, int count, int* values) {
    for (int i = 0; i < count; ++i) {
        const std::size_t comma = i + 1 < count ? s.find(',') : std::string_view::npos;
        if (i + 1 < count && comma == std::string_view::npos) return false;
        std::int64_t value = 0;
        if (!ParseNumber(s.substr(0, comma), &value) || value < INT32_MIN || value > INT32_MAX) {
            return false;
        }
        values[i] = static_cast<int>(value);
        if (comma != std::string_view::npos) s.remove_prefix(comma + 1);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Points: x is the column from the left, y the row from the top, both from 0.

bool OnBoard(int x, int y) {
    return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

// "x,y" of a cell: the client's writer, so both sides of the protocol write
// points alike.
using client::PointText;

// Reads "x,y" into a board cell; on failure `reason` says why.
bool ParsePoint(std::string_view s, CellIndex* cell, std::string* reason) {
    int xy[kPointFields];
    if (!ParseFields(s, kPointFields, xy)) {
        *reason = "expected x,y but got '" + QuoteInput(s) + "'";
        return false;
    }
    if (!OnBoard(xy[0], xy[1])) {
        *reason = QuoteInput(s) + " is off the board";
        return false;
    }
    *cell = CellAt(xy[0], xy[1]);
    return true;
}

// ---------------------------------------------------------------------------
// Position questions, asked outside a search (the search board then equals
// the game board).

bool BlackToMove(const EngineState& engine) {
    return (engine.ply & 1) == 0;
}

// True when a Black stone on the empty `cell` is forbidden under the Renju rule
// in force; never under free rules. The judge reads only the board, so it
// answers for Black's next stone whichever side is to move.
bool ForbiddenForBlack(EngineState& engine, CellIndex cell) {
    return engine.forbiddenRules != 0 && IsForbiddenVerdict(engine.JudgeBlackMove(cell));
}

template <typename Visit>
void ForEachEmptyCell(const EngineState& engine, Visit visit) {
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            const CellIndex c = CellAt(x, y);
            if (engine.IsCellEmpty(c)) visit(c);
        }
    }
}

// A plain move when the search gave none: the empty cell with the most
// neighbouring stones, nearest the centre, avoiding Black's forbidden points
// while there is another choice; 0 on a full board.
CellIndex FallbackMove(EngineState& engine) {
    const bool avoidForbidden = BlackToMove(engine) && engine.forbiddenRules != 0;
    const int centre = kBoardSize / 2;
    CellIndex best = 0;
    int bestWorth = 0;
    ForEachEmptyCell(engine, [&](CellIndex c) {
        int neighbours = 0;
        for (const int d : kLineSteps) {
            for (const CellIndex n : {c - d, c + d}) {
                neighbours +=
                    engine.gameBoard[n] == kBlackStone || engine.gameBoard[n] == kWhiteStone;
            }
        }
        const int distance =
            std::max(std::abs(CellColumn(c) - centre), std::abs(CellRow(c) - centre));
        int worth = neighbours * kBoardSize - distance + kBoardSize;
        if (avoidForbidden && ForbiddenForBlack(engine, c)) worth = 0;
        if (best == 0 || worth > bestWorth) {
            best = c;
            bestWorth = worth;
        }
    });
    return best;
}

// ---------------------------------------------------------------------------
// The classic levels

// One iteration of a classic level as a MESSAGE line: the horizon, the score,
// nodes, speed, time and the line.
std::string ClassicReportLine(const PlayerReport& r) {
    std::string line = "MESSAGE depth " + std::to_string(r.depth) + " score " +
                       std::to_string(r.score) + " nodes " + std::to_string(r.nodes) + " speed " +
                       std::to_string(r.nodesPerSecond) + " n/s time " + std::to_string(r.timeMs) +
                       " ms line";
    for (const CellIndex c : r.line) line += " " + PointText(c);
    return line;
}

// ---------------------------------------------------------------------------
// The strong engine

const char* RuleName(Rule rule) {
    switch (rule) {
        case Rule::kFreeStyle:
            return "free-style";
        case Rule::kStandard:
            return "standard";
        case Rule::kRenju:
            break;
    }
    return "Renju";
}

// One iteration of the strong engine as a MESSAGE line: the depth and the
// farthest ply, the score or, for a proven result, the plies to the five
// (negative when the engine loses), nodes, speed, time and the line.
std::string StrongReportLine(const strong::Report& r) {
    std::string line =
        "MESSAGE depth " + std::to_string(r.depth) + "/" + std::to_string(r.selectiveDepth) +
        " score " + (r.mate != 0 ? "mate " + std::to_string(r.mate) : std::to_string(r.score)) +
        " nodes " + std::to_string(r.nodes) + " speed " + std::to_string(r.nodesPerSecond) +
        " n/s time " + std::to_string(r.timeMs) + " ms line";
    for (const CellIndex c : r.line) {
        if (c == 0) break;  // a reply that does not matter ends what is worth showing
        line += " " + PointText(c);
    }
    return line;
}

}  // namespace

std::size_t HashMiBForMemory(std::int64_t bytes) {
    if (bytes <= 0) return strong::kDefaultHashMiB;
    // Half the limit goes to the hash, the rest is the margin for everything
    // else; a small limit keeps at least the engine's floor beside the hash.
    const std::int64_t mib = bytes / kBytesPerMiB;
    const std::int64_t hash = std::min(mib / 2, mib - kMemoryFloorMiB);
    return static_cast<std::size_t>(std::clamp<std::int64_t>(
        hash, static_cast<std::int64_t>(kMinHashMiB), static_cast<std::int64_t>(kMaxHashMiB)));
}

std::size_t HashMiBForKiB(std::int64_t kib) {
    if (kib <= 0) return strong::kDefaultHashMiB;
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(kib / kKiBPerMiB, static_cast<std::int64_t>(kMinHashMiB),
                                 static_cast<std::int64_t>(kMaxHashMiB)));
}

// ---------------------------------------------------------------------------

void ThinkInterrupts::StopRead() {
    std::lock_guard lock(mutex_);
    ++waitingStops_;
    Update();
}

void ThinkInterrupts::StopsHandled(int count) {
    std::lock_guard lock(mutex_);
    waitingStops_ -= count;
    Update();
}

void ThinkInterrupts::EndRead(bool endLine) {
    std::lock_guard lock(mutex_);
    endRead_ = true;
    if (thinking_ && !hurried_ && endLine) dropMove_ = true;
    Update();
}

bool ThinkInterrupts::BeginThink() {
    std::lock_guard lock(mutex_);
    thinking_ = true;
    hurried_ = endRead_;
    dropMove_ = false;
    Update();
    return hurried_;
}

bool ThinkInterrupts::EndThink() {
    std::lock_guard lock(mutex_);
    thinking_ = false;
    const bool drop = dropMove_;
    dropMove_ = false;
    Update();
    return drop;
}

void ThinkInterrupts::Update() {
    stop_.store(waitingStops_ > 0 || (thinking_ && endRead_ && !hurried_));
}

// ---------------------------------------------------------------------------

bool LoadEngineTables() {
    static const bool loaded = [] { return LoadTables(ProgramResources()); }();
    return loaded;
}

std::string AboutLine() {
    return std::string("name=\"") + kProgramName + "\", version=\"" + QUINTARA_VERSION +
           "\", author=\"The Quintara developers\", country=\"-\"";
}

GomocupSession::GomocupSession(MillisecondClock clock, LineSink out)
    : clock_(std::move(clock)),
      out_(std::move(out)),
      hashMiB_(strong::kDefaultHashMiB),
      position_(std::make_unique<EngineState>()),
      classic_(std::make_unique<ClassicPlayer>(0, clock_)) {
    position_->InitEngine();
    moves_.reserve(kBoardCells);
    Replay({});
}

GomocupSession::~GomocupSession() = default;

const EngineState& GomocupSession::ClassicPosition() const {
    return *position_;
}

void GomocupSession::SeedClassicLevels(std::uint32_t seed) {
    classic_->Seed(seed);
}

void GomocupSession::Answer(std::string_view line) const {
    out_(line);
}

void GomocupSession::Error(std::string_view reason) const {
    Answer("ERROR " + std::string(reason));
}

bool GomocupSession::HandleLine(std::string_view line) {
    if (ended_) return false;
    line = Trim(line);
    if (readingBoard_) {
        BoardLine(line);
        return true;
    }
    if (line.empty()) return true;
    std::string_view args;
    const std::string command = Upper(FirstWord(line, &args));
    if (command == "END") {
        ended_ = true;
        return false;
    }
    if (command == "START") {
        Start(args);
    } else if (command == "RESTART") {
        Start(std::to_string(kBoardSize));
    } else if (command == "BEGIN") {
        Begin(args);
    } else if (command == "TURN") {
        Turn(args);
    } else if (command == "BOARD") {
        OpenBoard(true);
    } else if (command == "YXBOARD") {
        OpenBoard(false);
    } else if (command == "YXSTOP") {
        // Outside a think there is nothing to stop.
    } else if (command == "YXHASHCLEAR") {
        if (strong_) strong_->NewGame();
    } else if (command == "TAKEBACK") {
        Takeback(args);
    } else if (command == "INFO") {
        Info(args);
    } else if (command == "ABOUT") {
        Answer(AboutLine());
    } else if (command == "YXSHOWFORBID") {
        ShowForbidden();
    } else if (command == "YXSHOWINFO") {
        ShowInfo();
    } else if (command == "YXNBEST") {
        BestMoves(args);
    } else if (command == "YXBALANCEONE") {
        Balance(args, 1);
    } else if (command == "YXBALANCETWO") {
        Balance(args, 2);
    } else if (command == "SWAP2BOARD") {
        OpenSwap2Board();
    } else {
        Answer("UNKNOWN command " + QuoteInput(FirstWord(line, &args)) + " is not known");
    }
    return !ended_;
}

void GomocupSession::HandleTooLongLine() {
    const std::string reason = "a line over " + std::to_string(kMaxLineBytes) + " bytes";
    if (readingBoard_) {
        if (boardError_.empty()) boardError_ = reason;
        return;
    }
    Error(reason + " is ignored");
}

void GomocupSession::HandleDroppedLines(std::int64_t count) {
    const std::string reason = std::to_string(count) + (count == 1 ? " line" : " lines") +
                               " dropped: the input came faster than it was handled";
    if (readingBoard_) {
        if (boardError_.empty()) boardError_ = reason;
        return;
    }
    Error(reason);
}

void GomocupSession::Start(std::string_view args) {
    std::int64_t size = 0;
    if (!ParseNumber(args, &size)) return Error("START needs the board size");
    if (size != kBoardSize) {
        return Error("unsupported board size " + std::to_string(size) + ": only " +
                     std::to_string(kBoardSize) + " is played");
    }
    started_ = true;
    moves_.clear();
    Replay(moves_);
    // The hash is made now rather than on the manager's clock.
    if (level_ == kStrongLevel) Strong();
    Answer("OK");
}

void GomocupSession::Begin(std::string_view args) {
    if (!started_) return Error("no game: START comes first");
    if (!args.empty()) return Error("BEGIN takes no arguments");
    if (!moves_.empty()) return Error("BEGIN needs an empty board");
    PlayOwnMove();
}

void GomocupSession::Turn(std::string_view args) {
    if (!started_) return Error("no game: START comes first");
    CellIndex cell = 0;
    std::string reason;
    if (!ParsePoint(args, &cell, &reason)) return Error(reason);
    if (!position_->IsCellEmpty(cell)) return Error(QuoteInput(args) + " is already taken");
    position_->MakeMove(cell);
    moves_.push_back(cell);
    PlayOwnMove();
}

void GomocupSession::OpenBoard(bool thinks) {
    readingBoard_ = true;
    boardThinks_ = thinks;
    boardOpenedMs_ = thinks ? clock_() : -1;
    swap2Board_ = false;
    board_.clear();
    boardError_ = started_ ? "" : "no game: START comes first";
}

void GomocupSession::BoardLine(std::string_view line) {
    if (swap2Board_) return Swap2Line(line);
    if (Upper(line) == "DONE") return BoardDone();
    if (!boardError_.empty()) return;
    int fields[kBoardLineFields];
    if (!ParseFields(line, kBoardLineFields, fields)) {
        boardError_ = "expected x,y,who but got '" + QuoteInput(line) + "'";
    } else if (!OnBoard(fields[0], fields[1])) {
        boardError_ = QuoteInput(line) + " is off the board";
    } else if (fields[2] == kWinLineField) {
        return;  // a mark some managers add to a finished game's line
    } else if (fields[2] != kOursField && fields[2] != kTheirsField) {
        boardError_ = "who must be 1, 2 or 3 in '" + QuoteInput(line) + "'";
    } else {
        const CellIndex cell = CellAt(fields[0], fields[1]);
        const auto same = [cell](const BoardEntry& e) { return e.cell == cell; };
        if (std::any_of(board_.begin(), board_.end(), same)) {
            boardError_ = PointText(cell) + " is given twice";
        } else {
            board_.push_back({cell, fields[2]});
        }
    }
}

void GomocupSession::BoardDone() {
    readingBoard_ = false;
    const std::int64_t opened = boardOpenedMs_;
    boardOpenedMs_ = -1;
    if (!boardError_.empty()) return Error(boardError_);
    std::vector<CellIndex> ours;
    std::vector<CellIndex> theirs;
    for (const BoardEntry& e : board_) (e.who == kOursField ? ours : theirs).push_back(e.cell);
    // We move next, so we are Black with as many stones as the opponent and
    // White with one fewer.
    const bool weAreBlack = ours.size() == theirs.size();
    if (!weAreBlack && ours.size() + 1 != theirs.size()) {
        return Error("the stones cannot alternate: " + std::to_string(ours.size()) + " ours and " +
                     std::to_string(theirs.size()) + " the opponent's");
    }
    if (board_.size() >= static_cast<std::size_t>(kBoardCells)) {
        return Error("the board is full");
    }
    const std::vector<CellIndex>& black = weAreBlack ? ours : theirs;
    const std::vector<CellIndex>& white = weAreBlack ? theirs : ours;
    std::vector<CellIndex> moves;
    moves.reserve(kBoardCells);
    for (std::size_t i = 0; i < board_.size(); ++i) {
        moves.push_back(i % 2 == 0 ? black[i / 2] : white[i / 2]);
    }
    moves_ = moves;
    Replay(moves_);
    if (boardThinks_) PlayOwnMove(opened);
}

void GomocupSession::Takeback(std::string_view args) {
    if (!started_) return Error("no game: START comes first");
    CellIndex cell = 0;
    std::string reason;
    if (!ParsePoint(args, &cell, &reason)) return Error(reason);
    if (position_->IsCellEmpty(cell)) return Error(QuoteInput(args) + " holds no stone");
    if (cell != moves_.back()) return Error(QuoteInput(args) + " is not the last stone");
    position_->UnmakeMove();
    moves_.pop_back();
    Answer("OK");
}

void GomocupSession::Info(std::string_view args) {
    std::string_view text;
    // Keys are read in any case, as the commands are.
    const std::string key = Lower(FirstWord(args, &text));
    const bool numeric = key == "timeout_turn" || key == "timeout_match" || key == "time_left" ||
                         key == "max_memory" || key == "max_node" || key == "max_depth" ||
                         key == "rule" || key == "level" || key == "thread_num" ||
                         key == "hash_size" || key == "strength";
    if (!numeric) {
        if (key.empty()) return Answer("MESSAGE INFO without a key is ignored");
        if (!IsUnusedInfoKey(key)) {
            Answer("MESSAGE INFO " + QuoteInput(key) +
                   " is not a key this engine knows; it is ignored");
        }
        return;
    }
    std::int64_t value = 0;
    if (!ParseNumber(text, &value)) {
        return Error("INFO " + key + " needs a number, not '" + QuoteInput(text) + "'");
    }
    if (key == "level") {
        if (value < 0 || value > kStrongLevel) {
            return Error("INFO level must be 0 to " + std::to_string(kStrongLevel - 1) +
                         " for a classic level, or " + std::to_string(kStrongLevel) +
                         " for the strong engine");
        }
        level_ = static_cast<int>(value);
        return;
    }
    if (key == "rule") {
        const Rule rule = (value & kRenjuRuleBits) != 0   ? Rule::kRenju
                          : (value & kRuleExactFive) != 0 ? Rule::kStandard
                                                          : Rule::kFreeStyle;
        if ((value & ~std::int64_t{kKnownRuleBits}) != 0) {
            Answer("MESSAGE rule " + std::to_string(value) +
                   ": only free (0), standard (1) and Renju (4 or 2) are played; playing " +
                   RuleName(rule));
        }
        const bool wasOn = RuleOn();
        rule_ = rule;
        if (RuleOn() != wasOn) Replay(moves_);
        return;
    }
    if (value < 0) return Error("INFO " + key + " cannot be negative");
    if (key == "timeout_turn") time_.turnLimit = value;
    if (key == "timeout_match") time_.matchLimit = value;
    if (key == "time_left") time_.timeLeft = value;
    if (key == "max_node") maxNodes_ = value;
    if (key == "max_depth") maxDepth_ = std::min(value, kDeepestDepth);
    if (key == "thread_num") {
        threads_ = static_cast<int>(std::min<std::int64_t>(value, kMaxThreads));
        // The engine never runs more threads than it has cores: the others
        // would only wait for one and see the end of the turn late.
        const int cores = strong::DefaultThreads();
        if (value > cores) {
            Answer("MESSAGE thread_num " + std::to_string(value) + " is more than the " +
                   std::to_string(cores) + " cores the engine may run on; it thinks on " +
                   std::to_string(cores));
        }
    }
    if (key == "hash_size") hashMiB_ = HashMiBForKiB(value);
    if (key == "strength") {
        if (value > kFullStrength) {
            return Error("INFO strength must be 0 to " + std::to_string(kFullStrength));
        }
        strength_ = static_cast<int>(value);
    }
    if (key == "max_memory") {
        hashMiB_ = HashMiBForMemory(value);
        if (value != 0 && value < (kMemoryFloorMiB + std::int64_t{kMinHashMiB}) * kBytesPerMiB) {
            Answer("MESSAGE max_memory " + std::to_string(value) +
                   " is below what the engine needs, " +
                   std::to_string(kMemoryFloorMiB + kMinHashMiB) +
                   " MiB; it plays with the smallest hash, 1 MiB");
        }
    }
    if (strong_ && strong_->Engine().HashSizeMiB() != hashMiB_) {
        strong_->Engine().SetHashSize(hashMiB_);
    }
}

void GomocupSession::ShowForbidden() const {
    std::string line = "FORBID ";
    char point[8];
    EngineState& engine = *position_;
    ForEachEmptyCell(engine, [&](CellIndex c) {
        if (!ForbiddenForBlack(engine, c)) return;
        std::snprintf(point, sizeof point, "%02d%02d", CellColumn(c), CellRow(c));
        line += point;
    });
    Answer(line + ".");
}

void GomocupSession::ShowInfo() const {
    const auto kib = static_cast<std::size_t>(kKiBPerMiB);
    Answer("MESSAGE INFO MAX_THREAD_NUM " + std::to_string(kMaxThreads));
    Answer("MESSAGE INFO MIN_HASH_SIZE " + std::to_string(kMinHashMiB * kib));
    Answer("MESSAGE INFO MAX_HASH_SIZE " + std::to_string(kMaxHashMiB * kib));
    Answer("MESSAGE INFO HASH_SIZE " + std::to_string(hashMiB_ * kib));
    Answer("MESSAGE INFO RULES " + std::to_string(0) + " " + std::to_string(kRuleExactFive) + " " +
           std::to_string(kRuleRenjuTwo) + " " + std::to_string(kRuleRenjuFour));
    Answer("MESSAGE INFO BOARD_SIZE " + std::to_string(kBoardSize));
}

void GomocupSession::Replay(const std::vector<CellIndex>& moves) {
    EngineState& engine = *position_;
    engine.ResetPosition();
    engine.SelectRuleTables(ForbiddenRulesOf(rule_));
    for (const CellIndex c : moves) engine.MakeMove(c);
}

void GomocupSession::PlayOwnMove(std::int64_t turnStartMs) {
    if (moves_.size() >= static_cast<std::size_t>(kBoardCells)) {
        return Error("the board is full");
    }
    const std::int64_t start = turnStartMs >= 0 ? turnStartMs : clock_();
    // Once the manager has ended the input, a move still owed is the fastest
    // answer, on a turn of its own outside the match clock.
    const bool hurried = interrupts_ != nullptr && interrupts_->BeginThink();
    const bool metered = !hurried && level_ == kStrongLevel && time_.matchLimit > 0;
    if (metered) moveCost_.StartTurn(time_.timeLeft, static_cast<int>(moves_.size()));
    strongBudgetMs_ = 0;
    const TimeSettings time = time_;
    if (hurried) time_ = {kEndingTurnMs, 0, 0};
    CellIndex cell = ChooseMove();
    time_ = time;
    if (interrupts_ != nullptr && interrupts_->EndThink()) {
        ended_ = true;
        return;
    }
    EngineState& engine = *position_;
    if (!IsBoardCell(cell) || !engine.IsCellEmpty(cell)) cell = FallbackMove(engine);
    if (time_.matchLimit > 0) {
        const std::int64_t spent = clock_() - start;
        time_.timeLeft -= spent;
        if (metered) moveCost_.EndTurn(std::min(spent, strongBudgetMs_));
    }
    engine.MakeMove(cell);
    moves_.push_back(cell);
    Answer(PointText(cell));
}

CellIndex GomocupSession::ChooseMove() {
    if (level_ == kStrongLevel && strength_ < kFullStrength) return ThinkWeakened();
    return level_ == kStrongLevel ? ThinkStrong() : ThinkAtLevel();
}

StrongPlayer& GomocupSession::Strong() {
    // Under Renju it answers from the opening book, as the classic levels do.
    if (!strong_) strong_ = std::make_unique<StrongPlayer>(hashMiB_, LoadedBook());
    return *strong_;
}

strong::Limits GomocupSession::StrongLimits() const {
    const EngineClock clock = StrongEngineClock(time_);
    strong::Limits limits;
    limits.turnTimeMs = clock.turnMs;
    limits.matchTimeLeftMs = clock.matchLeftMs;
    limits.depth = static_cast<int>(maxDepth_);
    limits.nodes = maxNodes_;
    limits.threads = threads_;
    limits.moveCostMs = moveCost_.PerMoveMs();
    return limits;
}

CellIndex GomocupSession::ThinkStrong() {
    StrongPlayer& player = Strong();
    const PlayerPosition game{moves_, rule_};
    strong::Engine& engine = player.Engine();
    engine.SetRule(game.rule);
    if (!engine.SetMoves(game.moves)) return 0;
    const strong::Position& position = engine.GetPosition();
    const Colour us = position.SideToMove();
    const Colour them = us == Colour::Black ? Colour::White : Colour::Black;
    CellIndex five[1];
    if (strong::FivePoints(position, us, five, 1) > 0) return five[0];
    if (strong::FivePoints(position, them, five, 1) == 1) return five[0];

    const strong::Limits limits = StrongLimits();
    strongBudgetMs_ = strong::TimeBudgetMs(limits, position.StoneCount());
    return player.Think(game, limits, interrupts_ != nullptr ? &interrupts_->Stop() : nullptr,
                        [this](const PlayerReport& r) { Answer(StrongReportLine(r)); });
}

CellIndex GomocupSession::ThinkAtLevel() {
    classic_->SetLevel(level_);
    PlayerLimits limits;
    // Zero would be no limit: a deadline already past stops at the first look.
    limits.turnTimeMs = std::max<std::int64_t>(1, TurnDeadline(time_));
    return classic_->Think({moves_, rule_}, limits,
                           interrupts_ != nullptr ? &interrupts_->Stop() : nullptr,
                           [this](const PlayerReport& r) {
                               if (r.kind == PlayerReport::kIteration) {
                                   Answer(ClassicReportLine(r));
                               }
                           });
}

// ---------------------------------------------------------------------------
// Queries about a position: the best moves, balancing moves and Swap2

namespace {

// INFO strength below full: the think takes this share of the turn at
// strength 0 (more at each step up), ranks this many moves, and may play any
// of them that scores within this much per step below full of the best.
inline constexpr std::int64_t kWeakestTurnPercent = 20;
inline constexpr int kWeakenedChoices = 4;
inline constexpr int kMarginPerStrengthStep = 4;

// The clock of a query's turn, stopped by the session's interrupts.
QueryClock SessionClock(const MillisecondClock& now, const ThinkInterrupts* interrupts,
                        const strong::Limits& limits, int stones) {
    return TurnClock(now, interrupts != nullptr ? &interrupts->Stop() : nullptr, limits, stones);
}

std::string PointsText(const std::vector<CellIndex>& cells) {
    std::string text;
    for (const CellIndex c : cells) text += (text.empty() ? "" : " ") + PointText(c);
    return text;
}

}  // namespace

void GomocupSession::AnswerQuery(const std::function<std::string()>& think) {
    const bool hurried = interrupts_ != nullptr && interrupts_->BeginThink();
    const TimeSettings time = time_;
    if (hurried) time_ = {kEndingTurnMs, 0, 0};
    const std::string answer = think();
    time_ = time;
    if (interrupts_ != nullptr && interrupts_->EndThink()) {
        ended_ = true;
        return;
    }
    Answer(answer);
}

void GomocupSession::BestMoves(std::string_view args) {
    if (!started_) return Error("no game: START comes first");
    std::int64_t n = 0;
    if (!ParseNumber(args, &n) || n < 1 || n > kMostBestMoves) {
        return Error("YXNBEST needs a number of moves from 1 to " + std::to_string(kMostBestMoves));
    }
    if (moves_.size() >= static_cast<std::size_t>(kBoardCells)) return Error("the board is full");
    AnswerQuery([this, n] {
        const std::vector<strong::ThinkResult> ranked = RankMoves(static_cast<int>(n));
        if (ranked.empty()) return PointText(FallbackMove(*position_));
        return PointText(ranked.front().move);
    });
}

std::vector<strong::ThinkResult> GomocupSession::RankMoves(int n) {
    strong::Engine& engine = Strong().Engine();
    engine.SetRule(rule_);
    const strong::Limits limits = StrongLimits();
    const QueryClock clock =
        SessionClock(clock_, interrupts_, limits, static_cast<int>(moves_.size()));
    strongBudgetMs_ = clock.budgetMs;
    // Depth by depth, each rank is the best move of a think that leaves out
    // the moves ranked above it; a depth cut short leaves the last one whole.
    std::vector<strong::ThinkResult> ranked;
    for (int depth = 1; depth <= QueryDepthCap(limits); ++depth) {
        std::vector<strong::ThinkResult> round;
        strong::Limits think = limits;
        bool complete = true;
        while (round.size() < static_cast<std::size_t>(n)) {
            const bool first = ranked.empty() && round.empty();
            if ((!first && clock.Stopped()) || !engine.SetMoves(moves_)) {
                complete = false;
                break;
            }
            think = clock.For(think, depth, static_cast<std::size_t>(n) - round.size());
            const strong::ThinkResult r = engine.Think(think, clock.stop);
            if (r.move == 0) break;
            if (!Finished(r, depth)) {
                complete = false;
                if (ranked.empty()) round.push_back(r);
                break;
            }
            round.push_back(r);
            think.excludedMoves.push_back(r.move);
        }
        // A think that leaves out more moves may still score higher than
        // one before it at a shallow depth: the ranks go by score.
        std::stable_sort(round.begin(), round.end(), [](const auto& a, const auto& b) {
            return a.report.score > b.report.score;
        });
        if (!round.empty() && (complete || ranked.empty())) ranked = round;
        if (!complete) break;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            std::string line = StrongReportLine(ranked[i].report);
            line.insert(std::string_view("MESSAGE ").size(), "rank " + std::to_string(i + 1) + " ");
            Answer(line);
        }
        const bool proven = std::all_of(ranked.begin(), ranked.end(),
                                        [](const auto& r) { return r.report.mate != 0; });
        if (ranked.empty() || proven || clock.PastCutoff()) break;
    }
    return ranked;
}

CellIndex GomocupSession::ThinkWeakened() {
    // A shorter think: the turn limit scaled from kWeakestTurnPercent at
    // strength 0 up to the whole turn at full strength.
    const TimeSettings time = time_;
    const std::int64_t percent =
        kWeakestTurnPercent + (100 - kWeakestTurnPercent) * strength_ / kFullStrength;
    if (time_.turnLimit > 0)
        time_.turnLimit = std::max<std::int64_t>(1, time_.turnLimit * percent / 100);
    const std::vector<strong::ThinkResult> ranked = RankMoves(kWeakenedChoices);
    time_ = time;
    if (ranked.empty()) return 0;
    // A win found is always played; otherwise any ranked move that loses no
    // more than the margin to the best, and is not proven lost, may be.
    const strong::ThinkResult& best = ranked.front();
    if (best.report.mate > 0) return best.move;
    const int margin = (kFullStrength - strength_) * kMarginPerStrengthStep;
    std::vector<CellIndex> near;
    for (const strong::ThinkResult& r : ranked) {
        if (r.report.score >= best.report.score - margin && r.report.mate >= 0)
            near.push_back(r.move);
    }
    if (near.empty()) return best.move;
    return near[strong::SplitMix(weakRandom_) % near.size()];
}

void GomocupSession::Balance(std::string_view args, int moves) {
    const std::string name = moves == 1 ? "YXBALANCEONE" : "YXBALANCETWO";
    if (!started_) return Error("no game: START comes first");
    std::int64_t target = 0;
    if (!ParseNumber(args, &target)) return Error(name + " needs a score");
    if (moves_.size() + moves > static_cast<std::size_t>(kBoardCells)) {
        return Error("the board has no room for " + std::to_string(moves) + " more stones");
    }
    AnswerQuery([this, moves, name, target] {
        strong::Engine& engine = Strong().Engine();
        engine.SetRule(rule_);
        const strong::Limits limits = StrongLimits();
        const QueryClock clock =
            SessionClock(clock_, interrupts_, limits, static_cast<int>(moves_.size()));
        const int score =
            static_cast<int>(std::clamp<std::int64_t>(target, -strong::kMate, strong::kMate));
        std::vector<CellIndex> found;
        if (moves == 1) {
            const std::vector<Gap> one = BalancingMoves(engine, moves_, score, limits, clock);
            if (!one.empty()) found = {one.front().move};
        } else {
            found = BalancingPair(engine, moves_, score, limits, clock);
        }
        return found.empty() ? "ERROR " + name + " found no move to play" : PointsText(found);
    });
}

void GomocupSession::OpenSwap2Board() {
    OpenBoard(false);
    swap2Board_ = true;
}

void GomocupSession::Swap2Line(std::string_view line) {
    if (Upper(line) == "DONE") return Swap2Done();
    if (!boardError_.empty()) return;
    // A stone may carry its owner as BOARD's lines do; the order of the
    // stones gives their colours all the same.
    std::string_view point = line;
    int fields[kBoardLineFields];
    if (ParseFields(line, kBoardLineFields, fields)) {
        if (fields[2] != kOursField && fields[2] != kTheirsField) {
            boardError_ = "who must be 1 or 2 in '" + QuoteInput(line) + "'";
            return;
        }
        point = line.substr(0, line.rfind(','));
    }
    CellIndex cell = 0;
    if (!ParsePoint(point, &cell, &boardError_)) return;
    const auto same = [cell](const BoardEntry& e) { return e.cell == cell; };
    if (std::any_of(board_.begin(), board_.end(), same)) {
        boardError_ = PointText(cell) + " is given twice";
        return;
    }
    board_.push_back({cell, static_cast<int>(board_.size() % 2)});
}

void GomocupSession::Swap2Done() {
    readingBoard_ = false;
    swap2Board_ = false;
    if (!boardError_.empty()) return Error(boardError_);
    if (rule_ == Rule::kRenju) {
        return Error("SWAP2BOARD is played under the free-style and standard rules, not Renju");
    }
    std::vector<CellIndex> stones;
    for (const BoardEntry& e : board_) stones.push_back(e.cell);
    if (stones.size() != 0 && stones.size() != 3 && stones.size() != 5) {
        return Error("SWAP2BOARD takes 0, 3 or 5 stones, not " + std::to_string(stones.size()));
    }
    AnswerQuery([this, stones] {
        strong::Engine& engine = Strong().Engine();
        engine.SetRule(rule_);
        const strong::Limits limits = StrongLimits();
        const QueryClock clock =
            SessionClock(clock_, interrupts_, limits, static_cast<int>(stones.size()));
        const Swap2Choice choice = StrongSwap2(engine, stones, limits, clock);
        return choice.swap ? std::string("SWAP") : PointsText(choice.stones);
    });
}

}  // namespace quintara
