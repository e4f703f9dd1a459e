// The formats by name, the error message, and the line formats: .tqr, PSQ and
// position strings. SGF and RenLib have files of their own.
#include "records/record_formats.h"

#include <algorithm>
#include <vector>

#include "game/coords.h"
#include "records/format_common.h"
#include "records/record_file.h"

namespace quintara {
namespace {

constexpr int kDecimalBase = 10;
// Enough of a refused token to recognise it by.
constexpr std::size_t kShownTokenLength = 24;

constexpr char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Shown(std::string_view token) {
    return std::string(token.substr(0, kShownTokenLength));
}

// A tree of one line, built a move at a time.
struct LineBuild {
    GameTree tree;
    TreeNode last = kRootNode;

    // False when `m` stands already on the line.
    bool Add(MoveCode m) {
        const TreeNode node = tree.AddMove(last, m);
        if (node == kNoNode) return false;
        last = node;
        return true;
    }
};

// ---- PSQ ----

constexpr std::string_view kPsqHeaderStart = "Piskvorky ";
constexpr std::string_view kPsqHeader = "Piskvorky 15x15, 11:11, 0";

// The lines of `text`, each with its offset, without the line break or a
// carriage return before it.
struct Line {
    std::string_view text;
    std::size_t offset;
};

std::vector<Line> LinesOf(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back({line, start});
        start = end + 1;
    }
    return lines;
}

// Reads a decimal number of at most four digits at `at`; false when there is none.
bool ReadSmallNumber(std::string_view text, std::size_t& at, int& value) {
    constexpr std::size_t kMaxDigits = 4;
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && IsDigit(text[at]) && at - start < kMaxDigits) {
        value = value * kDecimalBase + (text[at] - '0');
        ++at;
    }
    return at > start && (at >= text.size() || !IsDigit(text[at]));
}

// True for a line that holds a whole number and nothing else, such as "-1".
bool IsNumberLine(std::string_view line) {
    if (line.starts_with('-')) line.remove_prefix(1);
    return !line.empty() && std::all_of(line.begin(), line.end(), IsDigit);
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

}  // namespace

std::optional<RecordFormat> FormatOfPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = ToLowerAscii(c);
    if (extension == "tqr") return RecordFormat::kTqr;
    if (extension == "sgf") return RecordFormat::kSgf;
    if (extension == "psq") return RecordFormat::kPsq;
    if (extension == "lib") return RecordFormat::kRenLib;
    if (extension == "txt") return RecordFormat::kPosition;
    return std::nullopt;
}

std::string ReadError::Message(std::string_view text) const {
    const std::size_t at = std::min(offset, text.size());
    if (binary) return source + ": byte " + std::to_string(at) + ": " + what;
    const std::string_view before = text.substr(0, at);
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
    return source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

TreeRead ReadTqr(std::string_view text, const std::string& source) {
    LineBuild line;
    RecordTokenReader reader(text);
    while (const std::optional<std::string_view> token = reader.Next()) {
        const MoveCode m = ParseRecordToken(*token);
        const std::size_t at = static_cast<std::size_t>(token->data() - text.data());
        if (m == kNoPoint) return Refused(source, at, "\"" + Shown(*token) + "\" is no point");
        // A repeated point is skipped and moves past a full board are only
        // checked, as the load command does.
        line.Add(m);
    }
    if (line.last == kRootNode) return Refused(source, text.size(), "the record holds no moves");
    return Accepted(std::move(line.tree));
}

std::string WriteTqr(const GameTree& tree) {
    return FormatRecord(tree.CurrentLine());
}

TreeRead ReadPosition(std::string_view text, const std::string& source) {
    LineBuild line;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            ++at;
            continue;
        }
        const std::size_t start = at;
        const int column = ToLowerAscii(c) - 'a' + 1;
        if (column < 1 || column > kBoardSize) {
            return Refused(source, start, "expected a column letter a..o");
        }
        ++at;
        if (at >= text.size() || text[at] < '1' || text[at] > '9') {
            return Refused(source, at, "expected a rank 1..15 after the column letter");
        }
        int rank = text[at++] - '0';
        if (at < text.size() && IsDigit(text[at]) &&
            rank * kDecimalBase + (text[at] - '0') <= kLastRank) {
            rank = rank * kDecimalBase + (text[at++] - '0');
        }
        if (at < text.size() && IsDigit(text[at])) {
            return Refused(source, start, "the rank is above 15");
        }
        if (!line.Add(MoveAt(column, rank))) {
            return Refused(source, start, MoveName(MoveAt(column, rank)) + " is played twice");
        }
    }
    if (line.last == kRootNode) return Refused(source, text.size(), "no moves");
    return Accepted(std::move(line.tree));
}

std::string WritePosition(const GameTree& tree, PositionStyle style) {
    const GameRecord record = tree.CurrentLine();
    std::string text;
    for (int i = 0; i < record.moveCount; ++i) {
        std::string name = MoveName(record.moves[i]);
        if (style == PositionStyle::kCompact) {
            name[0] = ToLowerAscii(name[0]);
        } else if (i > 0) {
            text += ' ';
        }
        text += name;
    }
    return text;
}

TreeRead ReadPsq(std::string_view text, const std::string& source) {
    const std::vector<Line> lines = LinesOf(text);
    if (lines.empty() || !lines[0].text.starts_with(kPsqHeaderStart)) {
        return Refused(source, 0, "expected the header \"Piskvorky WIDTHxHEIGHT, ...\"");
    }
    const std::string_view header = lines[0].text;
    std::size_t at = kPsqHeaderStart.size();
    int width = 0;
    int height = 0;
    if (!ReadSmallNumber(header, at, width) || at >= header.size() || header[at] != 'x' ||
        !ReadSmallNumber(header, ++at, height)) {
        return Refused(source, kPsqHeaderStart.size(), "expected the board size WIDTHxHEIGHT");
    }
    if (width != kBoardSize || height != kBoardSize) {
        return Refused(source, kPsqHeaderStart.size(),
                       "the board is " + std::to_string(width) + " x " + std::to_string(height) +
                           ", not 15 x 15");
    }

    LineBuild moves;
    std::size_t next = 1;
    for (; next < lines.size(); ++next) {
        const std::string_view line = lines[next].text;
        if (line.empty() || !IsDigit(line[0])) break;
        std::size_t i = 0;
        int x = 0;
        int y = 0;
        if (!ReadSmallNumber(line, i, x) || i >= line.size() || line[i] != ',' ||
            !ReadSmallNumber(line, ++i, y)) {
            return Refused(source, lines[next].offset, "expected a move \"x,y,time\"");
        }
        if (x < 1 || x > kBoardSize || y < 1 || y > kBoardSize) {
            return Refused(source, lines[next].offset, "the move is off the 15 x 15 board");
        }
        const MoveCode m = GridToMove(x - 1, y - 1);
        if (!moves.Add(m)) {
            return Refused(source, lines[next].offset, MoveName(m) + " is played twice");
        }
    }
    // The names of the players follow the moves; a line with a number alone
    // ends them.
    GameDetails& details = moves.tree.details();
    std::string* names[] = {&details.black, &details.white};
    for (std::string* name : names) {
        if (next >= lines.size() || IsNumberLine(lines[next].text)) break;
        *name = std::string(lines[next++].text);
    }
    if (moves.last == kRootNode) return Refused(source, text.size(), "the record holds no moves");
    return Accepted(std::move(moves.tree));
}

std::string WritePsq(const GameTree& tree) {
    const GameRecord record = tree.CurrentLine();
    std::string text = std::string(kPsqHeader) + "\n";
    for (int i = 0; i < record.recordLength; ++i) {
        const MoveCode m = record.moves[i];
        text += std::to_string(MoveColumn(m)) + "," + std::to_string(kLastRank + 1 - MoveRank(m)) +
                ",0\n";
    }
    const GameDetails& details = tree.details();
    if (!details.black.empty() || !details.white.empty()) {
        text += OneLine(details.black) + "\n" + OneLine(details.white) + "\n";
    }
    return text;
}

TreeRead ReadRecord(RecordFormat format, std::string_view text, const std::string& source) {
    switch (format) {
        case RecordFormat::kTqr:
            return ReadTqr(text, source);
        case RecordFormat::kSgf:
            return ReadSgf(text, source);
        case RecordFormat::kPsq:
            return ReadPsq(text, source);
        case RecordFormat::kRenLib:
            return ReadRenLib(text, source);
        case RecordFormat::kPosition:
            return ReadPosition(text, source);
    }
    return Refused(source, 0, "unknown format");
}

std::optional<std::string> WriteRecord(RecordFormat format, const GameTree& tree) {
    switch (format) {
        case RecordFormat::kTqr:
            return WriteTqr(tree);
        case RecordFormat::kSgf:
            return WriteSgf(tree);
        case RecordFormat::kPsq:
            return WritePsq(tree);
        case RecordFormat::kRenLib:
            return std::nullopt;
        case RecordFormat::kPosition:
            return WritePosition(tree);
    }
    return std::nullopt;
}

}  // namespace quintara
