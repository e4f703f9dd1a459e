// The book's sorted index: record numbers in ascending order of position code,
// equal positions in descending record number. The definition is generated from
// the book's text by gen-book.
#pragma once

#include <cstdint>

#include "engine/types.h"

namespace quintara {

extern const std::uint16_t kBookIndex[kBookRecords];

}  // namespace quintara
