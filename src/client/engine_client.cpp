#include "client/engine_client.h"

#include <algorithm>
#include <cctype>

#include "client/points.h"
#include "engine/quote.h"

namespace quintara::client {
namespace {

// How often a think looks at its stop flag while no line comes.
constexpr std::int64_t kStopPollMs = 10;
// BOARD: the owner of a stone, seen from the engine.
constexpr int kOwnStone = 1;
constexpr int kTheirStone = 2;
// The Swap2 opening: the stones on the board at each of the engine's choices.
constexpr std::size_t kSwap2First = 0;
constexpr std::size_t kSwap2Second = 3;
constexpr std::size_t kSwap2Third = 5;

// The first word of `line` in upper case, and the rest after one space.
std::string Command(std::string_view line, std::string_view* rest) {
    const std::size_t space = line.find(' ');
    std::string word(line.substr(0, space));
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    *rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    return word;
}

// Splits `s` at spaces and tabs.
std::vector<std::string_view> Fields(std::string_view s) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) fields.push_back(s.substr(start, i - start));
    }
    return fields;
}

std::string Quoted(std::string_view text) {
    return "'" + QuoteInput(text) + "'";
}

// Why `moves` is not a position, or empty: every move a board cell, none twice.
std::string PositionFault(const std::vector<CellIndex>& moves) {
    std::vector<bool> taken(kCellCount, false);
    for (const CellIndex c : moves) {
        if (!IsBoardCell(c)) return "a move of the position is not a board point";
        if (taken[c]) return "the position holds " + PointText(c) + " twice";
        taken[c] = true;
    }
    return {};
}

// Whether `line` is a key and a value on one line, which INFO can carry.
bool IsInfoLine(std::string_view line) {
    return line.find_first_of("\r\n") == std::string_view::npos && Fields(line).size() >= 2;
}

ClientError NotRunning() {
    return {ErrorKind::kNotRunning, "the engine is not running"};
}

// A result that is only `error`.
ThinkResult ErrorResult(ClientError error) {
    ThinkResult r;
    r.error = std::move(error);
    return r;
}

// The INFO rule value of `rule`.
int InfoRule(Rule rule) {
    constexpr int kInfoFreeStyle = 0;
    constexpr int kInfoStandard = 1;  // exactly five
    constexpr int kInfoRenju = 4;
    switch (rule) {
        case Rule::kFreeStyle:
            return kInfoFreeStyle;
        case Rule::kStandard:
            return kInfoStandard;
        case Rule::kRenju:
            break;
    }
    return kInfoRenju;
}

bool IsPrefix(const std::vector<CellIndex>& shorter, const std::vector<CellIndex>& longer) {
    return shorter.size() <= longer.size() &&
           std::equal(shorter.begin(), shorter.end(), longer.begin());
}

}  // namespace

EngineClient::EngineClient(EngineConfig config) : config_(std::move(config)) {}

EngineClient::~EngineClient() {
    End();
}

ClientError EngineClient::Start() {
    End();
    for (const std::string& info : config_.extraInfo) {
        if (!IsInfoLine(info)) {
            return {ErrorKind::kCannotStart,
                    "the INFO line " + Quoted(info) + " is not one key and a value"};
        }
    }
    std::string reason;
    if (!process_.Start(config_.command, &reason)) return {ErrorKind::kCannotStart, reason};
    if (ClientError e = Send("START " + std::to_string(kBoardSize))) return e;
    ThinkResult r = Await(Answer::kOk, "START", {}, config_.startTimeoutMs, nullptr, {});
    if (r.error) {
        if (r.error.kind == ErrorKind::kTimeout) r.error.kind = ErrorKind::kNoStart;
        return r.error;
    }
    std::vector<std::string> infos = {"timeout_turn " + std::to_string(config_.turnMs),
                                      "timeout_match " + std::to_string(config_.matchMs),
                                      "rule " + std::to_string(InfoRule(config_.rule))};
    if (config_.matchMs > 0) infos.push_back("time_left " + std::to_string(config_.matchMs));
    if (config_.threads > 0) infos.push_back("thread_num " + std::to_string(config_.threads));
    if (config_.memoryBytes > 0) {
        infos.push_back("max_memory " + std::to_string(config_.memoryBytes));
    }
    infos.insert(infos.end(), config_.extraInfo.begin(), config_.extraInfo.end());
    for (const std::string& info : infos) {
        if (ClientError e = Send("INFO " + info)) return e;
    }
    sentTurnMs_ = config_.turnMs;
    knownPosition_ = true;
    position_.clear();
    engineSide_ = 0;
    return {};
}

ClientError EngineClient::About(std::string* about) {
    if (!Running()) return NotRunning();
    if (ClientError e = Send("ABOUT")) return e;
    return Await(Answer::kAny, "ABOUT", {}, config_.startTimeoutMs, nullptr, {}, about).error;
}

ThinkResult EngineClient::Think(const std::vector<CellIndex>& moves, const ThinkLimits& limits,
                                const std::atomic<bool>* stop, const ProgressCallback& progress) {
    if (!Running()) return ErrorResult(NotRunning());
    if (std::string fault = PositionFault(moves); !fault.empty()) {
        return ErrorResult({ErrorKind::kBadRequest, std::move(fault)});
    }
    ThinkResult r;
    if ((r.error = SendLimits(limits))) return r;
    const int side = static_cast<int>(moves.size() % 2);
    if (knownPosition_ && moves.size() == position_.size() + 1 && IsPrefix(position_, moves) &&
        side == engineSide_) {
        r.error = Send("TURN " + PointText(moves.back()));
    } else if (knownPosition_ && moves.empty() && position_.empty()) {
        r.error = Send("BEGIN");
    } else {
        if (!(r.error = Send("BOARD"))) r.error = SendStones(moves);
    }
    if (r.error) return r;
    r = AwaitMove(moves, limits, stop, progress);
    if (!r.error) {
        position_ = moves;
        position_.push_back(r.move());
        knownPosition_ = true;
        engineSide_ = side;
    }
    return r;
}

ThinkResult EngineClient::ThinkBest(const std::vector<CellIndex>& moves, int count,
                                    const ThinkLimits& limits, const std::atomic<bool>* stop,
                                    const ProgressCallback& progress) {
    ThinkResult r;
    if ((r.error = SetPosition(moves))) return r;
    if ((r.error = SendLimits(limits))) return r;
    if ((r.error = Send("YXNBEST " + std::to_string(std::max(1, count))))) return r;
    r = AwaitMove(moves, limits, stop, progress);
    knownPosition_ = false;  // whether the engine keeps its move on its board is its own choice
    return r;
}

ThinkResult EngineClient::Swap2(const std::vector<CellIndex>& stones, const ThinkLimits& limits,
                                const std::atomic<bool>* stop, const ProgressCallback& progress) {
    if (!Running()) return ErrorResult(NotRunning());
    std::string fault = PositionFault(stones);
    if (fault.empty() && stones.size() != kSwap2First && stones.size() != kSwap2Second &&
        stones.size() != kSwap2Third) {
        fault =
            "the Swap2 opening has no choice after " + std::to_string(stones.size()) + " stones";
    }
    if (!fault.empty()) return ErrorResult({ErrorKind::kBadRequest, std::move(fault)});
    ThinkResult r;
    if ((r.error = SendLimits(limits))) return r;
    if ((r.error = Send("SWAP2BOARD"))) return r;
    // Each stone with its owner, as BOARD gives it: engines that read
    // SWAP2BOARD's lines as BOARD's refuse bare points.
    if ((r.error = SendStones(stones))) return r;
    knownPosition_ = false;
    r = Await(Answer::kSwap2, "the Swap2 choice", stones, TurnLimit(limits) + config_.toleranceMs,
              stop, progress);
    if (r.error) return r;
    const std::size_t placed = r.moves.size();
    const bool fits = stones.size() == kSwap2First    ? placed == 3
                      : stones.size() == kSwap2Second ? (r.swap || placed == 1 || placed == 2)
                                                      : (r.swap || placed == 1);
    if (!fits) {
        r.error = Fail(ErrorKind::kMalformed, "the engine answered " + std::to_string(placed) +
                                                  " stones to SWAP2BOARD after " +
                                                  std::to_string(stones.size()));
        r.moves.clear();
    }
    return r;
}

ClientError EngineClient::SetPosition(const std::vector<CellIndex>& moves) {
    if (!Running()) return NotRunning();
    if (std::string fault = PositionFault(moves); !fault.empty()) {
        return {ErrorKind::kBadRequest, std::move(fault)};
    }
    if (knownPosition_ && IsPrefix(moves, position_)) {
        while (position_.size() > moves.size()) {
            if (ClientError e = Send("TAKEBACK " + PointText(position_.back()))) return e;
            const ThinkResult r =
                Await(Answer::kOk, "TAKEBACK", position_, config_.startTimeoutMs, nullptr, {});
            if (r.error) return r.error;
            position_.pop_back();
        }
        return {};
    }
    // YXBOARD has no answer unless an ERROR, which the next command then meets.
    if (ClientError e = Send("YXBOARD")) return e;
    if (ClientError e = SendStones(moves)) return e;
    position_ = moves;
    knownPosition_ = true;
    engineSide_ = static_cast<int>(moves.size() % 2);
    return {};
}

ClientError EngineClient::SendInfo(std::string_view keyAndValue) {
    if (!Running()) return NotRunning();
    if (!IsInfoLine(keyAndValue)) {
        return {ErrorKind::kBadRequest,
                "the INFO line " + Quoted(keyAndValue) + " is not one key and a value"};
    }
    return Send("INFO " + std::string(keyAndValue));
}

void EngineClient::End() {
    if (process_.Running()) {
        if (config_.transcript) config_.transcript(true, "END");
        process_.WriteLine("END");
    }
    process_.Terminate(config_.graceMs);
    knownPosition_ = false;
}

ClientError EngineClient::Send(std::string_view line) {
    if (config_.transcript) config_.transcript(true, line);
    if (const std::vector<std::string_view> info = Fields(line);
        info.size() >= 2 && info[0] == "INFO") {
        std::string key(info[1]);
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::find(infoKeysSent_.begin(), infoKeysSent_.end(), key) == infoKeysSent_.end()) {
            infoKeysSent_.push_back(std::move(key));
        }
    }
    if (process_.WriteLine(line)) return {};
    // The write failed: the engine has closed its input, or does not read it.
    process_.WaitExit(SteadyMs() + config_.graceMs);
    const std::string how = process_.ExitText();
    return Fail(ErrorKind::kExited,
                how.empty() ? "the engine does not read its input" : "the engine " + how);
}

ClientError EngineClient::SendLimits(const ThinkLimits& limits) {
    if (limits.turnMs >= 0 && limits.turnMs != sentTurnMs_) {
        if (ClientError e = Send("INFO timeout_turn " + std::to_string(limits.turnMs))) return e;
        sentTurnMs_ = limits.turnMs;
    }
    if (limits.timeLeftMs >= 0) {
        return Send("INFO time_left " + std::to_string(limits.timeLeftMs));
    }
    return {};
}

ClientError EngineClient::SendStones(const std::vector<CellIndex>& stones) {
    const std::size_t side = stones.size() % 2;
    for (std::size_t i = 0; i < stones.size(); ++i) {
        std::string line = PointText(stones[i]);
        line += "," + std::to_string(i % 2 == side ? kOwnStone : kTheirStone);
        if (ClientError e = Send(line)) return e;
    }
    return Send("DONE");
}

ThinkResult EngineClient::AwaitMove(const std::vector<CellIndex>& moves, const ThinkLimits& limits,
                                    const std::atomic<bool>* stop,
                                    const ProgressCallback& progress) {
    return Await(Answer::kMove, "move", moves, TurnLimit(limits) + config_.toleranceMs, stop,
                 progress);
}

std::int64_t EngineClient::TurnLimit(const ThinkLimits& limits) const {
    std::int64_t turn = limits.turnMs >= 0 ? limits.turnMs : config_.turnMs;
    if (limits.timeLeftMs >= 0) turn = std::min(turn, limits.timeLeftMs);
    return turn;
}

bool EngineClient::RefusesInfo(std::string_view error) const {
    std::string lower(error);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::any_of(infoKeysSent_.begin(), infoKeysSent_.end(), [&](const std::string& key) {
        return lower.find(key) != std::string::npos;
    });
}

ThinkResult EngineClient::Await(Answer kind, std::string_view what,
                                const std::vector<CellIndex>& position, std::int64_t timeMs,
                                const std::atomic<bool>* stop, const ProgressCallback& progress,
                                std::string* line) {
    ThinkResult r;
    std::vector<bool> taken(kCellCount, false);
    for (const CellIndex c : position) taken[c] = true;
    std::int64_t deadline = SteadyMs() + timeMs;
    std::string text;
    for (;;) {
        if (stop != nullptr && !r.stopped && stop->load()) {
            r.stopped = true;
            if ((r.error = Send("YXSTOP"))) return r;
            deadline = std::min(deadline, SteadyMs() + config_.toleranceMs);
            timeMs = config_.toleranceMs;
        }
        const std::int64_t now = SteadyMs();
        if (now >= deadline) {
            r.error = Fail(ErrorKind::kTimeout, "no " + std::string(what) + " within " +
                                                    std::to_string(timeMs) + " ms" +
                                                    (r.stopped ? " of YXSTOP" : ""));
            return r;
        }
        const bool watchStop = stop != nullptr && !r.stopped;
        const ChildProcess::Read got =
            process_.ReadLine(watchStop ? std::min(deadline, now + kStopPollMs) : deadline, &text);
        if (got == ChildProcess::Read::kTimeout) continue;
        if (got == ChildProcess::Read::kEnd) {
            process_.WaitExit(SteadyMs() + config_.graceMs);
            const std::string how = process_.ExitText();
            r.error =
                Fail(ErrorKind::kExited, "the engine " + (how.empty() ? "closed its output" : how) +
                                             " before its " + std::string(what));
            return r;
        }
        if (got == ChildProcess::Read::kTooLong) {
            r.error = Fail(ErrorKind::kMalformed, "the engine wrote a line longer than " +
                                                      std::to_string(ChildProcess::kMaxLineBytes) +
                                                      " bytes");
            return r;
        }
        if (config_.transcript) config_.transcript(false, text);
        std::string_view rest;
        const std::string command = Command(text, &rest);
        if (command == "MESSAGE") {
            const SearchInfo info = ParseMessage(rest);
            MergeInfo(&r.info, info);
            if (progress) progress(info);
            continue;
        }
        if (command == "DEBUG") continue;
        if (command == "ERROR" && RefusesInfo(text)) {
            // Some engines refuse an INFO key they do not know, which asks
            // no answer, and go on as if it had not been sent.
            if (progress) {
                SearchInfo refusal;
                refusal.text = text;
                progress(refusal);
            }
            continue;
        }
        if (command == "ERROR" || command == "UNKNOWN") {
            r.error = Fail(command == "ERROR" ? ErrorKind::kEngineError : ErrorKind::kUnknown,
                           "the engine answered " + Quoted(text));
            return r;
        }
        switch (kind) {
            case Answer::kAny:
                if (line != nullptr) *line = text;
                return r;
            case Answer::kOk:
                if (text == "OK") return r;
                r.error = Fail(ErrorKind::kMalformed,
                               "the engine answered " + Quoted(text) + " to " + std::string(what));
                return r;
            case Answer::kSwap2:
                if (command == "SWAP" && rest.empty()) {
                    r.swap = true;
                    return r;
                }
                break;
            case Answer::kMove:
                break;
        }
        const std::vector<std::string_view> points = Fields(text);
        if (points.empty() || (kind == Answer::kMove && points.size() != 1)) {
            r.error = Fail(ErrorKind::kMalformed,
                           "the engine answered " + Quoted(text) + ", which is not a move");
            return r;
        }
        for (const std::string_view p : points) {
            CellIndex cell = kNoMove;
            const PointStatus status = ParsePoint(p, &cell);
            std::string fault;
            if (status == PointStatus::kMalformed) {
                fault = "the engine answered " + Quoted(text) + ", which is not a move";
            } else if (status == PointStatus::kOffBoard) {
                fault = "the engine played " + Quoted(p) + ", off the board";
            } else if (taken[cell]) {
                fault = "the engine played " + PointText(cell) + ", where a stone stands";
            }
            if (!fault.empty()) {
                r.moves.clear();
                r.error = Fail(status == PointStatus::kMalformed ? ErrorKind::kMalformed
                                                                 : ErrorKind::kIllegalMove,
                               std::move(fault));
                return r;
            }
            taken[cell] = true;
            r.moves.push_back(cell);
        }
        return r;
    }
}

ClientError EngineClient::Fail(ErrorKind kind, std::string cause) {
    End();
    return {kind, std::move(cause)};
}

}  // namespace quintara::client
