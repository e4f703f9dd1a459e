#include "engine/tables.h"

#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "engine/platform.h"
#include "engine/types.h"
#include "engine/unpack.h"

namespace quintara {

std::int32_t BookRecordCount = 0;

namespace {

inline constexpr int kBufferCount = kPatternTableCount + 1;
inline constexpr int kBookSlot = kPatternTableCount;

// Slots 0..4 hold table buffers 1..5, slot 5 the book buffer.
std::uint8_t* buffers[kBufferCount] = {};
bool ready = false;

void* (*allocate_block)(std::size_t) = std::malloc;
void (*release_block)(void*) = std::free;

std::size_t SlotSize(int slot) {
    return slot == kBookSlot ? kBookBufferSize : kTableSize;
}

void ReleaseSlot(int slot) {
    if (buffers[slot] != nullptr) release_block(buffers[slot]);
    buffers[slot] = nullptr;
}

// Unpacks resource `slot` into its buffer; false (buffer left in place) when the
// resource is missing or its stream does not fill the buffer exactly.
bool UnpackSlot(const ResourceModule& module, int slot) {
    const std::string name = kTableResourceNames[slot];
    const auto resource = FindResource(module, name, kTableResourceType);
    if (!resource) {
        ShowMessage(("Missing resource " + name).c_str());
        return false;
    }
    const auto written = UnpackStreamChecked(*resource, {buffers[slot], SlotSize(slot)});
    if (written != SlotSize(slot)) {
        ShowMessage(("Corrupt resource " + name).c_str());
        return false;
    }
    return true;
}

// The three line tables live as long as the program; each LoadTables that
// fills the five table buffers arranges them anew.
LineEntry lineTables[kLinePairs][kLineEntries];

void ArrangeLineTables() {
    // Table buffer numbers (score, threat) of each pair.
    constexpr int kPairBuffers[kLinePairs][2] = {{1, 4}, {2, 5}, {3, 5}};
    // The canonical side codes by form number: a representative key per entry.
    std::uint32_t minusCodes[kSideForms] = {};
    std::uint32_t plusCodes[kSideForms] = {};
    for (std::uint32_t side = 0; side < kSideCodes; ++side) {
        if (line_fold::Canonical(side, false) == side) {
            minusCodes[line_fold::kMinusSide[side] / kSideForms] = side;
        }
        if (line_fold::Canonical(side, true) == side) plusCodes[line_fold::kPlusSide[side]] = side;
    }
    for (int pair = 0; pair < kLinePairs; ++pair) {
        const std::uint8_t* const score = TableBuffer(kPairBuffers[pair][0]);
        const std::uint8_t* const threat = TableBuffer(kPairBuffers[pair][1]);
        for (const std::uint32_t minus : minusCodes) {
            for (const std::uint32_t plus : plusCodes) {
                const LineKey key = (minus << (2 * kSideCells)) | plus;
                lineTables[pair][LineIndex(key)] = {score[key], threat[key]};
            }
        }
    }
}

}  // namespace

bool AllocateTables() {
    FreeTables();
    bool complete = true;
    for (int slot = 0; slot < kBufferCount; ++slot) {
        buffers[slot] = static_cast<std::uint8_t*>(allocate_block(SlotSize(slot)));
        if (buffers[slot] == nullptr) complete = false;
    }
    BookRecordCount = kBookRecords;
    if (!complete) FreeTables();
    return complete;
}

bool LoadTables(const ResourceModule& module) {
    if (!AllocateTables()) {
        ShowMessage(kAllocFailedMessage);
        return false;
    }
    bool complete = true;
    for (int slot = 0; slot < kBufferCount; ++slot) {
        if (!UnpackSlot(module, slot)) {
            ReleaseSlot(slot);
            complete = false;
        }
    }
    ready = complete;
    if (complete) ArrangeLineTables();
    return complete;
}

bool FreeTables() {
    for (int slot = 0; slot < kBufferCount; ++slot) ReleaseSlot(slot);
    ready = false;
    return true;
}

const std::uint8_t* TableBuffer(int number) {
    if (number < 1 || number > kPatternTableCount) return nullptr;
    return buffers[number - 1];
}

const LineEntry* LineTable(LinePair pair) {
    return lineTables[pair];
}

const std::uint8_t* BookBuffer() {
    return buffers[kBookSlot];
}

bool TablesReady() {
    return ready;
}

void SetTableAllocatorForTesting(void* (*allocate)(std::size_t), void (*release)(void*)) {
    allocate_block = allocate != nullptr ? allocate : std::malloc;
    release_block = release != nullptr ? release : std::free;
}

}  // namespace quintara
