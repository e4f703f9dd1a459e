// The engine's six read-only buffers: five line-pattern tables and the opening
// book, unpacked from the program's "DICT" resources at start-up and kept
// unchanged until the main window closes.
#pragma once

#include <array>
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

// ---------------------------------------------------------------------------
// Line tables: the score table and the threat table that a colour's make reads,
// side by side, so that a line costs one read where the two table buffers cost
// two, megabytes apart. No table byte depends on the cells beyond the first
// off-board cell on either side of the stone, so each half of a key folds to
// one of 364 side forms (up to five empty, opponent or own cells, then an
// off-board cell unless all five are on the board), and a pair of tables to
// 364 * 364 entries, 259 KiB: two colours' pairs stay in a core's cache.

struct LineEntry {
    std::uint8_t score;  // the score table's byte
    ThreatCode threat;   // the threat table's byte
};

// The table pairs the rule selects (score, threat).
enum LinePair : int {
    kRuleBlackLines = 0,  // DICT1, DICT4
    kRuleWhiteLines = 1,  // DICT2, DICT5
    kFreeLines = 2,       // DICT3, DICT5
    kLinePairs = 3,
};

inline constexpr int kSideCells = kWindowReach;
inline constexpr std::uint32_t kSideCodes = 1u << (2 * kSideCells);  // 1024
inline constexpr std::uint32_t kSideForms = 364;                     // 3^5 + 3^4 + ... + 1
inline constexpr std::size_t kLineEntries = std::size_t{kSideForms} * kSideForms;

namespace line_fold {

// Side code `side` (five 2-bit cells, the stone's neighbour in the highest field
// when `nearIsHigh`, else in the lowest) with every cell beyond the first
// off-board cell set to off-board.
constexpr std::uint32_t Canonical(std::uint32_t side, bool nearIsHigh) {
    bool wall = false;
    for (int i = 0; i < kSideCells; ++i) {
        const int shift = nearIsHigh ? 2 * (kSideCells - 1 - i) : 2 * i;
        if (wall) side = (side & ~(3u << shift)) | (kCodeOffBoard << shift);
        if (((side >> shift) & 3u) == kCodeOffBoard) wall = true;
    }
    return side;
}

// Form numbers of all side codes, times `scale`: the canonical codes are
// numbered in increasing order and every code takes its canonical code's number.
constexpr std::array<std::uint32_t, kSideCodes> Folds(bool nearIsHigh, std::uint32_t scale) {
    std::array<std::uint32_t, kSideCodes> number{};
    std::uint32_t next = 0;
    for (std::uint32_t side = 0; side < kSideCodes; ++side) {
        if (Canonical(side, nearIsHigh) == side) number[side] = next++;
    }
    std::array<std::uint32_t, kSideCodes> form{};
    for (std::uint32_t side = 0; side < kSideCodes; ++side) {
        form[side] = number[Canonical(side, nearIsHigh)] * scale;
    }
    return form;
}

// The key's high half is the minus side (s - d in its low field), the low half
// the plus side (s + d in its high field).
inline constexpr std::array<std::uint32_t, kSideCodes> kMinusSide = Folds(false, kSideForms);
inline constexpr std::array<std::uint32_t, kSideCodes> kPlusSide = Folds(true, 1);
// Five own stones is the last canonical code: there are exactly kSideForms forms.
static_assert(kMinusSide[kSideCodes - 1] / kSideForms + 1 == kSideForms);

}  // namespace line_fold

// The entry of a line key in a line table.
inline std::uint32_t LineIndex(LineKey key) {
    return line_fold::kMinusSide[key >> (2 * kSideCells)] +
           line_fold::kPlusSide[key & (kSideCodes - 1)];
}

// Line table `pair` of kLineEntries entries, arranged by the last LoadTables
// that loaded all five table buffers.
const LineEntry* LineTable(LinePair pair);

// Replaces the block allocator used by AllocateTables and FreeTables; nullptrs
// restore malloc and free. Only for tests: swap it only while no buffer is held.
void SetTableAllocatorForTesting(void* (*allocate)(std::size_t), void (*release)(void*));

}  // namespace quintara
