// Reads a manager's input line by line in bounded memory. A line may be at
// most kMaxLineBytes long; a longer one is reported once as too long and the
// rest of it is read and dropped in fixed-size pieces, so no input can make
// the reader hold more than its buffer.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace quintara {

// The longest line a manager may send, without its line end. The longest
// command of the protocol, a BOARD line, takes a dozen bytes.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Fills `buffer` with up to `size` bytes of input and returns how many it
// gave: at least one, or 0 at the end of the input. It may block.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// The bytes read from file descriptor `fd`; a read error ends the input.
ByteSource FileDescriptorSource(int fd);

class LineReader {
  public:
    enum class Status {
        kLine,     // a whole line, in `text`
        kTooLong,  // a line over the bound; it has been, or will be, dropped whole
        kEnd,      // the input has ended
    };
    struct Line {
        Status status;
        // Without the line end ("\n"; a "\r" before it stays). Valid until the
        // next call of Next.
        std::string_view text;
    };

    // `beforeRead`, when given, is called before each read of the source,
    // which may block: the lines given until then are all the input holds.
    explicit LineReader(ByteSource source, std::size_t maxLineBytes = kMaxLineBytes,
                        std::function<void()> beforeRead = {});

    // The next line of the input. The last line needs no line end. A line of
    // more than maxLineBytes gives one kTooLong; the reader then reads on past
    // its end before it gives the line after it.
    Line Next();

  private:
    // Reads more input after the bytes held; false at the end of the input.
    bool Fill();

    ByteSource source_;
    std::size_t maxLineBytes_;
    std::function<void()> beforeRead_;
    std::vector<char> buffer_;  // maxLineBytes_ + 1 bytes: a longest line and its end
    std::size_t start_ = 0;     // the held line begins here
    std::size_t end_ = 0;       // and the bytes held end here
    std::size_t scanned_ = 0;   // bytes after start_ known to hold no line end
    bool dropping_ = false;     // inside a too-long line, after its report
    bool ended_ = false;
};

}  // namespace quintara
