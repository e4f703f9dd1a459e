#include "engine/point.h"

namespace quintara {

std::string PointName(Point p) {
    std::string name(1, static_cast<char>(kFirstColumnLetter - 1 + p.column));
    name += std::to_string(p.rank);
    return name;
}

std::optional<Point> ParsePointName(std::string_view name) {
    constexpr int kDecimalBase = 10;
    if (name.size() < 2 || name.size() > 3) return std::nullopt;

    char letter = name[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    const int column = letter - kFirstColumnLetter + 1;

    const std::string_view digits = name.substr(1);
    if (digits.front() == '0') return std::nullopt;
    int rank = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        rank = rank * kDecimalBase + (c - '0');
    }
    const Point point{column, rank};
    if (!IsBoardPoint(point)) return std::nullopt;
    return point;
}

}  // namespace quintara
