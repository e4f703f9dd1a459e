// Fuzzes the checked unpacking with arbitrary bytes into destinations of fixed
// sizes. Whatever it returns, it must not write past the destination; a stream
// it accepts must give the same bytes into any larger destination, fit one of
// exactly its length, and unpack alike with the unchecked UnpackStream.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/types.h"
#include "engine/unpack.h"
#include "fuzz_check.h"

namespace quintara {
namespace {

// Destination sizes tried for every input, smallest first; the largest is the
// opening book's buffer, the largest stream the program unpacks apart from the
// tables.
constexpr std::array<std::size_t, 6> kDestinationSizes = {0, 1, 16, 255, 4096, kBookBufferSize};
// Bytes kept after each destination, filled with kGuardByte, to see stray writes.
constexpr std::size_t kGuardBytes = 64;
constexpr std::uint8_t kGuardByte = 0xA5;

struct Result {
    std::optional<std::size_t> written;
    std::vector<std::uint8_t> output;
};

// Unpacks `source` into `capacity` bytes followed by a guard and checks the
// guard and the returned length.
Result UnpackGuarded(std::span<const std::uint8_t> source, std::size_t capacity) {
    std::vector<std::uint8_t> storage(capacity + kGuardBytes, kGuardByte);
    const std::span<std::uint8_t> destination(storage.data(), capacity);
    const std::optional<std::size_t> written = UnpackStreamChecked(source, destination);
    Require(std::all_of(storage.begin() + static_cast<std::ptrdiff_t>(capacity), storage.end(),
                        [](std::uint8_t b) { return b == kGuardByte; }),
            "nothing is written past the destination");
    if (!written) return {};
    Require(*written <= capacity, "the length written fits the destination");
    storage.resize(*written);
    return {written, std::move(storage)};
}

}  // namespace
}  // namespace quintara

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quintara;
    const std::span<const std::uint8_t> source(data, size);

    std::optional<Result> first;
    for (std::size_t capacity : kDestinationSizes) {
        Result result = UnpackGuarded(source, capacity);
        if (first) {
            Require(result.written == first->written && result.output == first->output,
                    "a larger destination gives the same output");
        } else if (result.written) {
            first = std::move(result);
        }
    }
    if (!first) return 0;

    // Exactly sized heap buffers, so that the address sanitizer sees any byte
    // written or read beyond them.
    const std::size_t length = *first->written;
    std::vector<std::uint8_t> exact(length);
    const std::optional<std::size_t> again = UnpackStreamChecked(source, exact);
    Require(again == first->written && exact == first->output,
            "the stream fits a destination of exactly its length");

    const std::vector<std::uint8_t> stream(source.begin(), source.end());
    std::vector<std::uint8_t> unchecked(length);
    const std::int32_t uncheckedLength = UnpackStream(stream.data(), unchecked.data());
    Require(uncheckedLength >= 0 && static_cast<std::size_t>(uncheckedLength) == length &&
                unchecked == first->output,
            "the unchecked unpacking agrees on an accepted stream");
    return 0;
}
