/*
 * Scans a module's entries in order and returns the first match's bytes uncopied.
 */
#include "engine/resource.h"

namespace quintara {

std::optional<std::span<const std::uint8_t>> FindResource(const ResourceModule& module,
                                                          std::string_view name,
                                                          std::string_view type) {
    for (std::size_t i = 0; i < module.count; ++i) {
        const ResourceEntry& entry = module.entries[i];
        // Compares text, not pointers, so an entry's strings must be non-null and null-terminated.
        if (name == entry.name && type == entry.type) {
            // A zero-size entry gives an empty span, still distinct from nullopt.
            return std::span<const std::uint8_t>(entry.data, entry.size);
        }
    }
    return std::nullopt;
}

}  // namespace quintara
