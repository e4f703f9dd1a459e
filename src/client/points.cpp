#include "client/points.h"

#include <charconv>
#include <optional>

#include "engine/point.h"

namespace quintara::client {
namespace {

bool OnBoard(int x, int y) {
    return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

// `s` without spaces and tabs at either end.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole unsigned decimal of at most a few digits.
bool ReadSmallNumber(std::string_view s, int* out) {
    constexpr std::size_t kMaxDigits = 6;
    if (s.empty() || s.size() > kMaxDigits) return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return error == std::errc{} && end == s.data() + s.size() && *out >= 0;
}

}  // namespace

std::string PointText(CellIndex cell) {
    return std::to_string(CellColumn(cell)) + "," + std::to_string(CellRow(cell));
}

PointStatus ParsePoint(std::string_view text, CellIndex* cell) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return PointStatus::kMalformed;
    int x = 0;
    int y = 0;
    if (!ReadSmallNumber(Trim(text.substr(0, comma)), &x) ||
        !ReadSmallNumber(Trim(text.substr(comma + 1)), &y)) {
        return PointStatus::kMalformed;
    }
    if (!OnBoard(x, y)) return PointStatus::kOffBoard;
    *cell = CellAt(x, y);
    return PointStatus::kPoint;
}

bool ParseLetterPoint(std::string_view text, CellIndex* cell) {
    // Written as our point names are, but with the rows counted from the top.
    const std::optional<Point> p = ParsePointName(text);
    if (!p) return false;
    *cell = CellAt(p->column - 1, p->rank - 1);
    return true;
}

}  // namespace quintara::client
