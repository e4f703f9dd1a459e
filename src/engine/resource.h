// Resources carried inside the program, found by name and type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quintara {

struct ResourceEntry {
    const char* name;
    const char* type;
    const std::uint8_t* data;
    std::size_t size;
};

// A set of resources: `count` entries from `entries`.
struct ResourceModule {
    const ResourceEntry* entries;
    std::size_t count;
};

// The bytes of the resource called `name` of type `type` in `module`, or
// nullopt when there is none. Names and types match exactly.
std::optional<std::span<const std::uint8_t>> FindResource(const ResourceModule& module,
                                                          std::string_view name,
                                                          std::string_view type);

// The resources built into this program. Defined by the source that
// pack-resources generates, in a library of its own.
const ResourceModule& ProgramResources();

}  // namespace quintara
