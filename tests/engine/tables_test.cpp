/*
 * Checks that LoadTables fills the pattern table buffers and the book buffer from packed
 * resources, and what it reports and keeps when a resource or an allocation fails. The fixture
 * packs sample contents once for the suite; each test then works on its own copy of the streams,
 * may drop or damage one, wraps them in a module and loads it. A message sink and a counting
 * allocator write to namespace-level variables, which SetUp resets, so tests can compare exact
 * messages and notice leaks.
 */
#include "engine/tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/types.h"
#include "packer.h"
#include "sample_data.h"

namespace quintara {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::string> shown;
void Record(const char* text) {
    shown.emplace_back(text);
}

// Allocator that fails on one chosen call and tracks what is outstanding.
int allocation_calls = 0;
// Compared with the call count after it is raised, so 1 fails the first call and 0 fails none.
int fail_on_call = 0;
// Counts successful allocations only, since the failing call returns before raising it. A release
// of a null pointer would lower it too, so it ends at zero only if releases match allocations one
// for one.
int outstanding = 0;
void* CountingAllocate(std::size_t size) {
    if (++allocation_calls == fail_on_call) return nullptr;
    ++outstanding;
    return std::malloc(size);
}
void CountingRelease(void* p) {
    --outstanding;
    std::free(p);
}

class TablesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < kPatternTableCount; ++i) {
            contents_[i] = MakeTableLikeBuffer(static_cast<std::uint32_t>(i + 1));
        }
        // The book takes the last slot, after the pattern tables, so one loop over slots covers
        // both kinds.
        contents_[kPatternTableCount] = Bytes(kBookBufferSize);
        for (std::size_t i = 0; i < kBookBufferSize; ++i) {
            // The i / 97 term shifts the pattern as it goes, so the records are not all alike.
            contents_[kPatternTableCount][i] =
                static_cast<std::uint8_t>(i % kBookRecordSize + i / 97);
        }
        for (int i = 0; i <= kPatternTableCount; ++i) packed_[i] = PackStream(contents_[i]);
    }

    void SetUp() override {
        shown.clear();
        SetMessageSink(Record);
        allocation_calls = 0;
        fail_on_call = 0;
        outstanding = 0;
        SetTableAllocatorForTesting(CountingAllocate, CountingRelease);
        // A fresh copy, so a test can damage a stream without spoiling the packed data the whole
        // suite shares.
        streams_.assign(std::begin(packed_), std::end(packed_));
    }

    void TearDown() override {
        // Must come before the counting allocator is taken out, so that the buffers return through
        // CountingRelease and the balance below is meaningful. Tests may already have freed the
        // tables, so a second call has to be harmless.
        FreeTables();
        EXPECT_EQ(outstanding, 0);
        SetTableAllocatorForTesting(nullptr, nullptr);
        SetMessageSink(nullptr);
    }

    // The module over `streams_`, leaving out the resource at `skip` (if any).
    ResourceModule Module(int skip = -1) {
        entries_.clear();
        for (int i = 0; i <= kPatternTableCount; ++i) {
            if (i == skip) continue;
            entries_.push_back({kTableResourceNames[i], kTableResourceType, streams_[i].data(),
                                streams_[i].size()});
        }
        // The result points into entries_ and streams_, so it holds only until the next call or a
        // change to the streams.
        return {entries_.data(), entries_.size()};
    }

    // Slots count from 0 but TableBuffer counts from 1: slot 2 is table 3, and the slot after the
    // last table is the book.
    const std::uint8_t* Buffer(int slot) {
        return slot < kPatternTableCount ? TableBuffer(slot + 1) : BookBuffer();
    }

    bool Holds(int slot) {
        const std::uint8_t* b = Buffer(slot);
        return b != nullptr && Bytes(b, b + contents_[slot].size()) == contents_[slot];
    }

    static inline Bytes contents_[kPatternTableCount + 1];
    static inline Bytes packed_[kPatternTableCount + 1];
    std::vector<Bytes> streams_;
    std::vector<ResourceEntry> entries_;
};

TEST_F(TablesTest, LoadsAllSixAndFreesThem) {
    // Cleared first, so that the count checked below must come from this load.
    BookRecordCount = 0;
    EXPECT_TRUE(LoadTables(Module()));
    EXPECT_TRUE(TablesReady());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(BookRecordCount, kBookRecords);
    for (int slot = 0; slot <= kPatternTableCount; ++slot) EXPECT_TRUE(Holds(slot)) << slot;
    EXPECT_EQ(TableBuffer(0), nullptr);
    EXPECT_EQ(TableBuffer(kPatternTableCount + 1), nullptr);

    // Loading again replaces the buffers rather than leaking them.
    EXPECT_TRUE(LoadTables(Module()));
    EXPECT_EQ(outstanding, kPatternTableCount + 1);

    EXPECT_TRUE(FreeTables());
    EXPECT_FALSE(TablesReady());
    EXPECT_EQ(outstanding, 0);
    for (int slot = 0; slot <= kPatternTableCount; ++slot) EXPECT_EQ(Buffer(slot), nullptr);
}

TEST_F(TablesTest, MissingResourceIsNamedAndItsBufferLeftAbsent) {
    constexpr int kSlot = 2;
    EXPECT_FALSE(LoadTables(Module(kSlot)));
    EXPECT_FALSE(TablesReady());
    EXPECT_EQ(shown, std::vector<std::string>{"Missing resource DICT3"});
    for (int slot = 0; slot <= kPatternTableCount; ++slot) {
        // One missing resource does not stop the others from loading.
        EXPECT_EQ(Holds(slot), slot != kSlot) << slot;
    }
    EXPECT_EQ(Buffer(kSlot), nullptr);
}

TEST_F(TablesTest, CorruptResourceIsNamedAndItsBufferLeftAbsent) {
    // A well-formed stream whose output is one byte less than the book needs, so only the unpacked
    // size is wrong.
    const Bytes short_book = PackStream(
        Bytes(contents_[kPatternTableCount].begin(), contents_[kPatternTableCount].end() - 1));
    // The opposite case: one byte more than the table's buffer holds.
    Bytes long_table = contents_[3];
    long_table.push_back(7);
    const struct {
        const char* name;
        int slot;
        Bytes stream;
    } cases[] = {
        {"truncated stream", 1, Bytes(packed_[1].begin(), packed_[1].end() - 1)},
        {"trailing byte", 0,
         [] {
             Bytes s = packed_[0];
             s.push_back(0);
             return s;
         }()},
        {"overruns its buffer", 3, PackStream(long_table)},
        {"unpacks short", kPatternTableCount, short_book},
        {"empty resource", 4, {}},
    };
    // The tables are not freed between cases. Slot 0, for example, loads well in the first case
    // and is damaged in the second, so its old contents must not survive the failed load.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        streams_.assign(std::begin(packed_), std::end(packed_));
        streams_[c.slot] = c.stream;
        EXPECT_FALSE(LoadTables(Module()));
        EXPECT_FALSE(TablesReady());
        EXPECT_EQ(shown, std::vector<std::string>{std::string("Corrupt resource ") +
                                                  kTableResourceNames[c.slot]});
        for (int slot = 0; slot <= kPatternTableCount; ++slot) {
            EXPECT_EQ(Holds(slot), slot != c.slot) << slot;
        }
    }
}

TEST_F(TablesTest, AllocationFailureFreesTheRestAndReadsNothing) {
    // Fails each allocation in turn. With failing at 3, two buffers are obtained before the null,
    // and both must be released again for outstanding to be 0.
    for (int failing = 1; failing <= kPatternTableCount + 1; ++failing) {
        SCOPED_TRACE(failing);
        shown.clear();
        // The count must restart for each load, or fail_on_call would not refer to a call within
        // it.
        allocation_calls = 0;
        fail_on_call = failing;
        // An empty module: reading any resource would show "Missing resource".
        EXPECT_FALSE(LoadTables(ResourceModule{nullptr, 0}));
        EXPECT_EQ(shown, std::vector<std::string>{"Alloc Mem error"});
        EXPECT_EQ(outstanding, 0);
        EXPECT_FALSE(TablesReady());
        for (int slot = 0; slot <= kPatternTableCount; ++slot) EXPECT_EQ(Buffer(slot), nullptr);
    }
}

}  // namespace
}  // namespace quintara
