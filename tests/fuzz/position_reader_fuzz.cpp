// Fuzzes the position string reader with arbitrary text; see tree_reader_fuzz.h.
#include <cstddef>
#include <cstdint>

#include "tree_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quintara;
    const std::optional<GameTree> tree = CheckRead(RecordFormat::kPosition, data, size);
    if (tree) CheckLineRoundTrip(RecordFormat::kPosition, *tree);
    return 0;
}
