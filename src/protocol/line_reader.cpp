#include "protocol/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quintara {

ByteSource FileDescriptorSource(int fd) {
    return [fd](char* buffer, std::size_t size) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(fd, buffer, size);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) return 0;
        }
    };
}

LineReader::LineReader(ByteSource source, std::size_t maxLineBytes,
                       std::function<void()> beforeRead)
    : source_(std::move(source)),
      maxLineBytes_(maxLineBytes),
      beforeRead_(std::move(beforeRead)),
      buffer_(maxLineBytes + 1) {}

LineReader::Line LineReader::Next() {
    for (;;) {
        const char* held = buffer_.data() + start_;
        const std::size_t heldSize = end_ - start_;
        const auto* lineEnd =
            static_cast<const char*>(std::memchr(held + scanned_, '\n', heldSize - scanned_));
        if (lineEnd != nullptr) {
            const auto length = static_cast<std::size_t>(lineEnd - held);
            start_ += length + 1;
            scanned_ = 0;
            if (!dropping_) return {Status::kLine, std::string_view(held, length)};
            dropping_ = false;  // the too-long line ends here
            continue;
        }

        // No line end among the bytes held.
        if (dropping_) {
            start_ = end_ = scanned_ = 0;
        } else if (heldSize > maxLineBytes_) {
            start_ = end_ = scanned_ = 0;
            dropping_ = true;
            return {Status::kTooLong, {}};
        } else {
            scanned_ = heldSize;
        }
        if (Fill()) continue;

        dropping_ = false;
        if (start_ == end_) return {Status::kEnd, {}};
        const std::string_view last(buffer_.data() + start_, end_ - start_);
        start_ = end_;
        scanned_ = 0;
        return {Status::kLine, last};
    }
}

bool LineReader::Fill() {
    if (ended_) return false;
    if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    if (beforeRead_) beforeRead_();
    const std::size_t got = source_(buffer_.data() + end_, buffer_.size() - end_);
    if (got == 0) {
        ended_ = true;
        return false;
    }
    end_ += got;
    return true;
}

}  // namespace quintara
