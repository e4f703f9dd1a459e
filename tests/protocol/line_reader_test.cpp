// The bounded line reader: the lines it gives for an input, whatever pieces the
// input arrives in, and the memory a long line may take.
#include "protocol/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quintara {
namespace {

// The bound the cases use; the reader does the same at kMaxLineBytes.
constexpr std::size_t kBound = 8;

// Hands out `input` in pieces of at most `piece` bytes and notes the largest
// request.
struct PieceSource {
    std::string input;
    std::size_t piece;
    std::size_t position = 0;
    std::size_t largestRequest = 0;

    std::size_t operator()(char* buffer, std::size_t size) {
        largestRequest = std::max(largestRequest, size);
        const std::size_t n = std::min({size, piece, input.size() - position});
        std::copy_n(input.data() + position, n, buffer);
        position += n;
        return n;
    }
};

// The reader's results for `input`, as "<line>" for a line, "TOO LONG" and "END".
std::vector<std::string> ReadAll(const std::string& input, std::size_t piece,
                                 std::size_t bound = kBound,
                                 std::size_t* largestRequest = nullptr) {
    PieceSource source{input, piece};
    PieceSource* seen = &source;
    LineReader reader([seen](char* b, std::size_t n) { return (*seen)(b, n); }, bound);
    std::vector<std::string> results;
    for (;;) {
        const LineReader::Line line = reader.Next();
        if (line.status == LineReader::Status::kEnd) break;
        results.push_back(line.status == LineReader::Status::kTooLong
                              ? "TOO LONG"
                              : "<" + std::string(line.text) + ">");
    }
    // The end stays the end.
    EXPECT_EQ(reader.Next().status, LineReader::Status::kEnd);
    if (largestRequest != nullptr) *largestRequest = source.largestRequest;
    return results;
}

struct LineCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

const std::vector<LineCase> kLineCases = {
    {"lines, the last without its end", "START 15\nBEGIN", {"<START 15>", "<BEGIN>"}},
    {"empty lines and a carriage return kept", "\n\r\nA\r\n", {"<>", "<\r>", "<A\r>"}},
    {"no input", "", {}},
    {"a zero byte is part of a line", std::string("A\0B\n", 4), {std::string("<A\0B>", 5)}},
    {"a line of exactly the bound", "12345678\nOK\n", {"<12345678>", "<OK>"}},
    {"one byte over the bound", "123456789\nOK\n", {"TOO LONG", "<OK>"}},
    {"a long line told once however long", std::string(100, 'x') + "\nOK", {"TOO LONG", "<OK>"}},
    {"two long lines in a row",
     std::string(20, 'x') + "\n" + std::string(9, 'y') + "\nOK\n",
     {"TOO LONG", "TOO LONG", "<OK>"}},
    {"a long line cut by the end of input", "OK\n" + std::string(30, 'x'), {"<OK>", "TOO LONG"}},
    {"the bound counts without the line end", "1234567\r\n", {"<1234567\r>"}},
};

TEST(LineReaderTest, SplitsLinesAndDropsLongOnesWhateverThePieces) {
    for (const LineCase& c : kLineCases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(ReadAll(c.input, piece), c.lines);
        }
    }
}

// A line of ten megabytes at the real bound: one report, and the reader never
// asks for more than its fixed buffer.
TEST(LineReaderTest, AHugeLineTakesNoMoreThanTheBuffer) {
    const std::string input = std::string(10 << 20, 'x') + "\nABOUT\n";
    std::size_t largestRequest = 0;
    EXPECT_EQ(ReadAll(input, 1 << 16, kMaxLineBytes, &largestRequest),
              (std::vector<std::string>{"TOO LONG", "<ABOUT>"}));
    EXPECT_LE(largestRequest, kMaxLineBytes + 1);
}

}  // namespace
}  // namespace quintara
