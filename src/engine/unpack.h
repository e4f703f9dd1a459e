// Unpacking of the compressed byte streams that carry the tables: an LZ77 scheme
// whose control bits and data bytes share one stream (tag bytes read most
// significant bit first, each standing where its first bit was first needed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quintara {

// ---------------------------------------------------------------------------
// Stream format constants, shared by the unpacker and the packer.

// The gamma code of a match that reuses the remembered distance; larger codes
// carry the high part of an explicit distance, offset by kDistanceCodeBase.
inline constexpr std::size_t kRepeatMatchCode = 2;
inline constexpr std::size_t kDistanceCodeBase = 3;
inline constexpr int kDistanceLowBits = 8;

// Short match: one data byte holds the distance (high seven bits) and the
// length less kShortMatchMinLength (low bit); distance 0 is the end code.
inline constexpr std::size_t kShortMatchMaxDistance = 127;
inline constexpr std::size_t kShortMatchMinLength = 2;
inline constexpr std::uint8_t kEndCode = 0x00;

// Single byte: four control bits give how far back; 0 stands for a zero byte.
inline constexpr int kSingleByteBits = 4;
inline constexpr std::size_t kSingleByteMaxDistance = (1u << kSingleByteBits) - 1;

// Explicit distances at these bounds or beyond have their coded length raised.
inline constexpr std::size_t kNearDistanceLimit = 128;  // below: +2
inline constexpr std::size_t kMidDistance = 1280;       // from here: +1
inline constexpr std::size_t kFarDistance = 32000;      // from here: +2

// The length added to the coded length of a match with explicit distance `d`.
constexpr std::size_t MatchLengthAdjustment(std::size_t d) {
    if (d >= kFarDistance) return 2;
    if (d >= kMidDistance) return 1;
    if (d >= kNearDistanceLimit) return 0;
    return 2;
}

// ---------------------------------------------------------------------------

// Unpacks the stream at `source` into `destination` and returns the number of
// bytes written. The stream says where it ends; nothing is checked, so the
// stream must be well formed and the destination large enough.
std::int32_t UnpackStream(const std::uint8_t* source, std::uint8_t* destination);

// Unpacks like UnpackStream but refuses (nullopt) a stream that would read past
// `source`, write past `destination`, copy from before the start of the output,
// or whose end code is not the last byte of `source`; otherwise returns the
// number of bytes written.
std::optional<std::size_t> UnpackStreamChecked(std::span<const std::uint8_t> source,
                                               std::span<std::uint8_t> destination);

}  // namespace quintara
