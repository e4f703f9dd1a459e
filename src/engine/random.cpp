#include "engine/random.h"

#include <ctime>

namespace quintara {

void Random::Seed(std::uint32_t seed) {
    state_ = (std::uint64_t{seed} << 1 | 1) * 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 4; ++i) Next();
}

void Random::SeedFromClock() {
    Seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

std::int32_t Random::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::int32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 33);
}

}  // namespace quintara
