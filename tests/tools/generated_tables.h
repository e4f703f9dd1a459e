// The five tables, generated once per test process and shared by the tests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace quintara {

using Table = std::vector<std::uint8_t>;

// The threat tables DICT4 (rule) and DICT5 (free).
const Table& ThreatTable4();
const Table& ThreatTable5();

// The score tables: index 1..3 for DICT1..DICT3.
const Table& ScoreTable(int number);

}  // namespace quintara
