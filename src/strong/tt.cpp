#include "strong/tt.h"

#include <algorithm>

namespace quintara::strong {
namespace {

// Data word: move 0-15, value 16-31, eval 32-47, depth 48-55, bound 56-57,
// generation 58-63.
constexpr int kValueShift = 16;
constexpr int kEvalShift = 32;
constexpr int kDepthShift = 48;
constexpr int kBoundShift = 56;
constexpr int kGenerationShift = 58;
// Depths are stored this much higher, so that the quiescence's (down to a
// few plies below the horizon) fit the byte too.
constexpr int kDepthBias = 16;

std::uint64_t Pack(CellIndex move, int value, int eval, int depth, Bound bound,
                   std::uint8_t generation) {
    return std::uint64_t{static_cast<std::uint16_t>(move)} |
           std::uint64_t{static_cast<std::uint16_t>(value)} << kValueShift |
           std::uint64_t{static_cast<std::uint16_t>(eval)} << kEvalShift |
           std::uint64_t{static_cast<std::uint8_t>(depth)} << kDepthShift |
           std::uint64_t{static_cast<std::uint8_t>(bound)} << kBoundShift |
           std::uint64_t{generation} << kGenerationShift;
}

int DepthOf(std::uint64_t data) {
    return static_cast<std::uint8_t>(data >> kDepthShift) - kDepthBias;
}
std::uint8_t GenerationOf(std::uint64_t data) {
    return static_cast<std::uint8_t>(data >> kGenerationShift);
}
Bound BoundOf(std::uint64_t data) {
    return static_cast<Bound>((data >> kBoundShift) & 3);
}

}  // namespace

TranspositionTable::TranspositionTable(std::size_t mib) {
    Resize(mib);
}

void TranspositionTable::Resize(std::size_t mib) {
    mib_ = mib;
    buckets_ = std::max<std::size_t>(1, mib * 1024 * 1024 / sizeof(Bucket));
    table_ = std::make_unique<Bucket[]>(buckets_);
    Clear();
}

void TranspositionTable::Clear() {
    for (std::size_t i = 0; i < buckets_; ++i) {
        for (PackedEntry& s : table_[i].entries) {
            s.check.store(0, std::memory_order_relaxed);
            s.data.store(0, std::memory_order_relaxed);
        }
    }
    generation_ = 0;
}

TranspositionTable::Bucket& TranspositionTable::BucketOf(std::uint64_t key) const {
    __extension__ using Wide = unsigned __int128;
    return table_[static_cast<std::size_t>((Wide{key} * buckets_) >> 64)];
}

bool TranspositionTable::Probe(std::uint64_t key, int ply, TableEntry* entry) const {
    for (const PackedEntry& s : BucketOf(key).entries) {
        const std::uint64_t data = s.data.load(std::memory_order_relaxed);
        const std::uint64_t check = s.check.load(std::memory_order_relaxed);
        if ((check ^ data) != key || BoundOf(data) == Bound::kNone) continue;
        int value = static_cast<std::int16_t>(data >> kValueShift);
        if (value >= kMateBound) value -= ply;
        if (value <= -kMateBound) value += ply;
        entry->move = static_cast<std::uint16_t>(data);
        entry->value = value;
        entry->eval = static_cast<std::int16_t>(data >> kEvalShift);
        entry->depth = DepthOf(data);
        entry->bound = BoundOf(data);
        return true;
    }
    return false;
}

void TranspositionTable::Store(std::uint64_t key, int ply, CellIndex move, int value, int eval,
                               int depth, Bound bound) {
    if (value >= kMateBound) value += ply;
    if (value <= -kMateBound) value -= ply;
    Bucket& bucket = BucketOf(key);
    PackedEntry* target = nullptr;
    int worst = 1 << 30;
    for (PackedEntry& s : bucket.entries) {
        const std::uint64_t data = s.data.load(std::memory_order_relaxed);
        const std::uint64_t check = s.check.load(std::memory_order_relaxed);
        if ((check ^ data) == key) {
            // Keep a deeper result of this search, and the old move if none is new.
            if (GenerationOf(data) == generation_ && DepthOf(data) > depth + 2 &&
                bound != Bound::kExact) {
                return;
            }
            if (move == 0) move = static_cast<std::uint16_t>(data);
            target = &s;
            break;
        }
        const int age = (generation_ - GenerationOf(data)) & kGenerationMask;
        const int worth = BoundOf(data) == Bound::kNone ? -1000 : DepthOf(data) - 8 * age;
        if (worth < worst) {
            worst = worth;
            target = &s;
        }
    }
    const std::uint64_t data =
        Pack(move, value, eval, std::clamp(depth + kDepthBias, 0, 255), bound, generation_);
    target->data.store(data, std::memory_order_relaxed);
    target->check.store(key ^ data, std::memory_order_relaxed);
}

}  // namespace quintara::strong
