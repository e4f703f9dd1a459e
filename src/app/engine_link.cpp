#include "app/engine_link.h"

#include "search/search.h"

namespace quintara {

CellIndex SearchThink(int depth, int style) {
    return Think(depth, style);
}

void SetSearchStop(bool stop) {
    search.stopRequest = stop ? 1 : 0;
}

void InstallSearchPump(void (*pump)()) {
    SetPumpHook(pump);
}

}  // namespace quintara
