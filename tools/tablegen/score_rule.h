// The score tables DICT1..DICT3: what a stone is worth on one line, built from
// what it makes (own part), what it blocks (opponent part) and a base.
#pragma once

#include <cstdint>

namespace quintara {

// Fills the score tables (kTableSize bytes each) from the threat tables:
// `dict1` judges own shapes with `dict4` and the opponent's with `dict5`, `dict2`
// own shapes with `dict5` and the opponent's with `dict4`, `dict3` both with `dict5`.
void GenerateScoreTables(const std::uint8_t* dict4, const std::uint8_t* dict5, std::uint8_t* dict1,
                         std::uint8_t* dict2, std::uint8_t* dict3);

}  // namespace quintara
