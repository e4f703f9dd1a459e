// The moves that the threads of one think are searching at this moment, each
// marked by a key of its node and itself in a small table without locks. A
// thread that meets a move another thread is searching puts it last at that
// node, so that the threads spread over the tree instead of searching the
// same moves side by side and meeting only in the transposition table. A mark
// lost to a collision, or two threads marking at once, costs only the order:
// every move is still searched.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/types.h"

namespace quintara::strong {

class BusyMoves {
  public:
    static constexpr int kSlots = 1 << 15;  // 256 KiB

    BusyMoves() : slots_(std::make_unique<std::atomic<std::uint64_t>[]>(kSlots)) { Clear(); }

    // Forgets every mark. Not while a search runs.
    void Clear() {
        for (int i = 0; i < kSlots; ++i) slots_[i].store(0, std::memory_order_relaxed);
    }

    // The key of `move` in the node whose hash is `node`; never 0.
    static std::uint64_t Key(std::uint64_t node, CellIndex move) {
        const std::uint64_t key = node ^ (static_cast<std::uint64_t>(move) * 0x9E3779B97F4A7C15ULL);
        return key != 0 ? key : 1;
    }
    bool IsBusy(std::uint64_t key) const {
        return Slot(key).load(std::memory_order_relaxed) == key;
    }
    void Mark(std::uint64_t key) { Slot(key).store(key, std::memory_order_relaxed); }
    // Takes the mark away, unless another move's mark has replaced it since.
    void Unmark(std::uint64_t key) {
        std::uint64_t expected = key;
        Slot(key).compare_exchange_strong(expected, 0, std::memory_order_relaxed);
    }

  private:
    std::atomic<std::uint64_t>& Slot(std::uint64_t key) const { return slots_[key & (kSlots - 1)]; }

    std::unique_ptr<std::atomic<std::uint64_t>[]> slots_;
};

}  // namespace quintara::strong
