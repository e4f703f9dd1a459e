// Line helpers for the table generators: a LineKey decoded to the eleven cells
// of its line, and the eleven-symbol pictures (".....XX....") used in tests and docs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/types.h"

namespace quintara {

// The eleven cells s-5d .. s+5d; index kLineMiddle is the stone itself.
inline constexpr int kLineLength = 11;
inline constexpr int kLineMiddle = 5;

// Cell codes as in a LineKey (kCodeEmpty .. kCodeOwn), one per cell.
using LineCells = std::array<std::uint8_t, kLineLength>;

// Bit position of the key field of line index i (i != kLineMiddle).
constexpr int LineFieldShift(int i) {
    return KeyFieldShift(i - kLineMiddle);
}

// The cells of `key`; the middle cell reads own.
LineCells DecodeKey(LineKey key);

// The key of `cells`; the middle cell is ignored.
LineKey EncodeKey(const LineCells& cells);

// `key` with every cell beyond the first off-board cell of each side set to off-board.
LineKey CanonicalKey(LineKey key);

// `key` with the line reversed (s-kd and s+kd exchanged for every k).
LineKey ReverseKey(LineKey key);

// `key` with every cell of code `from` set to code `to`.
LineKey ReplaceCode(LineKey key, std::uint32_t from, std::uint32_t to);

// The own part's key: opponent stones read as off-board.
inline LineKey OwnPartKey(LineKey key) {
    return ReplaceCode(key, kCodeOpponent, kCodeOffBoard);
}

// The opponent part's key: own stones other than the middle read as off-board.
inline LineKey OpponentPartKey(LineKey key) {
    return ReplaceCode(key, kCodeOwn, kCodeOffBoard);
}

// The base key: the stone alone between off-board cells and empty cells.
inline LineKey BaseKey(LineKey key) {
    return OwnPartKey(OpponentPartKey(key));
}

// `key` with the cell at line index i set to `code`.
LineKey WithCell(LineKey key, int i, std::uint32_t code);

// The number of cells of `key` holding `code`.
int CountCode(LineKey key, std::uint32_t code);

// The eleven-symbol picture: '.' empty, '#' off-board, 'O' opponent, 'X' own.
std::string RenderKey(LineKey key);

// The key of an eleven-symbol picture whose middle symbol is 'X'; nothing if malformed.
std::optional<LineKey> ParseLine(std::string_view picture);

}  // namespace quintara
