#include "packer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "engine/types.h"
#include "engine/unpack.h"
#include "sample_data.h"

namespace quintara {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RandomBytes(std::size_t n, std::uint32_t seed) {
    Random random;
    random.Seed(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(random.Next());
    return b;
}

// Packs `data`, checks both unpackers give it back exactly from a stream that
// ends on the end code, and returns the packed size.
std::size_t RoundTrip(const Bytes& data) {
    const Bytes packed = PackStream(data);
    EXPECT_FALSE(packed.empty());
    if (packed.empty()) return 0;
    EXPECT_EQ(packed.back(), kEndCode);

    Bytes checked(data.size());
    EXPECT_EQ(UnpackStreamChecked(packed, checked), data.size());
    EXPECT_EQ(checked, data);

    Bytes fast(data.size() + 16, 0xEE);
    EXPECT_EQ(UnpackStream(packed.data(), fast.data()), static_cast<std::int32_t>(data.size()));
    fast.resize(data.size());
    EXPECT_EQ(fast, data);
    return packed.size();
}

TEST(PackerTest, RoundTripsVariedData) {
    Bytes every_value(256);
    for (int i = 0; i < 256; ++i) every_value[i] = static_cast<std::uint8_t>(i);
    Bytes every_value_twice = every_value;
    every_value_twice.insert(every_value_twice.end(), every_value.rbegin(), every_value.rend());
    every_value_twice.insert(every_value_twice.end(), every_value.begin(), every_value.end());

    Bytes runs;
    for (int i = 0; i < 300; ++i)
        runs.insert(runs.end(), static_cast<std::size_t>(i * 7 % 61 + 1),
                    static_cast<std::uint8_t>(i % 5 == 0 ? 0 : i));

    // Short repeats at every distance the codes distinguish.
    Bytes distances = RandomBytes(130000, 3);
    for (std::size_t d : {1, 2, 15, 16, 127, 128, 255, 256, 1279, 1280, 31999, 32000, 65535}) {
        const std::size_t at = 500 + d % 997 * 60;
        for (std::size_t k = 0; k < 6; ++k) distances[d + at + k] = distances[at + k];
    }

    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"one byte", {0x5A}},
        {"one zero byte", {0}},
        {"two bytes", {1, 2}},
        {"three equal bytes", {9, 9, 9}},
        {"all 256 values", every_value},
        {"all 256 values and back again", every_value_twice},
        {"runs of varied lengths", runs},
        {"random", RandomBytes(100000, 1)},
        {"random with repeats at coded distance bounds", distances},
        {"zeros", Bytes(100000, 0)},
        {"ones", Bytes(100000, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoundTrip(c.data);
    }
}

TEST(PackerTest, LongDistanceRepeatsAreMatched) {
    const Bytes block = RandomBytes(8192, 7);
    Bytes data = block;
    data.resize(600000, 0);
    data.insert(data.end(), block.begin(), block.end());
    const std::size_t size = RoundTrip(data);
    // The second copy costs a few bytes, not another 8 KB.
    EXPECT_LT(size, block.size() + block.size() / 4);
}

TEST(PackerTest, TableLikeBufferPacksSmall) {
    const Bytes table = MakeTableLikeBuffer(5);
    ASSERT_EQ(table.size(), kTableSize);
    EXPECT_LT(RoundTrip(table), 40000u);
    EXPECT_LT(RoundTrip(Bytes(kTableSize, 0)), 64u);
}

TEST(PackerTest, EmptyInputGivesNoStream) {
    EXPECT_TRUE(PackStream({}).empty());
}

}  // namespace
}  // namespace quintara
