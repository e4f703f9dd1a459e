#include "records/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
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
// Symbolic links a save follows before it takes them for a loop: the kernel's
// own limit on a path's links.
constexpr int kMaxLinkHops = 40;

// A temporary file's name is a stem, this mark, the saving process's ID, '-'
// and a count: "game.tqr.tmp-4711-0".
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr char kTemporaryNumberSeparator = '-';
constexpr std::size_t kMostNumberDigits = 10;  // of a process ID or a count
constexpr std::size_t kLongestTemporarySuffix =
    kTemporaryMark.size() + kMostNumberDigits + 1 + kMostNumberDigits;
// The limit on a name where the file system does not tell its own.
constexpr long kUsualNameMax = 255;
// A shortened stem ends in this and the name's hash in hex.
constexpr char kHashMark = '~';
constexpr int kHashHexDigits = 16;
constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
constexpr unsigned kHexDigitBits = 4;
constexpr unsigned kHexDigitMask = 0xF;
constexpr std::string_view kHexDigits = "0123456789abcdef";

// The permission bits that let someone write a file.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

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

constexpr bool IsUtf8Continuation(char c) {
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuationBits = 0x80;
    return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuationBits;
}

// The 64-bit FNV-1a hash of `text`, the same in every build.
std::uint64_t NameHash(std::string_view text) {
    std::uint64_t hash = kFnvOffsetBasis;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

// The file a save to `path` replaces or creates: `path` itself, or where its
// symbolic links lead when it is one; a link's relative target counts from the
// folder the link is in. nullopt when a link cannot be read or the links never
// reach an end, which sets `*loop`.
std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& path, bool* loop) {
    *loop = false;
    std::filesystem::path current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            *loop = errno == ELOOP;  // a loop among the folders on the way
            if (*loop) return std::nullopt;
            return current;  // a missing file is created; anything else fails later
        }
        if (!S_ISLNK(info.st_mode)) return current;
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) return std::nullopt;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    *loop = true;
    return std::nullopt;
}

// What every temporary name of a save to the file `name` (without its folder)
// starts with: the name, or a shortened name with its hash when the name and
// the longest suffix would pass `nameMax` (see WriteRecordFile).
std::string TemporaryStem(const std::string& name, std::size_t nameMax) {
    if (name.size() + kLongestTemporarySuffix <= nameMax) return name;
    std::string hash(kHashHexDigits, '0');
    std::uint64_t value = NameHash(name);
    for (int i = kHashHexDigits - 1; i >= 0; --i, value >>= kHexDigitBits) {
        hash[i] = kHexDigits[value & kHexDigitMask];
    }
    const std::size_t reserved = kLongestTemporarySuffix + 1 + hash.size();
    std::size_t keep = nameMax > reserved ? std::min(nameMax - reserved, name.size()) : 0;
    while (keep > 0 && IsUtf8Continuation(name[keep])) --keep;
    return name.substr(0, keep) + kHashMark + hash;
}

// The number of 1 to kMostNumberDigits digits at the start of `text`, which it
// then drops; nullopt when there is none.
std::optional<std::uint64_t> TakeNumber(std::string_view* text) {
    std::size_t digits = 0;
    std::uint64_t value = 0;
    while (digits < text->size() && IsDigit((*text)[digits])) {
        if (++digits > kMostNumberDigits) return std::nullopt;
        value = value * kDecimalBase + ((*text)[digits - 1] - '0');
    }
    if (digits == 0) return std::nullopt;
    text->remove_prefix(digits);
    return value;
}

// The process ID in `suffix` when it is exactly "PID-N", the rest of a
// temporary name after its stem and mark; nullopt for anything else.
std::optional<pid_t> TemporaryOwner(std::string_view suffix) {
    const std::optional<std::uint64_t> pid = TakeNumber(&suffix);
    if (!pid || *pid == 0 || *pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
    if (suffix.empty() || suffix.front() != kTemporaryNumberSeparator) return std::nullopt;
    suffix.remove_prefix(1);
    if (!TakeNumber(&suffix) || !suffix.empty()) return std::nullopt;
    return static_cast<pid_t>(*pid);
}

// Whether process `pid` exists, whoever's it is.
bool ProcessRuns(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes from `folder` the regular files named `stem`, kTemporaryMark and
// "PID-N" whose process PID no longer runs: the temporary files of saves
// killed before their rename.
void RemoveStaleTemporaries(const std::string& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = stem + std::string(kTemporaryMark);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        const std::optional<pid_t> owner = TemporaryOwner(name.substr(prefix.size()));
        if (!owner || ProcessRuns(*owner)) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Creates a new, empty file in `folder` named `stem` and a suffix no other file
// has: its descriptor and path, or -1 when none could be made.
int CreateTemporary(const std::string& folder, const std::string& stem, std::string& path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        path = folder + '/' + stem + std::string(kTemporaryMark) + std::to_string(::getpid()) +
               kTemporaryNumberSeparator + std::to_string(counter++);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Gives the new file `fd` the owner, group and permission bits of `old` as far
// as the process may: root may give a file away, a user may only hand it to a
// group of its own. The bits come last, as a change of owner clears the set-ID
// bits.
bool TakeOverOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be kept: the new file stays the process's own.
    }
    return ::fchmod(fd, old.st_mode & kPermissionBits) == 0;
}

// Makes a finished rename in `folder` durable; a folder that cannot be synced
// leaves the file written all the same, so failures here are not reported.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

RecordWriteStatus WriteRecordFile(const std::string& path, const std::string& text) {
    bool loop = false;
    const std::optional<std::filesystem::path> followed = FollowLinks(path, &loop);
    if (!followed) return loop ? RecordWriteStatus::kLinkLoop : RecordWriteStatus::kFailed;
    const std::filesystem::path& target = *followed;

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Only a regular file that we may write is replaced; anything else stays and
    // the save fails. The rename alone would pass over a write protection.
    if (exists && !(S_ISREG(existing.st_mode) && (existing.st_mode & kWriteBits) != 0 &&
                    ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0)) {
        return RecordWriteStatus::kFailed;
    }

    std::string folder = target.parent_path().string();
    if (folder.empty()) folder = ".";
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::string stem =
        TemporaryStem(target.filename().string(),
                      static_cast<std::size_t>(nameMax > 0 ? nameMax : kUsualNameMax));
    RemoveStaleTemporaries(folder, stem);
    std::string temporary;
    const int fd = CreateTemporary(folder, stem, temporary);
    if (fd < 0) return RecordWriteStatus::kFailed;

    bool ok = !exists || TakeOverOwnerAndMode(fd, existing);
    ok = ok && WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return RecordWriteStatus::kFailed;
    }
    SyncFolder(folder);
    return RecordWriteStatus::kWritten;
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
