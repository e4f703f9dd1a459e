#include "client/message.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "client/points.h"

namespace quintara::client {
namespace {

// Splits `s` at white space.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        const std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A whole signed decimal integer ("+215", "-6").
std::optional<int> ReadInt(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// A count such as "669792", "521K" or "1.2M": a decimal with an optional
// thousand (K), million (M) or billion (G) suffix.
std::optional<std::int64_t> ReadCount(std::string_view s) {
    double scale = 1;
    if (!s.empty()) {
        switch (std::toupper(static_cast<unsigned char>(s.back()))) {
            case 'K':
                scale = 1e3;
                break;
            case 'M':
                scale = 1e6;
                break;
            case 'G':
                scale = 1e9;
                break;
            default:
                break;
        }
        if (scale != 1) s.remove_suffix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    constexpr double kLargest = 1e18;
    if (s.empty() || error != std::errc{} || end != s.data() + s.size() || value < 0 ||
        value * scale > kLargest) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::llround(value * scale));
}

// A time such as "465", "950ms" or "2s", in milliseconds.
std::optional<std::int64_t> ReadTime(std::string_view s) {
    constexpr std::int64_t kMillisPerSecond = 1000;
    if (s.ends_with("ms")) return ReadCount(s.substr(0, s.size() - 2));
    if (s.ends_with("s")) {
        const std::optional<std::int64_t> seconds = ReadCount(s.substr(0, s.size() - 1));
        if (seconds) return *seconds * kMillisPerSecond;
        return std::nullopt;
    }
    return ReadCount(s);
}

// A depth "9", or a depth with the farthest ply, "9/21" or "16-33".
void ReadDepth(std::string_view s, SearchInfo* info) {
    const std::size_t mark = s.find_first_of("/-");
    const std::optional<int> depth = ReadInt(s.substr(0, mark));
    if (!depth) return;
    info->depth = depth;
    if (mark != std::string_view::npos) info->selectiveDepth = ReadInt(s.substr(mark + 1));
}

// A point of a line in either form.
bool ReadLinePoint(std::string_view s, CellIndex* cell) {
    return ParsePoint(s, cell) == PointStatus::kPoint || ParseLetterPoint(s, cell);
}

// Reads the words of one field group ("depth 9/21 score 164 ... line 8,7").
void ReadFields(const std::vector<std::string_view>& words, SearchInfo* info) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string key = Lower(words[i]);
        const bool hasValue = i + 1 < words.size();
        if (key == "line" || key == "pv" || key == "bestline") {
            std::vector<CellIndex> line;
            CellIndex cell = 0;
            while (i + 1 < words.size() && ReadLinePoint(words[i + 1], &cell)) {
                line.push_back(cell);
                ++i;
            }
            if (!line.empty()) info->line = std::move(line);
        } else if (!hasValue) {
            break;
        } else if (key == "depth") {
            ReadDepth(words[++i], info);
        } else if (key == "score" || key == "eval" || key == "ev") {
            std::string_view value = words[++i];
            if (Lower(value) == "mate" && i + 1 < words.size()) {
                if (const std::optional<int> mate = ReadInt(words[i + 1])) {
                    info->mate = mate;
                    ++i;
                }
                continue;
            }
            // "+M19" or "-M12": a win or a loss that far ahead.
            const bool negative = value.starts_with('-');
            if (value.starts_with('+') || negative) value.remove_prefix(1);
            if (!value.empty() && (value.front() == 'M' || value.front() == 'm')) {
                if (const std::optional<int> mate = ReadInt(value.substr(1))) {
                    info->mate = negative ? -*mate : *mate;
                }
            } else if (const std::optional<int> score = ReadInt(words[i])) {
                info->score = score;
            }
        } else if (key == "nodes" || key == "node") {
            info->nodes = ReadCount(words[++i]);
        } else if (key == "speed" || key == "nps") {
            info->speed = ReadCount(words[++i]);
        } else if (key == "time") {
            info->timeMs = ReadTime(words[++i]);
        }
    }
}

}  // namespace

bool SearchInfo::Recognised() const {
    return depth || score || mate || nodes || speed || timeMs || !line.empty();
}

SearchInfo ParseMessage(std::string_view text) {
    SearchInfo info;
    info.text = std::string(text);
    // Groups between bars; a group of points alone is the line.
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        const std::vector<std::string_view> words = Words(text.substr(start, bar - start));
        std::vector<CellIndex> line;
        CellIndex cell = 0;
        for (const std::string_view w : words) {
            if (!ReadLinePoint(w, &cell)) break;
            line.push_back(cell);
        }
        if (!words.empty() && line.size() == words.size()) {
            info.line = std::move(line);
        } else {
            ReadFields(words, &info);
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return info;
}

void MergeInfo(SearchInfo* into, const SearchInfo& from) {
    if (from.depth) into->depth = from.depth;
    if (from.selectiveDepth) into->selectiveDepth = from.selectiveDepth;
    if (from.score) {
        into->score = from.score;
        into->mate.reset();
    }
    if (from.mate) {
        into->mate = from.mate;
        into->score.reset();
    }
    if (from.nodes) into->nodes = from.nodes;
    if (from.speed) into->speed = from.speed;
    if (from.timeMs) into->timeMs = from.timeMs;
    if (!from.line.empty()) into->line = from.line;
    into->text = from.text;
}

}  // namespace quintara::client
