// Zobrist keys of the strong position: one random 64-bit key per colour and
// cell, and one for White to move. Fixed at compile time, so every position in
// every process hashes alike.
#pragma once

#include <array>
#include <cstdint>

#include "engine/types.h"

namespace quintara::strong {

// The next number of the splitmix64 sequence that `state` stands at.
constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace detail {

struct ZobristKeys {
    std::array<std::array<std::uint64_t, kCellCount>, 2> stone{};  // [colour][cell]
    std::uint64_t whiteToMove = 0;
};

constexpr ZobristKeys MakeZobristKeys() {
    ZobristKeys keys;
    std::uint64_t state = 0x5157A4A1ull;
    for (auto& colour : keys.stone) {
        for (auto& key : colour) key = SplitMix(state);
    }
    keys.whiteToMove = SplitMix(state);
    return keys;
}

}  // namespace detail

inline constexpr detail::ZobristKeys kZobrist = detail::MakeZobristKeys();

}  // namespace quintara::strong
