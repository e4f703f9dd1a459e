#include "openings.h"

#include <cstring>
#include <string>

namespace quintara::tool {

// clang-format off
const Opening kOpenings[kOpeningCount] = {
    {"D1", "H8 H9 H10"},
    {"D2", "H8 H9 I10"},
    {"D3", "H8 H9 J10"},
    {"D4", "H8 H9 I9"},
    {"D5", "H8 H9 J9"},
    {"D6", "H8 H9 I8"},
    {"D7", "H8 H9 J8"},
    {"D8", "H8 H9 I7"},
    {"D9", "H8 H9 H7"},
    {"D10", "H8 H9 I6"},
    {"D11", "H8 H9 H6"},
    {"D12", "H8 H9 J7"},
    {"D13", "H8 H9 J6"},
    {"I1", "H8 I9 J10"},
    {"I2", "H8 I9 J9"},
    {"I3", "H8 I9 J8"},
    {"I4", "H8 I9 J7"},
    {"I5", "H8 I9 J6"},
    {"I6", "H8 I9 I8"},
    {"I7", "H8 I9 I7"},
    {"I8", "H8 I9 I6"},
    {"I9", "H8 I9 H7"},
    {"I10", "H8 I9 H6"},
    {"I11", "H8 I9 G7"},
    {"I12", "H8 I9 G6"},
    {"I13", "H8 I9 F6"},
};
// clang-format on

std::optional<int> FindOpening(std::string_view id) {
    for (int i = 0; i < kOpeningCount; ++i) {
        if (id == kOpenings[i].id || id == std::to_string(i + 1)) return i;
    }
    return std::nullopt;
}

}  // namespace quintara::tool
