// Fuzzes the record reader with arbitrary file text: the tokens, their moves as
// the load command reads them, and the formatting of the resulting record read
// back again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "game/coords.h"
#include "game/game_record.h"
#include "records/record_file.h"

namespace quintara {
namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Splits `text` into tokens and checks what the reader promises about each one:
// a non-empty view into the text, without separators, and together holding
// every character that is not a separator, less a byte-order mark at the start.
void CheckTokens(std::string_view text) {
    std::size_t tokenChars = 0;
    RecordTokenReader reader(text);
    while (const std::optional<std::string_view> token = reader.Next()) {
        Require(!token->empty(), "a token is never empty");
        Require(token->data() >= text.data() &&
                    token->data() + token->size() <= text.data() + text.size(),
                "a token lies inside the text");
        for (char c : *token) Require(!IsSeparator(c), "a token holds no separator");
        tokenChars += token->size();
    }
    std::size_t otherChars = 0;
    const std::size_t mark = text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    for (char c : text.substr(mark)) otherChars += IsSeparator(c) ? 0 : 1;
    Require(tokenChars == otherChars, "the tokens cover every character but separators");
}

// Parses one token and checks the result against the strict move names.
MoveCode ParseChecked(std::string_view token) {
    const MoveCode move = ParseRecordToken(token);
    const MoveCode strict = ParseMoveName(token);
    if (strict != kNoPoint) Require(move == strict, "a plain move name reads as itself");
    if (move == kNoPoint) return move;
    Require(IsValidMove(move), "a parsed token names a board point");
    Require(ParseRecordToken(MoveName(move)) == move, "the name of a parsed move reads back");
    return move;
}

// The record a load builds from `text`: the moves up to the first invalid token,
// each stone once; then `stepsBack` of them taken back into the redo tail.
GameRecord LoadedRecord(std::string_view text, std::size_t stepsBack) {
    GameRecord record;
    RecordTokenReader reader(text);
    while (const std::optional<std::string_view> token = reader.Next()) {
        const MoveCode move = ParseChecked(*token);
        if (move == kNoPoint) break;
        if (!record.HasStone(move)) record.Append(move);
    }
    for (std::size_t i = 0; i < stepsBack; ++i) {
        if (!record.StepBack()) break;
    }
    return record;
}

// FormatRecord writes every recorded move, redo tail included, as its name with
// single spaces between, and reading that text back gives the same moves.
void CheckFormatRoundTrip(const GameRecord& record) {
    const std::string text = FormatRecord(record);
    std::string expected;
    for (int i = 0; i < record.recordLength; ++i) {
        if (i > 0) expected += ' ';
        expected += MoveName(record.moves[i]);
    }
    Require(text == expected, "the format is the move names joined by single spaces");

    const GameRecord again = LoadedRecord(text, 0);
    Require(again.recordLength == record.recordLength, "the formatted record reads back whole");
    for (int i = 0; i < record.recordLength; ++i) {
        Require(again.moves[i] == record.moves[i], "the formatted moves read back in order");
    }
    Require(FormatRecord(again) == text, "formatting what was read back changes nothing");
}

}  // namespace
}  // namespace quintara

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quintara;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckTokens(text);
    // The last byte, when there is one, also says how far to step back.
    const std::size_t stepsBack = size > 0 ? data[size - 1] : 0;
    CheckFormatRoundTrip(LoadedRecord(text, stepsBack));
    return 0;
}
