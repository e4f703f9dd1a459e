#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "game/coords.h"

namespace quintara {
namespace {

constexpr char kTokenSeparator = ' ';
constexpr int kDecimalBase = 10;
// Ranks are read up to this value and held there: every larger number is as
// invalid as this one, and holding it keeps the arithmetic from overflowing.
constexpr int kRankCeiling = kLastRank + 1;
constexpr char kLastColumnLetter = kFirstColumnLetter + kBoardSize - 1;

// New files are readable and writable by all, less the umask, as fopen makes them.
constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
// Tries at a free temporary name before giving up.
constexpr int kTemporaryNameAttempts = 100;

// The white space of the C locale, which separates tokens.
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char ToUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Writes all of `text` to `fd`, resuming after short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Creates a new, empty file beside `target` with a name no other file has:
// its descriptor and name, or -1 when none could be made.
int CreateTemporaryBeside(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The file a write to `path` is meant for: a symbolic link is followed, so
// that the link stays and the file it names is replaced.
std::string ReplacementTarget(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

// Makes a finished rename durable; a directory that cannot be synced leaves the
// file written all the same, so failures here are not reported.
void SyncDirectoryOf(const std::string& path) {
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string FormatRecord(const GameRecord& record) {
    std::string text;
    for (int i = 0; i < record.recordLength; ++i) {
        if (i > 0) text += kTokenSeparator;
        text += MoveName(record.moves[i]);
    }
    return text;
}

MoveCode ParseRecordToken(std::string_view token) {
    if (token.empty() || token.size() > kMaxRecordTokenLength) return kNoPoint;
    const char letter = ToUpperAscii(token[0]);

    std::size_t i = 1;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    int rank = 0;
    for (; i < token.size() && IsDigit(token[i]); ++i) {
        rank = std::min(rank * kDecimalBase + (token[i] - '0'), kRankCeiling);
    }
    if (i == firstDigit) return kNoPoint;
    if (negative) rank = -rank;

    if (letter < kFirstColumnLetter || letter > kLastColumnLetter) return kNoPoint;
    if (rank < kFirstRank || rank > kLastRank) return kNoPoint;
    return MoveAt(letter - kFirstColumnLetter + 1, rank);
}

RecordTokenReader::RecordTokenReader(std::string_view text) : text_(text) {
    if (text_.starts_with(kUtf8ByteOrderMark)) position_ = kUtf8ByteOrderMark.size();
}

std::optional<std::string_view> RecordTokenReader::Next() {
    while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
    if (position_ >= text_.size()) return std::nullopt;
    const std::size_t start = position_;
    while (position_ < text_.size() && !IsSpace(text_[position_])) ++position_;
    return text_.substr(start, position_ - start);
}

bool WriteRecordFile(const std::string& path, const std::string& text) {
    const std::string target = ReplacementTarget(path);
    std::string temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) return false;

    struct stat existing {};
    bool ok = true;
    if (::stat(target.c_str(), &existing) == 0) {
        // Only a regular file that we may write is replaced; anything else stays
        // and the save fails. The rename alone would pass over a write protection.
        ok = S_ISREG(existing.st_mode) &&
             ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 &&
             ::fchmod(fd, existing.st_mode & kPermissionBits) == 0;
    }
    ok = ok && WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectoryOf(target);
    return true;
}

RecordFileText ReadRecordFile(const std::string& path, std::size_t limit) {
    const RecordFileText kCannotOpen{RecordReadStatus::kCannotOpen, {}};
    const RecordFileText kTooLarge{RecordReadStatus::kTooLarge, {}};
    // Looked at before it is opened, so that no device is ever opened; the
    // open does not wait for a FIFO's writer should one have taken the name since.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return kCannotOpen;
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return kTooLarge;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return kCannotOpen;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return kCannotOpen;
    }

    // One byte more than the limit tells a file that grew past it.
    std::string text(limit + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return kCannotOpen;
        }
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (size > limit) return kTooLarge;
    text.resize(size);
    return {RecordReadStatus::kRead, std::move(text)};
}

}  // namespace quintara
