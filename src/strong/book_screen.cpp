#include "strong/book_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "engine/point.h"

namespace quintara::strong {
namespace {

// White's 4th stones of the standard openings that a 10 s think on fourteen
// threads, Black to move, reads more than 400 points better for Black than
// after White's best-read answer in the book (docs/benchmarks.md).
constexpr const char* kScreened[] = {
    "H8 H9 J8 G10",  // D7: G10 1674, I10 236
    "H8 H9 J7 G10",  // D12: G10 1631, G8 464
    "H8 I9 J8 H6",   // I3: H6 638, I8 215
    "H8 I9 G7 I10",  // I11: I10 912, H9 180
    "H8 I9 G6 I10",  // I12: I10 1213, J7 374
    "H8 I9 G6 J8",   // I12: J8 980
    // And those that lost most of the games they were drawn in, over the
    // matches at 1 s against classic level 5, where another answer in the
    // book lost far fewer (docs/benchmarks.md): games lost of games played.
    "H8 H9 J8 G8",   // D7: G8 11 of 11, I10 1 of 6
    "H8 H9 I6 I10",  // D10: I10 9 of 15, I8 0 of 6
    "H8 I9 I6 I8",   // I8: I8 12 of 12, I10 3 of 7
    "H8 I9 G6 I8",   // I12: I8 6 of 10, J7 0 of 3, G9 3 of 7
    "H8 I9 H7 H9",   // I9: H9 2 of 2, J8 2 of 12
    "H8 I9 G6 J7",   // I12: J7 4 of 6, G9 0 of 5
};

// Positions, White to move, where the book's answers together lost about half
// their games or more against level 5 and the search's own 4th stone won all
// of its trial games: there the engine searches instead of playing from the
// book (docs/benchmarks.md). Games lost of games played at 1 s, over the
// fifteen matches of the defaults on record (the two entries above too).
constexpr const char* kSearched[] = {
    "H8 H9 H10",  // D1: I11 8 of 15; searched, 0 of 3
    "H8 I9 J6",   // I5: G9 5 of 13, G8 2 of 2; searched, 0 of 3
    "H8 I9 I6",   // I8: I8 7 of 7, I10 3 of 6, J8 2 of 2; searched, 0 of 3
};

using Code = std::array<std::uint8_t, kPositionCodeBytes>;

struct Board {
    CellByte cells[kCellCount];
    Board() {
        std::memset(cells, kOffBoard, sizeof cells);
        for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
            if (IsBoardCell(c)) cells[c] = kEmpty;
        }
    }
};

Code CanonicalOf(const CellByte* cells) {
    Code code{};
    CanonicalCode(cells, code.data());
    return code;
}

// The canonical codes of a list's games.
std::vector<Code> CodesOf(std::span<const char* const> games) {
    std::vector<Code> out;
    for (const char* game : games) {
        Board board;
        std::string_view rest = game;
        bool black = true;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::optional<Point> point = ParsePointName(rest.substr(0, space));
            if (point) board.cells[PointCell(*point)] = black ? kBlackStone : kWhiteStone;
            black = !black;
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        }
        out.push_back(CanonicalOf(board.cells));
    }
    return out;
}

bool Holds(const std::vector<Code>& codes, const Board& board) {
    const Code code = CanonicalOf(board.cells);
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The board's cells, with `answer` (when one is given) taken by the side to
// move as the stones tell it.
Board BoardOf(const CellByte* board, CellIndex answer) {
    int black = 0;
    int white = 0;
    Board out;
    for (CellIndex c = kFirstCell; c <= kLastCell; ++c) {
        if (!IsBoardCell(c)) continue;
        out.cells[c] = board[c];
        black += board[c] == kBlackStone;
        white += board[c] == kWhiteStone;
    }
    if (answer != 0) out.cells[answer] = black > white ? kWhiteStone : kBlackStone;
    return out;
}

}  // namespace

bool IsScreenedOut(const CellByte* board, CellIndex answer) {
    if (!IsBoardCell(answer) || board[answer] != kEmpty) return false;
    static const std::vector<Code> codes = CodesOf(kScreened);
    return Holds(codes, BoardOf(board, answer));
}

bool IsSearchedInstead(const CellByte* board) {
    static const std::vector<Code> codes = CodesOf(kSearched);
    return Holds(codes, BoardOf(board, 0));
}

std::span<const char* const> ScreenedGames() {
    return kScreened;
}

std::span<const char* const> SearchedGames() {
    return kSearched;
}

}  // namespace quintara::strong
