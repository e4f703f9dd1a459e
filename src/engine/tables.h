// The engine's six read-only buffers: five line-pattern tables and the opening
// book, unpacked from the program's "DICT" resources at start-up and kept
// unchanged until the main window closes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/resource.h"
#include "engine/types.h"

namespace quintara {

inline constexpr const char* kTableResourceType = "DICT";
// Resource names in loading order: table buffers 1 to 5, then the book.
inline constexpr const char* kTableResourceNames[kPatternTableCount + 1] = {
    "DICT1", "DICT2", "DICT3", "DICT4", "DICT5", "DICT6"};
inline constexpr const char* kAllocFailedMessage = "Alloc Mem error";

// Table buffers by number (resource "DICT1" .. "DICT5").
enum TableNumber : int {
    kRuleBlackScore = 1,   // Black's scores under the forbidden-move rule
    kRuleWhiteScore = 2,   // White's scores under the rule
    kFreeScore = 3,        // either colour's scores without it
    kRuleBlackThreat = 4,  // Black's threats under the rule, as the Renju judge reads them
    kFreeThreat = 5,       // threats without the rule, and White's under it
};

// Records in the book buffer; set when the buffers are allocated.
extern std::int32_t BookRecordCount;

// Allocates the five table buffers and the book buffer (freeing any present
// first) and sets BookRecordCount. On any failure frees what was obtained and
// returns false.
bool AllocateTables();

// Allocates the buffers and unpacks "DICT1".."DICT6" from `module` into them.
// On allocation failure shows "Alloc Mem error", reads no resource and returns
// false. A resource that is missing or does not unpack to exactly its buffer's
// size is reported by name, its buffer is freed and left absent, the others
// still load, and the result is false. True when all six loaded.
bool LoadTables(const ResourceModule& module);

// Frees every present buffer, tables first and the book last, leaves them all
// absent and returns true.
bool FreeTables();

// Table buffer `number` (1..5) of kTableSize bytes, or nullptr when absent.
const std::uint8_t* TableBuffer(int number);

// The book buffer of kBookBufferSize bytes, or nullptr when absent.
const std::uint8_t* BookBuffer();

// Whether the last LoadTables filled all six buffers and they are still held.
bool TablesReady();

// Replaces the block allocator used by AllocateTables and FreeTables; nullptrs
// restore malloc and free. Only for tests: swap it only while no buffer is held.
void SetTableAllocatorForTesting(void* (*allocate)(std::size_t), void (*release)(void*));

}  // namespace quintara
