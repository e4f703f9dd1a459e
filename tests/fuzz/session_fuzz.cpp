// Fuzzes the protocol front end with random sessions: the input is the text a
// manager sends, split into lines by the line reader (with a small bound, so
// that too-long lines come up) and handed to the session line by line, as
// pbrain-quintara does. Whatever arrives, every answer is one short line of a
// kind the protocol knows, a move answer is the session's last stone, and the
// session's game stays a game of distinct stones that the engine holds exactly.
// The harness pins the strong engine's caps on work (a small hash, one thread
// and a shallow depth) at the start and after every INFO line, the only lines
// that change them, so that no input makes a run slow. The time limits start
// short and then keep whatever the input sets, however large or small, so that
// the arithmetic of the clock is fuzzed too; the session's clock races ahead,
// so no limit makes a think long. (An INFO line inside a BOARD has already
// spoilt the board, so the caps that follow it there change nothing.)
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/position.h"
#include "fuzz_check.h"
#include "protocol/gomocup.h"
#include "protocol/line_reader.h"

namespace quintara {
namespace {

// Lines longer than this are dropped as too long.
constexpr std::size_t kFuzzLineBytes = 64;
// Each reading of the session's clock moves it on this far, so that every
// classic think stops at its first look at the clock and a run stays fast.
constexpr std::int64_t kClockStepMs = 1'000'000;
// Sent at the start and after every INFO line, whatever the line set.
constexpr const char* kPinnedCaps[] = {"INFO max_memory 2097152", "INFO thread_num 1",
                                       "INFO max_depth 2"};
// Sent at the start only: the input may change it.
constexpr const char* kFirstTurnLimit = "INFO timeout_turn 50";
// Longer than any answer: a FORBID line of every point, a MESSAGE of a long line.
constexpr std::size_t kLongestAnswer = 2048;
// The input arrives in pieces of 1 to this many bytes, set by its first byte.
constexpr std::size_t kLargestPiece = 64;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Whether the line's first word is INFO, in any case, as the session reads it.
bool IsInfoLine(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
        line.remove_prefix(1);
    }
    if (line.size() < 4 ||
        (line.size() > 4 && !std::isspace(static_cast<unsigned char>(line[4])))) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::toupper(static_cast<unsigned char>(line[i])) != "INFO"[i]) return false;
    }
    return true;
}

// The point "x,y" of `answer`, or 0 when it is no point on the board.
CellIndex AnsweredCell(std::string_view answer) {
    const std::size_t comma = answer.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == answer.size()) return 0;
    int xy[2] = {0, 0};
    const std::string_view parts[2] = {answer.substr(0, comma), answer.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
        if (parts[i].size() > 2) return 0;
        for (const char c : parts[i]) {
            if (c < '0' || c > '9') return 0;
            xy[i] = xy[i] * 10 + (c - '0');
        }
        if (xy[i] >= kBoardSize) return 0;
    }
    return kFirstCell + xy[1] * kRowStride + xy[0];
}

// The first word of `line` in upper case, as the session reads commands.
std::string CommandOf(std::string_view line) {
    std::string word;
    std::size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    for (; i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])); ++i) {
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
    }
    return word;
}

// An answer to a query, which plays nothing: SWAP, or one to three board
// points, distinct and, for YXNBEST and the balancing moves, empty in the game.
void CheckQueryAnswer(const std::string& answer, const GomocupSession& session, bool onGame) {
    if (answer == "SWAP" || StartsWith(answer, "ERROR ") || StartsWith(answer, "MESSAGE ")) return;
    std::vector<CellIndex> cells;
    std::size_t start = 0;
    while (start <= answer.size()) {
        const std::size_t space = std::min(answer.find(' ', start), answer.size());
        const CellIndex cell = AnsweredCell(std::string_view(answer).substr(start, space - start));
        Require(cell != 0, "a query answers board points");
        Require(std::count(cells.begin(), cells.end(), cell) == 0, "a query's points are distinct");
        Require(!onGame || session.ClassicPosition().IsCellEmpty(cell),
                "a query's point is empty in the game");
        cells.push_back(cell);
        start = space + 1;
    }
    Require(cells.size() <= 3, "a query answers three points at most");
}

void CheckAnswers(const std::vector<std::string>& answers, const GomocupSession& session,
                  const std::string& command, bool swap2Done) {
    const bool query =
        command == "YXNBEST" || command == "YXBALANCEONE" || command == "YXBALANCETWO";
    for (const std::string& answer : answers) {
        if (query || swap2Done) {
            CheckQueryAnswer(answer, session, query);
            continue;
        }
        Require(!answer.empty() && answer.size() <= kLongestAnswer, "an answer is a short line");
        Require(std::none_of(answer.begin(), answer.end(),
                             [](char c) { return c == '\n' || c == '\r' || c == '\0'; }),
                "an answer holds no line end");
        if (answer == "OK" || StartsWith(answer, "ERROR ") || StartsWith(answer, "UNKNOWN ") ||
            StartsWith(answer, "MESSAGE ") || StartsWith(answer, "FORBID ") ||
            StartsWith(answer, "name=")) {
            continue;
        }
        const CellIndex cell = AnsweredCell(answer);
        Require(cell != 0, "an answer is of a known kind");
        Require(!session.Moves().empty() && session.Moves().back() == cell,
                "a move answered is the game's last stone");
    }
}

// The session's stones are distinct board points, alternately Black and White
// from the first, and the engine holds exactly them.
void CheckGame(const GomocupSession& session) {
    const EngineState& engine = session.ClassicPosition();
    const std::vector<CellIndex>& moves = session.Moves();
    Require(moves.size() <= static_cast<std::size_t>(kBoardCells), "at most a full board");
    Require(engine.stoneCount == static_cast<int>(moves.size()),
            "the engine holds as many stones as the game");
    for (std::size_t i = 0; i < moves.size(); ++i) {
        Require(IsBoardCell(moves[i]), "a stone stands on the board");
        Require(engine.gameBoard[moves[i]] == (i % 2 == 0 ? kBlackStone : kWhiteStone),
                "the engine holds each stone in its colour");
    }
    int empty = 0;
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c)
        empty += IsBoardCell(c) && engine.IsCellEmpty(c);
    Require(empty == kBoardCells - static_cast<int>(moves.size()),
            "the engine holds no other stone");
}

}  // namespace
}  // namespace quintara

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quintara::Require(quintara::LoadEngineTables(), "the engine tables load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quintara;
    std::int64_t now = 0;
    std::vector<std::string> answers;
    GomocupSession session([&now] { return now += kClockStepMs; },
                           [&answers](std::string_view line) { answers.emplace_back(line); });
    session.SeedClassicLevels(1);
    for (const char* cap : kPinnedCaps) session.HandleLine(cap);
    session.HandleLine(kFirstTurnLimit);

    const std::size_t piece = size > 0 ? 1 + data[0] % kLargestPiece : 1;
    std::size_t position = 0;
    LineReader reader(
        [&](char* buffer, std::size_t room) {
            const std::size_t n = std::min({room, piece, size - position});
            std::copy_n(data + position, n, buffer);
            position += n;
            return n;
        },
        kFuzzLineBytes);

    bool swap2Open = false;
    for (;;) {
        const LineReader::Line line = reader.Next();
        if (line.status == LineReader::Status::kEnd) break;
        answers.clear();
        bool goOn = true;
        const std::string command = CommandOf(line.text);
        // A SWAP2BOARD's DONE answers its opening (inside another board the
        // SWAP2BOARD line is a bad stone line; then the DONE's move is taken
        // for a query's point, which is the weaker check).
        const bool swap2Done = swap2Open && command == "DONE";
        if (command == "SWAP2BOARD") swap2Open = true;
        if (command == "DONE") swap2Open = false;
        if (line.status == LineReader::Status::kTooLong) {
            session.HandleTooLongLine();
            Require(answers.size() <= 1, "a too-long line gets one answer at most");
        } else {
            Require(line.text.size() <= kFuzzLineBytes, "a line keeps to the bound");
            goOn = session.HandleLine(line.text);
        }
        CheckAnswers(answers, session, command, swap2Done);
        CheckGame(session);
        if (!goOn) break;
        if (IsInfoLine(line.text)) {
            for (const char* cap : kPinnedCaps) session.HandleLine(cap);
        }
    }
    return 0;
}
