#include "packer.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "engine/unpack.h"

namespace quintara {
namespace {

// Match finder: hash chains over three-byte prefixes, nearest first.
inline constexpr int kHashBits = 16;
inline constexpr std::size_t kHashSize = std::size_t{1} << kHashBits;
inline constexpr std::size_t kMinHashedMatch = 3;
inline constexpr int kMaxChainSteps = 96;
// A match this long is taken without searching the chain further.
inline constexpr std::size_t kNiceLength = 2048;
inline constexpr std::uint32_t kNoPosition = 0xFFFFFFFFu;

// Costs in bits of each code, for choosing between them.
inline constexpr int kLiteralBits = 9;
inline constexpr int kSingleByteCodeBits = 3 + kSingleByteBits;
inline constexpr int kShortMatchBits = 3 + 8;
inline constexpr int kMatchPrefixBits = 2;
inline constexpr int kMinGammaBits = 2;
inline constexpr std::size_t kMinCodedLength = 2;

// Bits of the gamma code of `n` (n >= 2).
int GammaBits(std::size_t n) {
    return 2 * (std::bit_width(n) - 1);
}

// Bits of an explicit-distance match of `length` at `distance`, or a large
// number when the length is too short to be coded at that distance.
int ExplicitMatchBits(std::size_t distance, std::size_t length) {
    const std::size_t adjust = MatchLengthAdjustment(distance);
    if (length < kMinCodedLength + adjust) return 1 << 20;
    return kMatchPrefixBits + GammaBits((distance >> kDistanceLowBits) + kDistanceCodeBase) + 8 +
           GammaBits(length - adjust);
}

int RepeatMatchBits(std::size_t length) {
    return kMatchPrefixBits + kMinGammaBits + GammaBits(length);
}

// Writes control bits into tag bytes placed where their first bit is needed,
// and data bytes in the order the codes need them.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void Bit(unsigned bit) {
        if (bits_left_ == 0) {
            tag_at_ = out_.size();
            out_.push_back(0);
            bits_left_ = 8;
        }
        --bits_left_;
        if (bit) out_[tag_at_] |= static_cast<std::uint8_t>(1u << bits_left_);
    }

    void Byte(std::uint8_t byte) { out_.push_back(byte); }

    void Gamma(std::size_t n) {
        const int top = std::bit_width(n) - 1;
        for (int i = top - 1; i >= 0; --i) {
            Bit((n >> i) & 1u);
            Bit(i > 0 ? 1 : 0);
        }
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::size_t tag_at_ = 0;
    int bits_left_ = 0;
};

enum class Code { kLiteral, kSingleByte, kShortMatch, kRepeatMatch, kMatch };

struct Choice {
    Code code = Code::kLiteral;
    std::size_t length = 1;
    std::size_t distance = 0;  // back distance; for kSingleByte 0 means a zero byte
    int bits = kLiteralBits;

    // Bits saved against sending the same bytes as literals.
    int Saving() const { return static_cast<int>(length) * kLiteralBits - bits; }
};

class Packer {
  public:
    explicit Packer(std::span<const std::uint8_t> data)
        : data_(data), head_(kHashSize, kNoPosition), prev_(data.size(), kNoPosition) {}

    std::vector<std::uint8_t> Run() {
        std::vector<std::uint8_t> out;
        out.reserve(data_.size() / 8 + 16);
        BitWriter writer(out);
        writer.Byte(data_[0]);
        std::size_t pos = 1;
        while (pos < data_.size()) {
            InsertBefore(pos);
            Choice choice = Best(pos);
            if (choice.length > 1 && pos + 1 < data_.size()) {
                // Lazy step: a better code one byte on may be worth a cheap byte now.
                const Choice here = Cheapest(pos);
                InsertBefore(pos + 1);
                const Choice next = Best(pos + 1);
                if (here.Saving() + next.Saving() > choice.Saving() &&
                    next.length + 1 >= choice.length) {
                    choice = here;
                }
            }
            Emit(writer, choice);
            pos += choice.length;
        }
        writer.Bit(1);
        writer.Bit(1);
        writer.Bit(0);
        writer.Byte(kEndCode);
        return out;
    }

  private:
    std::size_t Hash(std::size_t pos) const {
        const std::uint32_t v = data_[pos] | data_[pos + 1] << 8 | data_[pos + 2] << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    // Enters every position before `end` into the hash chains.
    void InsertBefore(std::size_t end) {
        end = std::min(end, data_.size() - std::min(data_.size(), kMinHashedMatch - 1));
        for (; next_insert_ < end; ++next_insert_) {
            const std::size_t h = Hash(next_insert_);
            prev_[next_insert_] = head_[h];
            head_[h] = static_cast<std::uint32_t>(next_insert_);
        }
    }

    std::size_t MatchLength(std::size_t pos, std::size_t distance) const {
        const std::size_t limit = data_.size() - pos;
        std::size_t n = 0;
        const std::uint8_t* a = data_.data() + pos;
        const std::uint8_t* b = a - distance;
        while (n < limit && a[n] == b[n]) ++n;
        return n;
    }

    // The cheapest one-byte code for the byte at `pos`.
    Choice Cheapest(std::size_t pos) const {
        const std::uint8_t byte = data_[pos];
        if (byte == 0) return {Code::kSingleByte, 1, 0, kSingleByteCodeBits};
        const std::size_t reach = std::min(pos, kSingleByteMaxDistance);
        for (std::size_t d = 1; d <= reach; ++d) {
            if (data_[pos - d] == byte) return {Code::kSingleByte, 1, d, kSingleByteCodeBits};
        }
        return {};
    }

    // Considers a match of `length` at `distance` (and its shorter forms that
    // a short match can code) and keeps it in `best` if it saves more.
    void Consider(Choice& best, std::size_t distance, std::size_t length) const {
        if (distance == repeat_ && length >= kMinCodedLength) {
            Choice c{Code::kRepeatMatch, length, distance, RepeatMatchBits(length)};
            if (c.Saving() > best.Saving()) best = c;
        }
        if (distance <= kShortMatchMaxDistance && length >= kShortMatchMinLength) {
            const std::size_t n = std::min<std::size_t>(length, kShortMatchMinLength + 1);
            Choice c{Code::kShortMatch, n, distance, kShortMatchBits};
            if (c.Saving() > best.Saving()) best = c;
        }
        const int bits = ExplicitMatchBits(distance, length);
        Choice c{Code::kMatch, length, distance, bits};
        if (c.Saving() > best.Saving()) best = c;
    }

    // The code that saves the most bits at `pos`, given the remembered distance.
    Choice Best(std::size_t pos) const {
        if (pos >= data_.size()) return {};
        Choice best = Cheapest(pos);
        if (repeat_ != 0 && repeat_ <= pos) Consider(best, repeat_, MatchLength(pos, repeat_));
        // Length-two and length-three matches nearby, which the hash may miss.
        const std::size_t reach = std::min(pos, kShortMatchMaxDistance);
        if (pos + 1 < data_.size()) {
            for (std::size_t d = 1; d <= reach; ++d) {
                if (data_[pos - d] == data_[pos] && data_[pos - d + 1] == data_[pos + 1]) {
                    Consider(best, d, MatchLength(pos, d));
                    break;
                }
            }
        }
        if (pos + kMinHashedMatch > data_.size()) return best;
        std::size_t longest = 0;
        std::uint32_t candidate = head_[Hash(pos)];
        for (int step = 0; step < kMaxChainSteps && candidate != kNoPosition; ++step) {
            const std::size_t distance = pos - candidate;
            const std::size_t length = MatchLength(pos, distance);
            if (length > longest) {
                longest = length;
                Consider(best, distance, length);
                if (length >= kNiceLength) break;
            }
            candidate = prev_[candidate];
        }
        return best;
    }

    void Emit(BitWriter& writer, const Choice& c) {
        switch (c.code) {
            case Code::kLiteral:
                writer.Bit(0);
                writer.Byte(data_[current_]);
                break;
            case Code::kSingleByte:
                writer.Bit(1);
                writer.Bit(1);
                writer.Bit(1);
                for (int i = kSingleByteBits - 1; i >= 0; --i) writer.Bit((c.distance >> i) & 1u);
                break;
            case Code::kShortMatch:
                writer.Bit(1);
                writer.Bit(1);
                writer.Bit(0);
                writer.Byte(
                    static_cast<std::uint8_t>(c.distance << 1 | (c.length - kShortMatchMinLength)));
                repeat_ = c.distance;
                break;
            case Code::kRepeatMatch:
                writer.Bit(1);
                writer.Bit(0);
                writer.Gamma(kRepeatMatchCode);
                writer.Gamma(c.length);
                break;
            case Code::kMatch:
                writer.Bit(1);
                writer.Bit(0);
                writer.Gamma((c.distance >> kDistanceLowBits) + kDistanceCodeBase);
                writer.Byte(static_cast<std::uint8_t>(c.distance));
                writer.Gamma(c.length - MatchLengthAdjustment(c.distance));
                repeat_ = c.distance;
                break;
        }
        current_ += c.length;
    }

    std::span<const std::uint8_t> data_;
    std::vector<std::uint32_t> head_;
    std::vector<std::uint32_t> prev_;
    std::size_t next_insert_ = 0;
    std::size_t repeat_ = 0;
    std::size_t current_ = 1;
};

}  // namespace

std::vector<std::uint8_t> PackStream(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    return Packer(data).Run();
}

}  // namespace quintara
