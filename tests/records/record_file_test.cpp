#include "records/record_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/coords.h"
#include "game/game_record.h"
#include "scratch_dir.h"
#include "test_user.h"

namespace quintara {
namespace {

namespace fs = std::filesystem;
using ::quintara::testing::ActAsTestUser;
using ::quintara::testing::GiveToTestUser;
using ::quintara::testing::ScratchDir;
constexpr RecordWriteStatus kWritten = RecordWriteStatus::kWritten;
constexpr RecordWriteStatus kFailed = RecordWriteStatus::kFailed;

GameRecord RecordOf(const std::vector<std::string>& names, int stepsBack = 0) {
    GameRecord record;
    for (const std::string& name : names) EXPECT_TRUE(record.Append(ParseMoveName(name))) << name;
    for (int i = 0; i < stepsBack; ++i) EXPECT_TRUE(record.StepBack());
    return record;
}

TEST(FormatRecordTest, WritesEveryRecordedMoveWithSingleSpaces) {
    EXPECT_EQ(FormatRecord(RecordOf({"H8", "I9", "G7"})), "H8 I9 G7");
    EXPECT_EQ(FormatRecord(RecordOf({"A15", "O1", "O15", "A1", "J10"})), "A15 O1 O15 A1 J10");
    EXPECT_EQ(FormatRecord(RecordOf({"H8", "I9", "G7", "K10"}, 3)), "H8 I9 G7 K10")
        << "the redo tail is saved too";
    EXPECT_EQ(FormatRecord(GameRecord{}), "");
}

struct TokenCase {
    const char* name;
    std::string token;
    const char* point;  // nullptr: not a point
};

const TokenCase kTokenCases[] = {
    {"plain", "H8", "H8"},
    {"two-digit rank", "A15", "A15"},
    {"last column", "O1", "O1"},
    {"lower-case letter", "h8", "H8"},
    {"leading zero", "H08", "H8"},
    {"plus sign", "H+8", "H8"},
    {"plus sign and zeros", "o+0015", "O15"},
    {"characters after the number ignored", "H8,", "H8"},
    {"letters after the number ignored", "J10xyz", "J10"},
    {"79 characters", "G" + std::string(77, '0') + "7", "G7"},
    {"80 characters", "G" + std::string(78, '0') + "7", nullptr},
    {"column past O", "P8", nullptr},
    {"rank 16", "H16", nullptr},
    {"rank 0", "H0", nullptr},
    {"negative rank", "H-8", nullptr},
    {"lone letter", "H", nullptr},
    {"sign without digits", "H+", nullptr},
    {"no letter first", "8H", nullptr},
    {"punctuation between letter and number", "H,8", nullptr},
    {"huge rank does not wrap", "H4294967304", nullptr},
    {"non-ASCII first byte",
     "\xe9"
     "8",
     nullptr},
};

TEST(ParseRecordTokenTest, ReadsTheLetterAndTheNumberAfterIt) {
    for (const TokenCase& c : kTokenCases) {
        SCOPED_TRACE(c.name);
        const MoveCode expected = c.point == nullptr ? kNoPoint : ParseMoveName(c.point);
        EXPECT_EQ(ParseRecordToken(c.token), expected) << c.token;
    }
}

TEST(RecordTokenReaderTest, SplitsOnAnyWhiteSpace) {
    RecordTokenReader reader(" \th8\r\nI9\n\n\v\fG7,  ");
    std::vector<std::string> tokens;
    while (const auto token = reader.Next()) tokens.emplace_back(*token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"h8", "I9", "G7,"}));

    RecordTokenReader blank(" \n\t ");
    EXPECT_FALSE(blank.Next().has_value());
    RecordTokenReader empty("");
    EXPECT_FALSE(empty.Next().has_value());
}

TEST(RecordTokenReaderTest, SkipsAByteOrderMarkAtTheStartOnly) {
    const std::string bom(kUtf8ByteOrderMark);
    const std::string text = bom + "H8 " + bom + "I9";
    RecordTokenReader marked(text);
    EXPECT_EQ(marked.Next(), std::optional<std::string_view>("H8"));
    EXPECT_EQ(marked.Next(), std::optional<std::string_view>(bom + "I9"));
    EXPECT_FALSE(marked.Next().has_value());

    RecordTokenReader onlyMark(bom);
    EXPECT_FALSE(onlyMark.Next().has_value());
    const std::string partOfAMark = bom.substr(0, 2) + "H8";
    RecordTokenReader partMark(partOfAMark);
    EXPECT_EQ(partMark.Next(), std::optional<std::string_view>(partOfAMark));
}

class RecordFileIoTest : public ::testing::Test {
  protected:
    std::string PathOf(const std::string& name) const { return dir_.Path(name); }
    static std::string Contents(const std::string& path) { return ScratchDir::Contents(path); }
    void Put(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> Entries() const { return dir_.Entries(); }

    ScratchDir dir_;
};

TEST_F(RecordFileIoTest, WritesNewFilesAndReplacesOldOnesWhole) {
    const std::string path = PathOf("game.tqr");
    ASSERT_EQ(WriteRecordFile(path, "H8 I9 G7"), kWritten);
    EXPECT_EQ(Contents(path), "H8 I9 G7");

    // A longer old file is replaced, not overwritten in place, and keeps its mode.
    Put(path, "A1 B2 C3 D4 E5 F6 G7 H8");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(WriteRecordFile(path, "O15"), kWritten);
    EXPECT_EQ(Contents(path), "O15");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), std::vector<std::string>{"game.tqr"}) << "no temporary file left";
}

TEST_F(RecordFileIoTest, WritesThroughASymbolicLink) {
    const std::string target = PathOf("real.tqr");
    Put(target, "A1");
    fs::create_symlink(target, PathOf("link.tqr"));
    ASSERT_EQ(WriteRecordFile(PathOf("link.tqr"), "H8"), kWritten);
    EXPECT_TRUE(fs::is_symlink(PathOf("link.tqr")));
    EXPECT_EQ(Contents(target), "H8");
}

// The longest name most file systems take, 255 bytes: 83 three-byte characters,
// "xy" and ".tqr".
std::string LongestName() {
    std::string name;
    for (int i = 0; i < 83; ++i) name += "\xE6\xA3\x8B";
    return name + "xy.tqr";
}

// The ID of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Saves to `path` in a child process that the file size limit kills half way
// through its write, as a save is killed that the user stops; the temporary
// file stays behind.
void KillASaveHalfWay(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        const rlimit fourBytes{4, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &fourBytes);
        WriteRecordFile(path, "A1 B2 C3 D4 E5");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
}

fs::perms PermissionsOf(const std::string& path) {
    return fs::status(path).permissions();
}

constexpr const char* kSavedText = "H8 I9 G7";

struct SaveCase {
    const char* name;
    // Makes the files in the folder; returns the path that the save goes to.
    std::function<std::string(const ScratchDir&)> make;
    RecordWriteStatus status;
    // Checks what the folder holds after the save.
    std::function<void(const ScratchDir&)> check;
};

const SaveCase kSaveCases[] = {
    {"a name of 255 bytes", [](const ScratchDir& dir) { return dir.Path(LongestName()); }, kWritten,
     [](const ScratchDir& dir) {
         EXPECT_EQ(dir.Entries(), std::vector<std::string>{LongestName()});
         EXPECT_EQ(ScratchDir::Contents(dir.Path(LongestName())), kSavedText);
     }},
    {"the temporary file of a killed save of that name is removed",
     [](const ScratchDir& dir) {
         const std::string path = dir.Put(LongestName(), "A1");
         KillASaveHalfWay(path);
         EXPECT_EQ(dir.Entries().size(), 2u) << "the killed save leaves its temporary file";
         return path;
     },
     kWritten,
     [](const ScratchDir& dir) {
         EXPECT_EQ(dir.Entries(), std::vector<std::string>{LongestName()});
         EXPECT_EQ(ScratchDir::Contents(dir.Path(LongestName())), kSavedText);
     }},
    {"temporary files of a live process and of other records stay",
     [](const ScratchDir& dir) {
         const std::string ended = std::to_string(EndedProcess());
         dir.Put("game.tqr.tmp-" + ended + "-0", "stale");
         dir.Put("game.tqr.tmp-" + std::to_string(::getpid()) + "-7", "another window's");
         dir.Put("other.tqr.tmp-" + ended + "-0", "another record's");
         dir.Put("game.tqr.tmp-" + ended + "-0.bak", "not a temporary name");
         return dir.Put("game.tqr", "A1");
     },
     kWritten,
     [](const ScratchDir& dir) {
         EXPECT_EQ(dir.Entries().size(), 4u);
         for (const std::string& name : dir.Entries()) {
             EXPECT_NE(ScratchDir::Contents(dir.Path(name)), "stale") << name;
         }
         EXPECT_EQ(ScratchDir::Contents(dir.Path("game.tqr")), kSavedText);
     }},
    {"a link whose target is missing, through a link in a folder",
     [](const ScratchDir& dir) {
         fs::create_directory(dir.Path("sub"));
         fs::create_symlink("../real.tqr", dir.Path("sub/alias.tqr"));
         fs::create_symlink("sub/alias.tqr", dir.Path("link.tqr"));
         return dir.Path("link.tqr");
     },
     kWritten,
     [](const ScratchDir& dir) {
         EXPECT_TRUE(fs::is_symlink(dir.Path("link.tqr")));
         EXPECT_TRUE(fs::is_symlink(dir.Path("sub/alias.tqr")));
         EXPECT_EQ(ScratchDir::Contents(dir.Path("real.tqr")), kSavedText);
         EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.tqr", "real.tqr", "sub"}));
     }},
    {"a link loop",
     [](const ScratchDir& dir) {
         fs::create_symlink("b.tqr", dir.Path("a.tqr"));
         fs::create_symlink("a.tqr", dir.Path("b.tqr"));
         return dir.Path("a.tqr");
     },
     RecordWriteStatus::kLinkLoop,
     [](const ScratchDir& dir) {
         EXPECT_EQ(fs::read_symlink(dir.Path("a.tqr")), "b.tqr");
         EXPECT_EQ(fs::read_symlink(dir.Path("b.tqr")), "a.tqr");
         EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.tqr", "b.tqr"}));
     }},
    // Root may open the file for writing; the mode bits refuse it all the same.
    {"a write-protected file, whoever saves (root in CI)",
     [](const ScratchDir& dir) {
         const std::string path = dir.Put("game.tqr", "A1");
         fs::permissions(path,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return path;
     },
     kFailed,
     [](const ScratchDir& dir) {
         EXPECT_EQ(ScratchDir::Contents(dir.Path("game.tqr")), "A1");
         EXPECT_EQ(PermissionsOf(dir.Path("game.tqr")),
                   fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         EXPECT_EQ(dir.Entries(), std::vector<std::string>{"game.tqr"});
     }},
    // As root the file belongs to user nobody; otherwise to the saving user.
    {"another user's record keeps its owner, group and mode",
     [](const ScratchDir& dir) {
         const std::string path = dir.Put("game.tqr", "A1");
         fs::permissions(path,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         EXPECT_TRUE(GiveToTestUser(path));
         return path;
     },
     kWritten,
     [](const ScratchDir& dir) {
         const std::string path = dir.Path("game.tqr");
         struct stat info {};
         ASSERT_EQ(::stat(path.c_str(), &info), 0);
         const bool root = ::geteuid() == 0;
         EXPECT_EQ(info.st_uid, root ? ::quintara::testing::kNobodyUser : ::geteuid());
         if (root) {
             EXPECT_EQ(info.st_gid, ::quintara::testing::kNobodyGroup);
         }
         EXPECT_EQ(PermissionsOf(path),
                   fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         EXPECT_EQ(ScratchDir::Contents(path), kSavedText);
         EXPECT_EQ(dir.Entries(), std::vector<std::string>{"game.tqr"});
     }},
};

TEST_F(RecordFileIoTest, SavesKeepEveryNameAndLink) {
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
        const std::string path = c.make(dir_);
        EXPECT_EQ(WriteRecordFile(path, kSavedText), c.status);
        c.check(dir_);
    }
}

TEST_F(RecordFileIoTest, FailedWritesLeaveNothingBehind) {
    EXPECT_EQ(WriteRecordFile(PathOf("missing/game.tqr"), "H8"), kFailed);
    fs::create_directory(PathOf("folder.tqr"));
    EXPECT_EQ(WriteRecordFile(PathOf("folder.tqr"), "H8"), kFailed);
    EXPECT_TRUE(fs::is_directory(PathOf("folder.tqr")));
    EXPECT_TRUE(fs::is_empty(PathOf("folder.tqr")));
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder.tqr"});
}

// A write that fails half way (here the file size limit, which binds root too)
// leaves the old file byte for byte and no temporary file.
TEST_F(RecordFileIoTest, AWriteFailingHalfWayKeepsTheOldFile) {
    const std::string path = PathOf("game.tqr");
    const std::string old = "H8 I9 G7";
    Put(path, old);

    constexpr rlim_t kSizeLimit = 4;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = kSizeLimit;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const RecordWriteStatus written = WriteRecordFile(path, "A1 B2 C3 D4 E5");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(written, kFailed);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"game.tqr"});
}

// What each kind of file reads as. Every case must come back at once: a reader
// that waits on the FIFO or reads the device endlessly is stopped by the alarm.
struct ReadCase {
    const char* name;
    // Makes the file in the directory and returns the path to read.
    std::function<std::string(const ScratchDir&)> make;
    RecordReadStatus status;
    std::size_t textSize;  // of the text read
};

const ReadCase kReadCases[] = {
    {"a read-only record",
     [](const ScratchDir& dir) {
         const std::string path = dir.Put("game.tqr", "H8 I9\nG7\n");
         fs::permissions(path, fs::perms::owner_read | fs::perms::others_read);
         return path;
     },
     RecordReadStatus::kRead, 9},
    {"an empty file", [](const ScratchDir& dir) { return dir.Put("empty.tqr", ""); },
     RecordReadStatus::kRead, 0},
    {"exactly the largest size",
     [](const ScratchDir& dir) {
         return dir.Put("full.tqr", std::string(kMaxRecordFileBytes, ' '));
     },
     RecordReadStatus::kRead, kMaxRecordFileBytes},
    {"one byte over the largest size",
     [](const ScratchDir& dir) {
         return dir.Put("over.tqr", std::string(kMaxRecordFileBytes + 1, ' '));
     },
     RecordReadStatus::kTooLarge, 0},
    {"a sparse gigabyte",
     [](const ScratchDir& dir) {
         const std::string path = dir.Put("huge.tqr", "");
         fs::resize_file(path, std::uintmax_t{1} << 30);
         return path;
     },
     RecordReadStatus::kTooLarge, 0},
    {"a missing file", [](const ScratchDir& dir) { return dir.Path("absent.tqr"); },
     RecordReadStatus::kCannotOpen, 0},
    {"a directory", [](const ScratchDir& dir) { return dir.path().string(); },
     RecordReadStatus::kCannotOpen, 0},
    {"a FIFO without a writer",
     [](const ScratchDir& dir) {
         const std::string path = dir.Path("fifo.tqr");
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
     },
     RecordReadStatus::kCannotOpen, 0},
    {"an endless device", [](const ScratchDir&) { return std::string("/dev/zero"); },
     RecordReadStatus::kCannotOpen, 0},
};

TEST_F(RecordFileIoTest, ReadsRegularFilesOfRecordSizeOnly) {
    constexpr unsigned kHangSeconds = 60;
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make(dir_);
        ::alarm(kHangSeconds);
        const RecordFileText file = ReadRecordFile(path);
        ::alarm(0);
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.text.size(), c.textSize);
    }
    EXPECT_EQ(ReadRecordFile(PathOf("game.tqr")).text, "H8 I9\nG7\n");
}

// Renaming a new file over a write-protected one would replace it all the
// same; the save must leave it alone.
TEST_F(RecordFileIoTest, AWriteProtectedFileIsNotReplaced) {
    const std::string path = PathOf("game.tqr");
    Put(path, "H8 I9 G7");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink(path, PathOf("link.tqr"));
    ASSERT_TRUE(GiveToTestUser(dir_.path().string()) && GiveToTestUser(path));

    RecordWriteStatus written = kWritten;
    RecordWriteStatus writtenThroughLink = kWritten;
    {
        ActAsTestUser user;
        if (const std::string why = user.WhyPermissionsDoNotHold(path); !why.empty()) {
            GTEST_SKIP() << why;
        }
        written = WriteRecordFile(path, "A1");
        writtenThroughLink = WriteRecordFile(PathOf("link.tqr"), "A1");
    }
    EXPECT_EQ(written, kFailed);
    EXPECT_EQ(writtenThroughLink, kFailed);
    EXPECT_EQ(Contents(path), "H8 I9 G7");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"game.tqr", "link.tqr"}));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
}  // namespace quintara
