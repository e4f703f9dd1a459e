// gen-book BOOK_TXT OUTDIR: turns the book's text into the book buffer
// (OUTDIR/DICT6.bin) and its sorted index (OUTDIR/book_index.cpp), after checking
// every position: stones on the board and distinct, stone counts that fit the side
// to move, moves on empty cells, and each position written in its canonical
// orientation.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "book/book.h"
#include "engine/point.h"
#include "engine/types.h"

namespace quintara {
namespace {

constexpr int kExpectedPositions = 167;
constexpr std::uint8_t kPaddingByte = 0xCC;
constexpr int kLowByteMask = 0xFF;
constexpr int kBitsPerByte = 8;

using Code = std::array<std::uint8_t, kPositionCodeBytes>;
using Board = std::array<CellByte, kCellCount>;

struct Position {
    int line = 0;
    Board board{};
    Code code{};
    std::vector<int> moves;  // places k * 32 + j of the code frame
};

struct BookError {
    std::string message;
};

[[noreturn]] void Fail(int line, const std::string& message) {
    throw BookError{"book.txt:" + std::to_string(line) + ": " + message};
}

// The text without leading and trailing blanks.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A point such as H8 as place (15 - n) * 32 + j of the code frame.
int ParsePoint(const std::string& token, int line) {
    const std::optional<Point> point = ParsePointName(token);
    if (!point) Fail(line, "'" + token + "' is not a board point");
    return (kBoardSize - point->rank) * kBookMoveRowStride + point->column - 1;
}

// The board cell of a code-frame place; the book text is written in that frame.
CellIndex PlaceToCell(int place) {
    return MapBookMove(0, place);
}

// The points of one field; "none" gives no points.
std::vector<int> ParsePoints(const std::string& field, int line) {
    std::istringstream in(field);
    std::vector<int> points;
    std::string token;
    std::vector<std::string> tokens;
    while (in >> token) tokens.push_back(token);
    if (tokens.size() == 1 && tokens[0] == "none") return points;
    if (tokens.empty()) Fail(line, "empty field (write 'none' for a colour without stones)");
    for (const std::string& t : tokens) points.push_back(ParsePoint(t, line));
    return points;
}

// The point name of a code-frame place, for messages.
std::string PlaceName(int place) {
    const int k = place >> kBookMoveRowShift;
    const int j = place & kBookMoveColumnMask;
    return PointName({j + 1, kBoardSize - k});
}

// One line "BLACK / WHITE: MOVES", checked in full.
Position ParsePosition(const std::string& text, int line) {
    const auto slash = text.find('/');
    const auto colon = text.find(':');
    if (slash == std::string::npos || colon == std::string::npos || colon < slash) {
        Fail(line, "expected 'BLACK / WHITE: MOVES'");
    }
    const std::vector<int> black = ParsePoints(text.substr(0, slash), line);
    const std::vector<int> white = ParsePoints(text.substr(slash + 1, colon - slash - 1), line);
    Position p;
    p.line = line;
    p.moves = ParsePoints(text.substr(colon + 1), line);
    if (p.moves.empty()) Fail(line, "a position needs at least one move");

    p.board.fill(kOffBoard);
    for (int place = 0; place < kBoardSize * kBookMoveRowStride; ++place) {
        if ((place & kBookMoveColumnMask) < kBoardSize) p.board[PlaceToCell(place)] = kEmpty;
    }
    auto put = [&](const std::vector<int>& stones, CellByte stone) {
        for (int place : stones) {
            CellByte& cell = p.board[PlaceToCell(place)];
            if (cell != kEmpty) Fail(line, "stone " + PlaceName(place) + " given twice");
            cell = stone;
        }
    };
    put(black, kBlackStone);
    put(white, kWhiteStone);
    if (black.size() != white.size() && black.size() != white.size() + 1) {
        Fail(line, std::to_string(black.size()) + " black and " + std::to_string(white.size()) +
                       " white stones cannot arise in a game");
    }
    for (std::size_t i = 0; i < p.moves.size(); ++i) {
        const int place = p.moves[i];
        if (p.board[PlaceToCell(place)] != kEmpty) {
            Fail(line, "move " + PlaceName(place) + " is on an occupied point");
        }
        if (std::find(p.moves.begin(), p.moves.begin() + i, place) != p.moves.begin() + i) {
            Fail(line, "move " + PlaceName(place) + " listed twice");
        }
    }

    const BookSymmetry& identity = kBookSymmetries[0];
    CodeBoard(p.board.data(), identity.start, identity.step, identity.rowStep, p.code.data());
    Code canonical{};
    const int symmetry = CanonicalCode(p.board.data(), canonical.data());
    if (ComparePositionCodes(canonical.data(), p.code.data()) != 0) {
        Fail(line, "position is not in its canonical orientation (symmetry " +
                       std::to_string(symmetry) + " gives a larger code)");
    }
    return p;
}

std::vector<Position> ReadBook(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw BookError{"cannot read " + path};
    std::vector<Position> positions;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        text = Trim(text);
        if (text.empty() || text[0] == '#') continue;
        positions.push_back(ParsePosition(text, line));
        for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
            if (positions[i].code == positions.back().code) {
                Fail(line, "same position as line " + std::to_string(positions[i].line));
            }
        }
    }
    return positions;
}

struct Book {
    std::vector<std::uint8_t> buffer;
    std::vector<std::uint16_t> index;
};

// One record of weight 128 and score 0 for `move` of the position `code`.
void WriteRecord(std::uint8_t* record, const Code& code, int move, std::uint8_t padding) {
    std::memcpy(record, code.data(), kPositionCodeBytes);
    record[kBookWeightOffset] = kBookRandomWeight;
    record[kBookMoveOffset] = static_cast<std::uint8_t>(move & kLowByteMask);
    record[kBookMoveOffset + 1] = static_cast<std::uint8_t>(move >> kBitsPerByte);
    record[kBookScoreOffset] = 0;
    record[kBookScoreOffset + 1] = 0;
    std::memset(record + kBookPaddingOffset, padding, kBookPaddingBytes);
}

// Records in the order of the text, the moves of each position in reverse so
// that the index (equal positions in descending record number) lists them as
// written; the empty board's record comes first with zero padding.
Book BuildBook(const std::vector<Position>& positions) {
    if (positions.size() != kExpectedPositions) {
        throw BookError{"expected " + std::to_string(kExpectedPositions) + " positions, found " +
                        std::to_string(positions.size())};
    }
    const Position& first = positions.front();
    if (std::any_of(first.code.begin(), first.code.end(), [](std::uint8_t b) { return b != 0; }) ||
        first.moves.size() != 1) {
        Fail(first.line, "the first position must be the empty board with a single move");
    }
    std::size_t records = 0;
    for (const Position& p : positions) records += p.moves.size();
    if (records != kBookRecords) {
        throw BookError{"expected " + std::to_string(kBookRecords) + " records, found " +
                        std::to_string(records)};
    }

    Book book;
    book.buffer.assign(kBookBufferSize, 0);
    std::vector<const Code*> codeOf(kBookRecords);
    int next = 0;
    for (const Position& p : positions) {
        const int n = static_cast<int>(p.moves.size());
        for (int i = 0; i < n; ++i) {
            const int r = next + n - 1 - i;
            WriteRecord(&book.buffer[kBookRecordSize * r], p.code, p.moves[i],
                        r == 0 ? 0 : kPaddingByte);
            codeOf[r] = &p.code;
        }
        next += n;
    }
    for (int r = 0; r < kBookRecords; ++r) book.index.push_back(static_cast<std::uint16_t>(r));
    std::sort(book.index.begin(), book.index.end(), [&](std::uint16_t a, std::uint16_t b) {
        const int order = ComparePositionCodes(codeOf[a]->data(), codeOf[b]->data());
        return order != 0 ? order < 0 : a > b;
    });
    return book;
}

// OUTDIR/DICT6.bin and OUTDIR/book_index.cpp.
void WriteFiles(const Book& book, const std::string& outDir) {
    const std::string binPath = outDir + "/DICT6.bin";
    std::ofstream bin(binPath, std::ios::binary);
    bin.write(reinterpret_cast<const char*>(book.buffer.data()),
              static_cast<std::streamsize>(book.buffer.size()));
    if (!bin) throw BookError{"cannot write " + binPath};

    std::ostringstream src;
    src << "// Generated by gen-book from tools/bookgen/book.txt; do not edit.\n"
           "#include \"book/book_index.h\"\n\n"
           "namespace quintara {\n\n"
           "const std::uint16_t kBookIndex[kBookRecords] = {";
    for (std::size_t i = 0; i < book.index.size(); ++i) {
        src << (i % 12 == 0 ? "\n    " : " ") << book.index[i] << ',';
    }
    src << "\n};\n\n}  // namespace quintara\n";
    const std::string cppPath = outDir + "/book_index.cpp";
    std::ofstream cpp(cppPath);
    cpp << src.str();
    if (!cpp) throw BookError{"cannot write " + cppPath};
}

}  // namespace
}  // namespace quintara

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen-book BOOK_TXT OUTDIR\n";
        return 2;
    }
    try {
        quintara::BuildBookCodeTable();
        const auto positions = quintara::ReadBook(argv[1]);
        const auto book = quintara::BuildBook(positions);
        quintara::WriteFiles(book, argv[2]);
    } catch (const quintara::BookError& e) {
        std::cerr << "gen-book: " << e.message << '\n';
        return 1;
    }
    return 0;
}
