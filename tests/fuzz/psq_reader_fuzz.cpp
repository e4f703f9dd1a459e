// Fuzzes the PSQ reader with arbitrary PSQ text; see tree_reader_fuzz.h.
#include <cstddef>
#include <cstdint>

#include "tree_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quintara;
    const std::optional<GameTree> tree = CheckRead(RecordFormat::kPsq, data, size);
    if (tree) CheckLineRoundTrip(RecordFormat::kPsq, *tree);
    return 0;
}
