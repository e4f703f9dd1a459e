// The fit of the strong engine's move order to selfplay games (tune --policy).
#pragma once

#include <vector>

namespace quintara::tool {

int FitPolicy(const std::vector<const char*>& files, int minStones, long long epochs, double rate,
              const char* out);

}  // namespace quintara::tool
