// What the record readers share: how they refuse their input.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "records/record_formats.h"

namespace quintara {

// The refusal of the input from `source` at byte `offset` because of `what`.
inline TreeRead Refused(const std::string& source, std::size_t offset, std::string what,
                        bool binary = false) {
    TreeRead read;
    read.error = ReadError{source, offset, binary, std::move(what)};
    return read;
}

// A reader's tree, its current move at the end of the main line.
inline TreeRead Accepted(GameTree tree) {
    tree.GoTo(tree.MainLineEnd());
    TreeRead read;
    read.tree = std::move(tree);
    return read;
}

}  // namespace quintara
