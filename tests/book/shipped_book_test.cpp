// The book as gen-book builds it from book.txt: its records, its index and the
// answers it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/book_index.h"
#include "book_fixtures.h"
#include "engine/random.h"

namespace quintara {
namespace {

using bookfix::Board;
using bookfix::BoardOf;
using bookfix::BoardOfCode;
using bookfix::Cell;
using bookfix::Code;
using bookfix::Transformed;

class ShippedBookTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ifstream in(QUINTARA_BOOK_BIN, std::ios::binary);
        buffer_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void SetUp() override {
        BuildBookCodeTable();
        ASSERT_EQ(buffer_.size(), kBookBufferSize);
    }
    static const std::uint8_t* Record(int r) {
        return reinterpret_cast<const std::uint8_t*>(buffer_.data()) + kBookRecordSize * r;
    }
    static int Move(int r) {
        return Record(r)[kBookMoveOffset] | Record(r)[kBookMoveOffset + 1] << 8;
    }
    static BookData Book() { return BookData{Record(0), kBookIndex, kBookRecords}; }
    static std::int32_t Lookup(const Board& board, CellIndex* move) {
        return LookupBook(board.data(), Book(), random_, move);
    }
    // The source the lookups draw from.
    static Random random_;

    static std::string buffer_;
};

std::string ShippedBookTest::buffer_;
Random ShippedBookTest::random_;

TEST_F(ShippedBookTest, RecordsHoldTheFixedFields) {
    for (int r = 0; r < kBookRecords; ++r) {
        SCOPED_TRACE(r);
        const std::uint8_t* rec = Record(r);
        EXPECT_EQ(rec[kBookWeightOffset], kBookRandomWeight);
        EXPECT_EQ(rec[kBookScoreOffset], 0);
        EXPECT_EQ(rec[kBookScoreOffset + 1], 0);
        const std::uint8_t padding = r == 0 ? 0x00 : 0xCC;
        for (int i = 0; i < kBookPaddingBytes; ++i) EXPECT_EQ(rec[kBookPaddingOffset + i], padding);
    }
    EXPECT_TRUE(std::all_of(Record(0), Record(0) + kPositionCodeBytes,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(Move(0), bookfix::Place("H8"));
}

TEST_F(ShippedBookTest, IndexListsEveryRecordInOrder) {
    std::set<int> numbers(std::begin(kBookIndex), std::end(kBookIndex));
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kBookRecords));
    EXPECT_EQ(*numbers.rbegin(), kBookRecords - 1);
    int positions = 1;
    for (int p = 1; p < kBookRecords; ++p) {
        const int order = ComparePositionCodes(Record(kBookIndex[p - 1]), Record(kBookIndex[p]));
        ASSERT_LE(order, 0) << "place " << p;
        if (order == 0) {
            EXPECT_GT(kBookIndex[p - 1], kBookIndex[p]) << "place " << p;
        } else {
            ++positions;
        }
    }
    EXPECT_EQ(positions, 167);
}

TEST_F(ShippedBookTest, EveryPositionIsCanonicalAndEveryMoveOnAnEmptyPoint) {
    for (int r = 0; r < kBookRecords; ++r) {
        SCOPED_TRACE(r);
        const Board board = BoardOfCode(Record(r));
        int black = 0, white = 0;
        for (CellByte c : board) {
            black += c == kBlackStone;
            white += c == kWhiteStone;
        }
        EXPECT_TRUE(black == white || black == white + 1);
        Code code{};
        CanonicalCode(board.data(), code.data());
        EXPECT_EQ(ComparePositionCodes(code.data(), Record(r)), 0);
        EXPECT_EQ(board[MapBookMove(0, Move(r))], kEmpty);
    }
}

TEST_F(ShippedBookTest, EveryPositionIsFoundUnderEverySymmetry) {
    for (int r = 0; r < kBookRecords; ++r) {
        const Board stored = BoardOfCode(Record(r));
        for (int s = 0; s < kSymmetryCount; ++s) {
            SCOPED_TRACE(::testing::Message() << "record " << r << ", symmetry " << s);
            const Board board = Transformed(stored, s);
            CellIndex move = kNoPoint;
            ASSERT_EQ(Lookup(board, &move), kBookRandomWeight);
            ASSERT_TRUE(IsBoardCell(move));
            EXPECT_EQ(board[move], kEmpty);
            // The answer is one of this position's moves, seen through a symmetry
            // that carries the stored position onto this board (a position with
            // symmetries of its own has several).
            std::set<CellIndex> listed;
            for (int s2 = 0; s2 < kSymmetryCount; ++s2) {
                if (Transformed(stored, s2) != board) continue;
                for (int other = 0; other < kBookRecords; ++other) {
                    if (ComparePositionCodes(Record(other), Record(r)) == 0) {
                        listed.insert(MapBookMove(s2, Move(other)));
                    }
                }
            }
            EXPECT_TRUE(listed.count(move));
        }
    }
}

struct AnswerCase {
    const char* name;
    const char* position;
    std::vector<const char*> answers;  // in the order of the index
};

const AnswerCase kAnswerCases[] = {
    {"empty board", "", {"H8"}},
    {"lone centre stone", "H8 /", {"H9", "I9"}},
    {"diagonal reply, half turn",
     "H8 / I9",
     {"I7", "J6", "G7", "J10", "J9", "H6", "I8", "I6", "H7", "J7", "G6", "J8"}},
    {"straight reply, half turn",
     "H8 / H9",
     {"I9", "J6", "J10", "J9", "H7", "I6", "I7", "H6", "J8", "J7", "H10"}},
    {"canonical two-stone position",
     "H8 / G7",
     {"G9", "F10", "I9", "F6", "F7", "H10", "G8", "G10", "H9", "F9", "I10", "F8"}},
};

TEST_F(ShippedBookTest, KnownPositionsAnswerWithTheirListedMoves) {
    for (const AnswerCase& c : kAnswerCases) {
        SCOPED_TRACE(c.name);
        const Board board = BoardOf(c.position);
        const int n = static_cast<int>(c.answers.size());
        // The choice lists the answers in the order that the random pick reads.
        const BookChoice choice =
            FindBookChoice(board.data(), Book());
        EXPECT_EQ(choice.weight, kBookRandomWeight);
        ASSERT_EQ(choice.count, n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(choice.moves[i], Cell(c.answers[i])) << i;
        std::set<CellIndex> seen;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            random_.Seed(seed);
            const int pick = random_.Next() % n;
            random_.Seed(seed);
            CellIndex move = kNoPoint;
            ASSERT_EQ(Lookup(board, &move), kBookRandomWeight);
            EXPECT_EQ(move, Cell(c.answers[pick])) << "seed " << seed;
            seen.insert(move);
        }
        EXPECT_EQ(seen.size(), c.answers.size());
    }
}

TEST_F(ShippedBookTest, UnknownPositionsAreNotFound) {
    for (const char* position : {"H8 / J10", "A1 /", "H8 / H7 G7"}) {
        CellIndex move = kNoPoint;
        EXPECT_EQ(Lookup(BoardOf(position), &move), -1) << position;
        EXPECT_EQ(move, kNoPoint);
        const BookChoice choice =
            FindBookChoice(BoardOf(position).data(), Book());
        EXPECT_EQ(choice.weight, -1) << position;
        EXPECT_EQ(choice.count, 0) << position;
    }
}

}  // namespace
}  // namespace quintara
