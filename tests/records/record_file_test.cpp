#include "records/record_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/coords.h"
#include "game/game_record.h"
#include "scratch_dir.h"

namespace quintara {
namespace {

namespace fs = std::filesystem;
using ::quintara::testing::ScratchDir;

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
    ASSERT_TRUE(WriteRecordFile(path, "H8 I9 G7"));
    EXPECT_EQ(Contents(path), "H8 I9 G7");

    // A longer old file is replaced, not overwritten in place, and keeps its mode.
    Put(path, "A1 B2 C3 D4 E5 F6 G7 H8");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteRecordFile(path, "O15"));
    EXPECT_EQ(Contents(path), "O15");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), std::vector<std::string>{"game.tqr"}) << "no temporary file left";
}

TEST_F(RecordFileIoTest, WritesThroughASymbolicLink) {
    const std::string target = PathOf("real.tqr");
    Put(target, "A1");
    fs::create_symlink(target, PathOf("link.tqr"));
    ASSERT_TRUE(WriteRecordFile(PathOf("link.tqr"), "H8"));
    EXPECT_TRUE(fs::is_symlink(PathOf("link.tqr")));
    EXPECT_EQ(Contents(target), "H8");
}

TEST_F(RecordFileIoTest, FailedWritesLeaveNothingBehind) {
    EXPECT_FALSE(WriteRecordFile(PathOf("missing/game.tqr"), "H8"));
    fs::create_directory(PathOf("folder.tqr"));
    EXPECT_FALSE(WriteRecordFile(PathOf("folder.tqr"), "H8"));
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
    const bool written = WriteRecordFile(path, "A1 B2 C3 D4 E5");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"game.tqr"});
}

TEST_F(RecordFileIoTest, ReadsReadOnlyFilesAndReportsWhatCannotBeRead) {
    const std::string path = PathOf("game.tqr");
    Put(path, "H8 I9\nG7\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(ReadRecordFile(path), std::optional<std::string>("H8 I9\nG7\n"));

    Put(PathOf("empty.tqr"), "");
    EXPECT_EQ(ReadRecordFile(PathOf("empty.tqr")), std::optional<std::string>(""));
    EXPECT_EQ(ReadRecordFile(PathOf("absent.tqr")), std::nullopt);
    EXPECT_EQ(ReadRecordFile(dir_.path().string()), std::nullopt)
        << "a directory is no record file";
}

}  // namespace
}  // namespace quintara
