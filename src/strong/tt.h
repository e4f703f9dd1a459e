// The strong engine's transposition table, shared by the threads of one
// engine. A bucket is one cache line of four entries; each entry is two
// 64-bit words written and read without locks: the data, and the key XOR the
// data, so a torn entry never matches its key.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/types.h"
#include "strong/score.h"

namespace quintara::strong {

inline constexpr std::size_t kDefaultHashMiB = 64;

enum class Bound : std::uint8_t { kNone = 0, kUpper = 1, kLower = 2, kExact = 3 };

struct TableEntry {
    CellIndex move;
    int value;  // already adjusted to the probing node's distance from the root
    int eval;
    int depth;
    Bound bound;
};

class TranspositionTable {
  public:
    explicit TranspositionTable(std::size_t mib = kDefaultHashMiB);

    // Reallocates to `mib` MiB (at least one bucket) and empties the table.
    void Resize(std::size_t mib);
    std::size_t SizeMiB() const { return mib_; }
    // Empties the table. Not while a search runs.
    void Clear();
    // Ages the entries of earlier searches, so that new ones replace them
    // first. Not while a search runs.
    void NewSearch() { generation_ = (generation_ + 1) & kGenerationMask; }

    // The entry of `key`, with mate values made relative to a node `ply`
    // from the root; false when there is none.
    bool Probe(std::uint64_t key, int ply, TableEntry* entry) const;
    // Stores what a search of the node `ply` from the root found.
    void Store(std::uint64_t key, int ply, CellIndex move, int value, int eval, int depth,
               Bound bound);

  private:
    struct PackedEntry {
        std::atomic<std::uint64_t> check;  // key ^ data
        std::atomic<std::uint64_t> data;
    };
    static constexpr int kBucketEntries = 4;
    struct alignas(64) Bucket {
        PackedEntry entries[kBucketEntries];
    };
    static constexpr std::uint8_t kGenerationMask = 0x3F;

    Bucket& BucketOf(std::uint64_t key) const;

    std::size_t mib_ = 0;
    std::size_t buckets_ = 0;
    std::unique_ptr<Bucket[]> table_;
    std::uint8_t generation_ = 0;
};

}  // namespace quintara::strong
