#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "book/book.h"
#include "book_fixtures.h"
#include "engine/random.h"

namespace quintara {
namespace {

using bookfix::Board;
using bookfix::BoardOf;
using bookfix::Cell;
using bookfix::Code;
using bookfix::CodeUnder;
using bookfix::DigitAt;
using bookfix::Place;

class BookCodingTest : public ::testing::Test {
  protected:
    void SetUp() override { BuildBookCodeTable(); }
};

TEST_F(BookCodingTest, CodeTableNumbersIndexesWithoutOffBoardGroups) {
    // The table's numbering is the base-3 number of the five digits
    // (2-bit value 0 -> 0, 2 (White) -> 1, 3 (Black) -> 2).
    int valid = 0;
    for (unsigned i = 0; i < kBookCodeTableSize; ++i) {
        int base3 = 0;
        bool offBoard = false;
        for (int cell = 4; cell >= 0; --cell) {
            const unsigned v = (i >> (2 * cell)) & 3;
            offBoard |= v == kCodeOffBoard;
            base3 = base3 * 3 + (v == 0 ? 0 : static_cast<int>(v) - 1);
        }
        if (offBoard) {
            EXPECT_EQ(BookCodeTable[i], 0) << "index " << i;
        } else {
            EXPECT_EQ(BookCodeTable[i], base3) << "index " << i;
            ++valid;
        }
    }
    EXPECT_EQ(valid, kFiveCellCodes);
    EXPECT_EQ(BookCodeTable[kBookCodeTableSize - 1], kFiveCellCodes - 1);
    EXPECT_EQ(BookCodeTable[0b10], 1);  // the first index after the skipped 0b01
}

TEST_F(BookCodingTest, CodeBoardReadsRowsInGroupsOfFive) {
    EXPECT_EQ(CodeUnder(BoardOf(""), 0), Code{});

    // Top row: black A15, white E15, black F15; bottom row all black.
    Board b = BoardOf("A15 F15 / E15");
    for (char c = 'A'; c <= 'O'; ++c) b[Cell(std::string(1, c) + "1")] = kBlackStone;
    const Code code = CodeUnder(b, 0);
    EXPECT_EQ(code[0], 2 * 81 + 1);  // B . . . W
    EXPECT_EQ(code[1], 2 * 81);      // B . . . .
    EXPECT_EQ(code[2], 0);
    for (int i = 42; i < kPositionCodeBytes; ++i) EXPECT_EQ(code[i], kFiveCellCodes - 1);
}

// Board (row, column) of code place (k, j) under each symmetry, written out
// independently of the start/step form.
struct SymmetryCase {
    int number;
    int (*row)(int k, int j);
    int (*column)(int k, int j);
};

const SymmetryCase kSymmetryCases[] = {
    {0, [](int k, int) { return k; }, [](int, int j) { return j; }},
    {1, [](int, int j) { return j; }, [](int k, int) { return 14 - k; }},
    {2, [](int k, int) { return 14 - k; }, [](int, int j) { return 14 - j; }},
    {3, [](int, int j) { return 14 - j; }, [](int k, int) { return k; }},
    {4, [](int k, int) { return k; }, [](int, int j) { return 14 - j; }},
    {5, [](int, int j) { return 14 - j; }, [](int k, int) { return 14 - k; }},
    {6, [](int k, int) { return 14 - k; }, [](int, int j) { return j; }},
    {7, [](int, int j) { return j; }, [](int k, int) { return k; }},
};

TEST_F(BookCodingTest, EachSymmetryPlacesALoneStoneAsItsTableSays) {
    // D14 is board row 1, column 3: no symmetry maps it onto itself.
    const Board board = BoardOf("D14 /");
    for (const SymmetryCase& s : kSymmetryCases) {
        const Code code = CodeUnder(board, s.number);
        int found = 0;
        for (int k = 0; k < kBoardSize; ++k) {
            for (int j = 0; j < kBoardSize; ++j) {
                if (DigitAt(code, k, j) == 0) continue;
                ++found;
                EXPECT_EQ(s.row(k, j), 1) << "symmetry " << s.number;
                EXPECT_EQ(s.column(k, j), 3) << "symmetry " << s.number;
                EXPECT_EQ(MapBookMove(s.number, k * kBookMoveRowStride + j), Cell("D14"));
            }
        }
        EXPECT_EQ(found, 1) << "symmetry " << s.number;
    }
}

TEST_F(BookCodingTest, MapBookMoveIsTheInverseOfCoding) {
    // Every place maps to a distinct board cell, and a stone put on that cell
    // codes back to the same place.
    for (const SymmetryCase& s : kSymmetryCases) {
        std::set<CellIndex> cells;
        for (int k = 0; k < kBoardSize; ++k) {
            for (int j = 0; j < kBoardSize; ++j) {
                const CellIndex c = MapBookMove(s.number, k * kBookMoveRowStride + j);
                ASSERT_TRUE(IsBoardCell(c));
                cells.insert(c);
                EXPECT_EQ(c, kFirstCell + s.row(k, j) * kRowStride + s.column(k, j));
                Board b = BoardOf("");
                b[c] = kWhiteStone;
                EXPECT_EQ(DigitAt(CodeUnder(b, s.number), k, j), 1);
            }
        }
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(kBoardCells));
    }
}

TEST_F(BookCodingTest, ComparisonWeighsTheLastByteMost) {
    Code low{}, high{};
    low[0] = 200;
    high[kPositionCodeBytes - 1] = 1;
    EXPECT_EQ(ComparePositionCodes(high.data(), low.data()), 1);
    EXPECT_EQ(ComparePositionCodes(low.data(), high.data()), -1);
    EXPECT_EQ(ComparePositionCodes(low.data(), low.data()), 0);
    low[kPositionCodeBytes - 1] = 1;
    EXPECT_EQ(ComparePositionCodes(low.data(), high.data()), 1);  // byte 0 now decides
}

struct CanonicalCase {
    const char* name;
    const char* position;
    int symmetry;
    const char* canonical;  // the position under symmetry 0 of the canonical frame
};

const CanonicalCase kCanonicalCases[] = {
    {"empty board", "", 0, ""},
    {"lone centre stone is its own image", "H8 /", 0, "H8 /"},
    {"diagonal neighbour turns half round", "H8 / I9", 2, "H8 / G7"},
    {"straight neighbour turns half round", "H8 / H9", 2, "H8 / H7"},
    // A quarter turn and a mirror both take A1 to O1, the largest image.
    {"corner stone ties, the lower symmetry wins", "A1 /", 1, "O1 /"},
};

TEST_F(BookCodingTest, CanonicalCodeKeepsTheLargestImageAndTheLowestTie) {
    for (const CanonicalCase& c : kCanonicalCases) {
        SCOPED_TRACE(c.name);
        Code code{};
        const Board board = BoardOf(c.position);
        EXPECT_EQ(CanonicalCode(board.data(), code.data()), c.symmetry);
        EXPECT_EQ(code, CodeUnder(board, c.symmetry));
        EXPECT_EQ(code, CodeUnder(BoardOf(c.canonical), 0));
        for (int s = 0; s < kSymmetryCount; ++s) {
            EXPECT_LE(ComparePositionCodes(CodeUnder(board, s).data(), code.data()), 0);
        }
    }
    // H8 / I9: the diagonal mirror gives the same code and loses the tie.
    const Board b = BoardOf("H8 / I9");
    EXPECT_EQ(CodeUnder(b, 7), CodeUnder(b, 2));
}

// A hand-built book: records appended in any order, index sorted by the rule.
class SmallBook {
  public:
    void Add(const char* position, std::uint8_t weight, const char* move) {
        Code code{};
        CanonicalCode(BoardOf(position).data(), code.data());
        std::uint8_t record[kBookRecordSize] = {};
        std::memcpy(record, code.data(), kPositionCodeBytes);
        record[kBookWeightOffset] = weight;
        const int place = Place(move);
        record[kBookMoveOffset] = static_cast<std::uint8_t>(place & 0xFF);
        record[kBookMoveOffset + 1] = static_cast<std::uint8_t>(place >> 8);
        records_.insert(records_.end(), record, record + kBookRecordSize);
        index_.push_back(static_cast<std::uint16_t>(index_.size()));
        std::sort(index_.begin(), index_.end(), [&](std::uint16_t a, std::uint16_t b) {
            const int order = ComparePositionCodes(Record(a), Record(b));
            return order != 0 ? order < 0 : a > b;
        });
    }
    const std::uint8_t* Record(int r) const { return records_.data() + kBookRecordSize * r; }
    std::int32_t Lookup(const char* position, CellIndex* move) {
        return LookupBook(BoardOf(position).data(),
                          BookData{records_.data(), index_.data(), Count()}, random, move);
    }
    bool Find(const char* position, int* place) const {
        Code code{};
        CanonicalCode(BoardOf(position).data(), code.data());
        return FindInBook(code.data(), records_.data(), index_.data(), Count(), place);
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(index_.size()); }
    const std::vector<std::uint16_t>& Index() const { return index_; }

    Random random;  // what a random pick draws from

  private:
    std::vector<std::uint8_t> records_;
    std::vector<std::uint16_t> index_;
};

struct WeightCase {
    const char* name;
    std::vector<std::pair<std::uint8_t, const char*>> records;  // of position H8 / G7
    std::int32_t weight;
    const char* answer;  // in the canonical frame, nullptr when no move
};

const WeightCase kWeightCases[] = {
    {"random pick beats any other weight", {{200, "G9"}, {128, "F10"}}, 128, "F10"},
    {"highest weight wins", {{50, "G9"}, {90, "F10"}}, 90, "F10"},
    {"highest weight wins whatever the order", {{90, "G9"}, {50, "F10"}}, 90, "G9"},
    // Equal positions are listed in descending record number, so the later
    // record stands first in the index.
    {"first of equal weights in the index wins", {{90, "G9"}, {90, "F10"}}, 90, "F10"},
    {"nothing above zero", {{0, "G9"}, {0, "F10"}}, 0, nullptr},
};

TEST_F(BookCodingTest, LookupChoosesByWeightAndMapsTheMoveBack) {
    for (const WeightCase& c : kWeightCases) {
        SCOPED_TRACE(c.name);
        SmallBook book;
        book.Add("", 128, "H8");  // neighbours on both sides of the position
        book.Add("H8 /", 128, "H9");
        for (const auto& [weight, move] : c.records) book.Add("H8 / G7", weight, move);
        book.Add("H8 H7 / G7", 128, "I8");

        // Asked in the half-turned frame: Black H8, White I9.
        CellIndex move = kNoPoint;
        EXPECT_EQ(book.Lookup("H8 / I9", &move), c.weight);
        if (c.answer) {
            EXPECT_EQ(move, MapBookMove(2, Place(c.answer)));
        } else {
            EXPECT_EQ(move, kNoPoint);
        }
    }
}

TEST_F(BookCodingTest, FindGivesTheFirstPlaceOfAPosition) {
    SmallBook book;
    book.Add("H8 / G7", 128, "G9");
    book.Add("", 128, "H8");
    book.Add("H8 / G7", 128, "F10");
    book.Add("H8 / G7", 128, "I9");
    book.Add("H8 H7 / G7", 128, "I8");

    int place = -1;
    ASSERT_TRUE(book.Find("H8 / I9", &place));
    EXPECT_TRUE(place == 0 || ComparePositionCodes(book.Record(book.Index()[place - 1]),
                                                   book.Record(book.Index()[place])) < 0);
    for (int p = place; p < place + 3; ++p) {
        EXPECT_EQ(
            ComparePositionCodes(book.Record(book.Index()[p]), book.Record(book.Index()[place])),
            0);
    }
    ASSERT_TRUE(book.Find("", &place));
    EXPECT_EQ(place, 0);
    EXPECT_TRUE(book.Find("H8 H9 / I9", &place));  // the last position, mirrored
    EXPECT_EQ(place, book.Count() - 1);

    EXPECT_FALSE(book.Find("H8 /", &place));  // between two stored positions
    EXPECT_FALSE(book.Find("O15 / O1", &place));
    SmallBook empty;
    EXPECT_FALSE(empty.Find("", &place));
}

TEST_F(BookCodingTest, RandomPickIsUniformOverTheCandidates) {
    SmallBook book;
    const char* moves[] = {"G9", "F10", "I9", "F6"};
    for (const char* m : moves) book.Add("H8 / G7", 128, m);
    int seen[4] = {};
    book.random.Seed(7);
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        CellIndex move = kNoPoint;
        ASSERT_EQ(book.Lookup("H8 / G7", &move), 128);
        const auto it = std::find_if(std::begin(moves), std::end(moves),
                                     [&](const char* m) { return Cell(m) == move; });
        ASSERT_NE(it, std::end(moves));
        ++seen[it - std::begin(moves)];
    }
    for (int n : seen) EXPECT_NEAR(n, kDraws / 4, kDraws / 16);
}

}  // namespace
}  // namespace quintara
