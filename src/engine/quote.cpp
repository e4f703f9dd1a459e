#include "engine/quote.h"

namespace quintara {
namespace {

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr char kControlShownAs = '?';
constexpr std::string_view kCutMark = "...";

constexpr bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuationBits;
}

constexpr bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < kFirstPrintable || byte == kDelete;
}

}  // namespace

std::string QuoteInput(std::string_view input) {
    std::size_t length = input.size();
    if (length > kQuotedInputBytes) {
        length = kQuotedInputBytes;
        while (length > 0 && IsContinuationByte(input[length])) --length;
    }
    std::string quoted(input.substr(0, length));
    for (char& c : quoted) {
        if (IsControl(c)) c = kControlShownAs;
    }
    if (length < input.size()) quoted += kCutMark;
    return quoted;
}

}  // namespace quintara
