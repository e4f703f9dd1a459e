#include "game/engine_link.h"

#include "search/search.h"

namespace quintara {
namespace {

static_assert(kLevelChoices == kLevelCount, "the window offers every level of the engine");

// Raises (1) or clears (0) the flag every search node looks at.
void SetSearchStopRequest(bool stop) {
    search.stopRequest = stop ? 1 : 0;
}

}  // namespace

LevelSetting SearchLevelSetting(int level) {
    return {LevelDepth(level), LevelStyle(level)};
}

EngineLink SearchEngineLink() {
    return EngineLink{&Think, &SetSearchStopRequest, &SearchLevelSetting};
}

}  // namespace quintara
