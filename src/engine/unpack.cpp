#include "engine/unpack.h"

namespace quintara {
namespace {

inline constexpr int kTagBits = 8;
inline constexpr unsigned kTopBit = 0x80;

// The one decoder of the stream format. With kChecked false it trusts the
// stream completely and compiles to a plain single pass; with kChecked true
// every read, write and back reference is bounded, and `Run` returns false on
// the first violation.
template <bool kChecked>
class Decoder {
  public:
    Decoder(const std::uint8_t* source, const std::uint8_t* source_end, std::uint8_t* destination,
            std::uint8_t* destination_end)
        : in_(source),
          in_end_(source_end),
          out_begin_(destination),
          out_(destination),
          out_end_(destination_end) {}

    // Decodes the whole stream; false only in checked mode, on a bad stream.
    bool Run() {
        std::uint8_t first;
        if (!ReadByte(first) || !Put(first)) return false;
        for (;;) {
            unsigned bit;
            if (!ReadBit(bit)) return false;
            if (bit == 0) {
                std::uint8_t literal;
                if (!ReadByte(literal) || !Put(literal)) return false;
                continue;
            }
            if (!ReadBit(bit)) return false;
            if (bit == 0) {
                if (!Match()) return false;
                continue;
            }
            if (!ReadBit(bit)) return false;
            if (bit == 0) {
                std::uint8_t code;
                if (!ReadByte(code)) return false;
                const std::size_t distance = code >> 1;
                if (distance == 0) return true;  // end code
                distance_ = distance;
                if (!Copy(distance, kShortMatchMinLength + (code & 1u))) return false;
                continue;
            }
            std::size_t back = 0;
            for (int i = 0; i < kSingleByteBits; ++i) {
                if (!ReadBit(bit)) return false;
                back = back * 2 + bit;
            }
            if (back == 0) {
                if (!Put(0)) return false;
            } else if (!Copy(back, 1)) {
                return false;
            }
        }
    }

    const std::uint8_t* in() const { return in_; }
    std::size_t written() const { return static_cast<std::size_t>(out_ - out_begin_); }

  private:
    // A match after the control bits 1 0: repeat or explicit distance.
    bool Match() {
        std::size_t code;
        if (!ReadGamma(code)) return false;
        std::size_t length;
        if (code == kRepeatMatchCode) {
            if (!ReadGamma(length)) return false;
            return Copy(distance_, length);
        }
        std::uint8_t low;
        if (!ReadByte(low)) return false;
        distance_ = ((code - kDistanceCodeBase) << kDistanceLowBits) + low;
        if (!ReadGamma(length)) return false;
        return Copy(distance_, length + MatchLengthAdjustment(distance_));
    }

    bool ReadByte(std::uint8_t& byte) {
        if constexpr (kChecked) {
            if (in_ == in_end_) return false;
        }
        byte = *in_++;
        return true;
    }

    bool ReadBit(unsigned& bit) {
        if (bits_left_ == 0) {
            std::uint8_t tag;
            if (!ReadByte(tag)) return false;
            tag_ = tag;
            bits_left_ = kTagBits;
        }
        --bits_left_;
        bit = (tag_ & kTopBit) != 0;
        tag_ <<= 1;
        return true;
    }

    // Gamma number: start at 1, then (double and add a bit, read a go-on bit).
    bool ReadGamma(std::size_t& value) {
        value = 1;
        unsigned bit;
        do {
            if (!ReadBit(bit)) return false;
            value = value * 2 + bit;
            if constexpr (kChecked) {
                // No length or distance code can exceed the output's size.
                if (value > static_cast<std::size_t>(out_end_ - out_begin_) + kDistanceCodeBase)
                    return false;
            }
            if (!ReadBit(bit)) return false;
        } while (bit != 0);
        return true;
    }

    bool Put(std::uint8_t byte) {
        if constexpr (kChecked) {
            if (out_ == out_end_) return false;
        }
        *out_++ = byte;
        return true;
    }

    // Appends `length` bytes one at a time, each taken `distance` back, so a
    // distance shorter than the length repeats the last bytes.
    bool Copy(std::size_t distance, std::size_t length) {
        if constexpr (kChecked) {
            if (distance == 0 || distance > written()) return false;
            if (length > static_cast<std::size_t>(out_end_ - out_)) return false;
        }
        const std::uint8_t* from = out_ - distance;
        for (std::size_t i = 0; i < length; ++i) *out_++ = *from++;
        return true;
    }

    const std::uint8_t* in_;
    const std::uint8_t* in_end_;
    std::uint8_t* out_begin_;
    std::uint8_t* out_;
    std::uint8_t* out_end_;
    std::size_t distance_ = 0;
    unsigned tag_ = 0;
    int bits_left_ = 0;
};

}  // namespace

std::int32_t UnpackStream(const std::uint8_t* source, std::uint8_t* destination) {
    Decoder<false> decoder(source, nullptr, destination, nullptr);
    decoder.Run();
    return static_cast<std::int32_t>(decoder.written());
}

std::optional<std::size_t> UnpackStreamChecked(std::span<const std::uint8_t> source,
                                               std::span<std::uint8_t> destination) {
    Decoder<true> decoder(source.data(), source.data() + source.size(), destination.data(),
                          destination.data() + destination.size());
    if (!decoder.Run() || decoder.in() != source.data() + source.size()) return std::nullopt;
    return decoder.written();
}

}  // namespace quintara
