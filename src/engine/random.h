// A small pseudo-random source. Each classic engine owns one, seeded from the
// clock at start-up; tests and tools seed it explicitly so that runs repeat.
#pragma once

#include <cstdint>

namespace quintara {

class Random {
  public:
    // Restarts the sequence from `seed`.
    void Seed(std::uint32_t seed);
    // Seeds from the current time in seconds.
    void SeedFromClock();
    // The next number of the sequence, uniform in 0..2^31-1.
    std::int32_t Next();

  private:
    // xorshift64*: small state, no allocation, good enough spread for picking
    // among a handful of moves; the state must never be zero.
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace quintara
