// Fuzzes the RenLib reader with arbitrary RenLib library bytes; see tree_reader_fuzz.h.
#include <cstddef>
#include <cstdint>

#include "tree_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quintara;
    const std::optional<GameTree> tree = CheckRead(RecordFormat::kRenLib, data, size);
    return 0;
}
