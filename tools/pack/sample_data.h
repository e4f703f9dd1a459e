// Synthetic buffers shaped like the line-pattern tables, for tests and the
// unpacking benchmark: one byte per 20-bit key, zero over long runs of keys,
// values that follow the key's fields, and a sprinkling of unrelated bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace quintara {

inline std::vector<std::uint8_t> MakeTableLikeBuffer(std::uint32_t seed) {
    constexpr int kFields = kLineKeyBits / 2;
    constexpr int kOwnForValue = 4;
    constexpr unsigned kSprinkleShift = 22;  // about one key in 1024
    std::vector<std::uint8_t> table(kTableSize);
    std::uint32_t state = seed * 2654435761u + 1;
    for (LineKey key = 0; key < kTableSize; ++key) {
        int own = 0;
        int off_board = 0;
        for (int f = 0; f < kFields; ++f) {
            const std::uint32_t code = (key >> (2 * f)) & 3u;
            own += code == kCodeOwn;
            off_board += code == kCodeOffBoard;
        }
        std::uint8_t value = 0;
        if (off_board == 0 && own >= kOwnForValue) {
            value = static_cast<std::uint8_t>(own * 8 + (key & 3u) + seed);
        }
        state = state * 1664525u + 1013904223u;
        if ((state >> kSprinkleShift) == 0) value = static_cast<std::uint8_t>(state >> 8);
        table[key] = value;
    }
    return table;
}

}  // namespace quintara
