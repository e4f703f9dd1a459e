// The 26 standard Renju openings: Black's first stone on H8, White's next to
// it, directly (H9: the 13 direct openings D1..D13) or diagonally (I9: the 13
// indirect openings I1..I13), and Black's second stone within the 5 x 5
// square around H8. Each opening stands for all its mirror images.
#pragma once

#include <optional>
#include <string_view>

namespace quintara::tool {

struct Opening {
    const char* id;     // "D1" .. "D13", "I1" .. "I13", in the usual order
    const char* moves;  // the first three moves
};

inline constexpr int kOpeningCount = 26;
extern const Opening kOpenings[kOpeningCount];

// The index (0..25) of "1".."26" (the direct openings first) or of "D1".."I13".
std::optional<int> FindOpening(std::string_view id);

}  // namespace quintara::tool
