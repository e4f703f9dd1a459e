// The check of the fuzz targets: a broken property stops the run at once, with
// a message, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>

namespace quintara {

// Aborts the run with `property` when `holds` is false.
inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    __builtin_trap();
}

}  // namespace quintara
