// The packer: encodes bytes into the compressed stream format that
// UnpackStream reads back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quintara {

// Returns the packed stream of `data`, ending with the end code as its last
// byte. The format cannot express an empty output, so empty `data` gives an
// empty vector (no stream at all).
std::vector<std::uint8_t> PackStream(std::span<const std::uint8_t> data);

}  // namespace quintara
