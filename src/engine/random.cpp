#include "engine/random.h"

#include <ctime>

namespace quintara {
namespace {

// xorshift64*: small state, no allocation, good enough spread for picking among
// a handful of moves; the state must never be zero.
std::uint64_t state = 0x9E3779B97F4A7C15ull;

}  // namespace

void SeedRandom(std::uint32_t seed) {
    state = (std::uint64_t{seed} << 1 | 1) * 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 4; ++i) NextRandom();
}

void SeedRandomFromClock() {
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
}

std::int32_t NextRandom() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<std::int32_t>((state * 0x2545F4914F6CDD1Dull) >> 33);
}

}  // namespace quintara
