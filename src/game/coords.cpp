#include "game/coords.h"

namespace quintara {

CellIndex MoveToCell(MoveCode m) {
    return CellAt(MoveColumn(m) - 1, kLastRank - MoveRank(m));
}

MoveCode CellToMove(CellIndex k) {
    return GridToMove(CellColumn(k), CellRow(k));
}

MoveCode GridToMove(int col0, int row0) {
    return MoveAt(col0 + 1, kLastRank - row0);
}

std::string MoveName(MoveCode m) {
    std::string name(1, static_cast<char>(kFirstColumnLetter - 1 + MoveColumn(m)));
    name += std::to_string(MoveRank(m));
    return name;
}

MoveCode ParseMoveName(std::string_view token) {
    constexpr int kDecimalBase = 10;
    if (token.size() < 2 || token.size() > 3) return kNoPoint;

    char letter = token[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    const int column = letter - kFirstColumnLetter + 1;
    if (column < 1 || column > kBoardSize) return kNoPoint;

    const std::string_view digits = token.substr(1);
    if (digits.front() == '0') return kNoPoint;
    int rank = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return kNoPoint;
        rank = rank * kDecimalBase + (c - '0');
    }
    if (rank < kFirstRank || rank > kLastRank) return kNoPoint;
    return MoveAt(column, rank);
}

}  // namespace quintara
