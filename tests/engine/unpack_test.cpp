/*
 * Checks the two unpackers, UnpackStream and UnpackStreamChecked, on hand-written byte streams and
 * on streams put together by StreamBuilder. Well-formed streams mostly go through UnpackBoth,
 * which runs both forms and demands the same output; damaged ones go only to the checked form,
 * which must return no value. The builder emits a raw first byte, then codes whose control bits
 * sit in tag bytes mixed with data bytes, and End must come last because it appends the end code.
 */
#include "engine/unpack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quintara {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Assembles streams code by code, placing each tag byte where its first bit is
// needed, so that fixtures read as the codes they contain.
class StreamBuilder {
  public:
    explicit StreamBuilder(std::uint8_t first) { bytes_.push_back(first); }

    StreamBuilder& Bits(const std::vector<int>& bits) {
        for (int b : bits) Bit(b);
        return *this;
    }
    StreamBuilder& Byte(std::uint8_t b) {
        bytes_.push_back(b);
        return *this;
    }
    // Writes n without its leading 1 bit, each remaining bit followed by a flag that is 1 while
    // more follow. For 9, binary 1001, this gives 0,1, 0,1, 1,0. The number must be at least 2, as
    // 0 and 1 would emit no bits at all.
    StreamBuilder& Gamma(std::size_t n) {
        int top = 0;
        while ((n >> (top + 1)) != 0) ++top;
        for (int i = top - 1; i >= 0; --i) Bits({static_cast<int>((n >> i) & 1), i > 0 ? 1 : 0});
        return *this;
    }
    StreamBuilder& Literal(std::uint8_t b) { return Bits({0}).Byte(b); }
    // The code byte holds the distance in its upper seven bits and the length less 2 in its
    // lowest: 0x05 copies 3 bytes from 2 back. Distance 0 ends the stream.
    StreamBuilder& ShortMatch(std::uint8_t code) { return Bits({1, 1, 0}).Byte(code); }
    // A first number of 2 stands for the remembered distance, which is why Match adds 3 to its
    // high part and never produces 2.
    StreamBuilder& Repeat(std::size_t length) { return Bits({1, 0}).Gamma(2).Gamma(length); }
    // Distance 300 is sent as the number 4 (300 >> 8 is 1, plus 3) and the byte 44. The length is
    // the coded one; the unpacker lengthens it for some distances.
    StreamBuilder& Match(std::size_t distance, std::size_t coded_length) {
        return Bits({1, 0}).Gamma((distance >> 8) + 3).Byte(distance & 0xFF).Gamma(coded_length);
    }
    // Four bits hold the distance, so it ranges from 0 to 15; 0 writes a zero byte instead of
    // copying.
    StreamBuilder& SingleByte(int back) {
        return Bits({1, 1, 1, back >> 3 & 1, back >> 2 & 1, back >> 1 & 1, back & 1});
    }
    Bytes End() {
        ShortMatch(0x00);
        return bytes_;
    }

  private:
    void Bit(int b) {
        // A tag byte is reserved only when a bit is needed, so data bytes already added stay ahead
        // of it. Its bits fill from the top: two short matches, 110 and 110, give 0xD8, with the
        // first match's data byte after it.
        if (left_ == 0) {
            tag_at_ = bytes_.size();
            bytes_.push_back(0);
            left_ = 8;
        }
        --left_;
        if (b) bytes_[tag_at_] |= static_cast<std::uint8_t>(1 << left_);
    }

    Bytes bytes_;
    // An index rather than a pointer, because bytes_ may reallocate as it grows.
    std::size_t tag_at_ = 0;
    int left_ = 0;
};

// Unpacks with both forms into a roomy buffer and checks they agree.
Bytes UnpackBoth(const Bytes& stream, std::size_t room = 1 << 17) {
    // UnpackStream is given no size, so the buffer must be large enough for the whole output. The
    // fill differs from the zeros in the other buffer, so a byte counted but not written shows up
    // as a mismatch.
    Bytes fast(room + 64, 0xEE);
    const std::int32_t n = UnpackStream(stream.data(), fast.data());
    Bytes checked(room);
    const auto m = UnpackStreamChecked(stream, checked);
    EXPECT_TRUE(m.has_value());
    EXPECT_EQ(m.value_or(0), static_cast<std::size_t>(n));
    fast.resize(static_cast<std::size_t>(n));
    checked.resize(m.value_or(0));
    EXPECT_EQ(fast, checked);
    return fast;
}

struct ExampleCase {
    const char* name;
    Bytes stream;
    Bytes expected;
};

TEST(UnpackTest, ExampleStreams) {
    const ExampleCase cases[] = {
        {"end code alone", {0x41, 0xC0, 0x00}, {0x41}},
        {"short-match byte 01 also ends", {0x41, 0xC0, 0x01}, {0x41}},
        {"short match distance 1 length 3", {0x41, 0xD8, 0x03, 0x00}, {0x41, 0x41, 0x41, 0x41}},
        {"literal, single byte 2 back, zero byte",
         {0x41, 0x72, 0x42, 0xE1, 0x80, 0x00},
         {0x41, 0x42, 0x41, 0x00}},
        {"short match then repeat at remembered distance",
         {0x41, 0x68, 0x42, 0x05, 0xB0, 0x00},
         {0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x41, 0x42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnpackBoth(c.stream), c.expected);
    }
}

TEST(UnpackTest, GammaNumbersReadAsRepeatLengths) {
    // Control bits of a gamma number and its value.
    const std::pair<std::vector<int>, std::size_t> gammas[] = {
        {{0, 0}, 2},       {{1, 0}, 3},       {{0, 1, 0, 0}, 4},       {{0, 1, 1, 0}, 5},
        {{1, 1, 0, 0}, 6}, {{1, 1, 1, 0}, 7}, {{0, 1, 0, 1, 1, 0}, 9},
    };
    for (const auto& [bits, value] : gammas) {
        SCOPED_TRACE(value);
        // 'A', a short match at distance 1 (remembering it), then a repeat of L.
        const Bytes stream =
            StreamBuilder(0x41).ShortMatch(0x02).Bits({1, 0}).Gamma(2).Bits(bits).End();
        // The 3 is the first byte plus the short match's two. A repeat copies exactly its coded
        // length, without the extra an explicit match at distance 1 gets.
        EXPECT_EQ(UnpackBoth(stream), Bytes(3 + value, 0x41));
    }
}

TEST(UnpackTest, ExplicitDistanceAdjustsLength) {
    // The pairs 127 and 128, 1279 and 1280, 31999 and 32000 sit on either side of each change in
    // the added length: 2, then 0, 1 and 2 again.
    const struct {
        std::size_t distance;
        std::size_t copied;  // with coded length 2
    } cases[] = {{1, 4},    {100, 4},  {127, 4},   {128, 2},   {200, 2},  {1279, 2},
                 {1280, 3}, {2000, 3}, {31999, 3}, {32000, 4}, {40000, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        StreamBuilder builder(0);
        Bytes expected{0};
        // Starts at 1 because the builder's first byte already counts, so the match reaches back
        // exactly to the start of the output.
        for (std::size_t i = 1; i < c.distance; ++i) {
            // The second term keeps the filler from repeating every 256 bytes, so a distance wrong
            // by 256 would copy different values.
            const auto b = static_cast<std::uint8_t>(i * 7 + i / 251);
            builder.Literal(b);
            expected.push_back(b);
        }
        builder.Match(c.distance, 2);
        for (std::size_t i = 0; i < c.copied; ++i) {
            // Reads from the growing vector, so at distance 1 the copy picks up bytes it has just
            // added.
            expected.push_back(expected[expected.size() - c.distance]);
        }
        EXPECT_EQ(UnpackBoth(builder.End()), expected);
    }
}

TEST(UnpackTest, MatchesRememberTheirDistanceAndOverlapRepeats) {
    // 1 2 3, explicit match at distance 3 of 2+2 bytes (overlapping itself),
    // a repeat of 3 at the remembered distance 3, a short match at distance 2
    // which the next repeat uses, and a single byte from 4 back.
    const Bytes stream = StreamBuilder(1)
                             .Literal(2)
                             .Literal(3)
                             .Match(3, 2)
                             .Repeat(3)
                             .ShortMatch(2 << 1)
                             .Repeat(2)
                             .SingleByte(4)
                             .End();
    const Bytes expected{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 3, 1, 3, 1, 3};
    EXPECT_EQ(UnpackBoth(stream), expected);
}

TEST(UnpackTest, CheckedFormRefusesBadStreams) {
    const Bytes good = StreamBuilder(0x41).Literal(0x42).ShortMatch(0x05).End();  // 5 bytes out
    // Each room is large enough unless room is the point of the case. The distance of 300 gets
    // 1000 bytes, so it can only fail for reaching before the two bytes written.
    const struct {
        const char* name;
        Bytes stream;
        std::size_t room;
    } cases[] = {
        {"empty source", {}, 16},
        {"missing end code", Bytes(good.begin(), good.end() - 1), 16},
        {"cut inside a code", Bytes(good.begin(), good.begin() + 3), 16},
        {"trailing byte after the end code",
         [&] {
             Bytes s = good;
             s.push_back(0);
             return s;
         }(),
         16},
        {"output overruns the destination", good, 4},
        {"no room even for the first byte", good, 0},
        {"short match before the start", StreamBuilder(0x41).ShortMatch(2 << 1).End(), 16},
        {"single byte before the start", StreamBuilder(0x41).SingleByte(2).End(), 16},
        {"repeat with no remembered distance", StreamBuilder(0x41).Repeat(2).End(), 16},
        {"explicit distance zero", StreamBuilder(0x41).Match(0, 2).End(), 16},
        {"explicit distance before the start", StreamBuilder(0x41).Literal(1).Match(300, 2).End(),
         1000},
        {"gamma that never stops", Bytes{0x41, 0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out(c.room);
        EXPECT_EQ(UnpackStreamChecked(c.stream, out), std::nullopt);
    }
}

TEST(UnpackTest, CheckedFormReportsShortOutputAndFitsExactly) {
    const Bytes stream = StreamBuilder(0x41).Literal(0x42).ShortMatch(0x05).End();
    Bytes exact(5);
    EXPECT_EQ(UnpackStreamChecked(stream, exact), 5u);
    EXPECT_EQ(exact, (Bytes{0x41, 0x42, 0x41, 0x42, 0x41}));
    Bytes larger(6);
    // Output shorter than the destination is not an error; the caller learns of it from the
    // returned count.
    EXPECT_EQ(UnpackStreamChecked(stream, larger), 5u);
}

}  // namespace
}  // namespace quintara
