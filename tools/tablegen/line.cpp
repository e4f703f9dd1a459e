#include "line.h"

namespace quintara {
namespace {

constexpr char kSymbols[4] = {'.', '#', 'O', 'X'};

std::uint32_t FieldOf(LineKey key, int i) {
    return (key >> LineFieldShift(i)) & 3u;
}

}  // namespace

LineCells DecodeKey(LineKey key) {
    LineCells cells{};
    for (int i = 0; i < kLineLength; ++i) {
        cells[i] = i == kLineMiddle ? kCodeOwn : static_cast<std::uint8_t>(FieldOf(key, i));
    }
    return cells;
}

LineKey EncodeKey(const LineCells& cells) {
    LineKey key = 0;
    for (int i = 0; i < kLineLength; ++i) {
        if (i != kLineMiddle) key |= LineKey{cells[i] & 3u} << LineFieldShift(i);
    }
    return key;
}

LineKey CanonicalKey(LineKey key) {
    LineCells cells = DecodeKey(key);
    for (int side : {-1, 1}) {
        bool walled = false;
        for (int i = kLineMiddle + side; i >= 0 && i < kLineLength; i += side) {
            if (walled) cells[i] = kCodeOffBoard;
            walled = walled || cells[i] == kCodeOffBoard;
        }
    }
    return EncodeKey(cells);
}

LineKey ReverseKey(LineKey key) {
    const LineCells cells = DecodeKey(key);
    LineCells reversed{};
    for (int i = 0; i < kLineLength; ++i) reversed[i] = cells[kLineLength - 1 - i];
    return EncodeKey(reversed);
}

LineKey ReplaceCode(LineKey key, std::uint32_t from, std::uint32_t to) {
    LineCells cells = DecodeKey(key);
    for (int i = 0; i < kLineLength; ++i) {
        if (i != kLineMiddle && cells[i] == from) cells[i] = static_cast<std::uint8_t>(to);
    }
    return EncodeKey(cells);
}

LineKey WithCell(LineKey key, int i, std::uint32_t code) {
    const int shift = LineFieldShift(i);
    return (key & ~(LineKey{3} << shift)) | (LineKey{code} << shift);
}

int CountCode(LineKey key, std::uint32_t code) {
    int count = 0;
    for (int i = 0; i < kLineLength; ++i) {
        if (i != kLineMiddle && FieldOf(key, i) == code) ++count;
    }
    return count;
}

std::string RenderKey(LineKey key) {
    std::string picture(kLineLength, 'X');
    for (int i = 0; i < kLineLength; ++i) {
        if (i != kLineMiddle) picture[i] = kSymbols[FieldOf(key, i)];
    }
    return picture;
}

std::optional<LineKey> ParseLine(std::string_view picture) {
    if (picture.size() != kLineLength || picture[kLineMiddle] != 'X') return std::nullopt;
    LineCells cells{};
    for (int i = 0; i < kLineLength; ++i) {
        std::uint32_t code = 0;
        while (code < 4 && kSymbols[code] != picture[i]) ++code;
        if (code == 4) return std::nullopt;
        cells[i] = static_cast<std::uint8_t>(code);
    }
    return EncodeKey(cells);
}

}  // namespace quintara
