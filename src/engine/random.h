// The program's one pseudo-random source. The engine seeds it from the clock at
// start-up; tests and tools seed it explicitly so that runs repeat.
#pragma once

#include <cstdint>

namespace quintara {

// Restarts the sequence from `seed`.
void SeedRandom(std::uint32_t seed);

// Seeds from the current time in seconds.
void SeedRandomFromClock();

// The next number of the sequence, uniform in 0..2^31-1.
std::int32_t NextRandom();

}  // namespace quintara
