#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/resource.h"
#include "engine/unpack.h"

namespace quintara {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The module generated at build time from this very source file, once packed
// and once raw (see CMakeLists.txt).
TEST(ProgramResourcesTest, GeneratedModuleHoldsPackedAndRawResources) {
    const Bytes original = ReadFile(QUINTARA_SAMPLE_FILE);
    ASSERT_FALSE(original.empty());
    const ResourceModule& module = ProgramResources();
    EXPECT_EQ(module.count, 2u);

    const auto raw = FindResource(module, "SAMPLE", "RAW");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(Bytes(raw->begin(), raw->end()), original);

    const auto packed = FindResource(module, "SAMPLE", "DICT");
    ASSERT_TRUE(packed.has_value());
    EXPECT_LT(packed->size(), original.size());
    Bytes unpacked(original.size());
    EXPECT_EQ(UnpackStreamChecked(*packed, unpacked), original.size());
    EXPECT_EQ(unpacked, original);

    EXPECT_FALSE(FindResource(module, "SAMPLE", "OTHER").has_value());
    EXPECT_FALSE(FindResource(module, "SAMPL", "RAW").has_value());
}

}  // namespace
}  // namespace quintara
