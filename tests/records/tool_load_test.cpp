// `quintara-tool load` refuses what is no record as the program does, in time:
// each case runs the tool as a child process with a deadline.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "records/record_file.h"
#include "scratch_dir.h"

namespace quintara {
namespace {

using ::quintara::testing::ScratchDir;

// Loading the tables may be slow in an instrumented build; a refusal that
// waits for a FIFO's writer or reads an endless device never ends.
constexpr std::int64_t kDeadlineMs = 60000;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct ToolRun {
    bool finished = false;  // false: killed at the deadline
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs `quintara-tool load path`, collecting its output until it exits or
// the deadline passes.
ToolRun RunToolLoad(const std::string& path) {
    ToolRun run;
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
        ::execl(QUINTARA_TOOL, QUINTARA_TOOL, "load", path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    const std::int64_t deadline = NowMs() + kDeadlineMs;
    int open = 2;
    while (open > 0) {
        const std::int64_t left = deadline - NowMs();
        if (left <= 0 || ::poll(fds, 2, static_cast<int>(left)) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            ::close(fds[i].fd);
            fds[i].fd = -1;
            --open;
        }
    }
    if (open > 0) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (const pollfd& p : fds) {
        if (p.fd >= 0) ::close(p.fd);
    }
    run.finished = open == 0 && WIFEXITED(status);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct ToolCase {
    const char* name;
    // Makes the file to load in the directory and returns its path.
    std::function<std::string(const ScratchDir&)> make;
    int exitStatus;
    const char* out;
    const char* err;
};

const std::string kBom(kUtf8ByteOrderMark);
// What the tool prints for the example game H8 I9 G7, which makes no threat.
constexpr const char* kExampleGame = "  1 H8  \n  2 I9  \n  3 G7  \nWhite to move\n";

const ToolCase kToolCases[] = {
    {"a FIFO without a writer",
     [](const ScratchDir& dir) {
         const std::string path = dir.Path("fifo.tqr");
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
     },
     1, "", "文件打开错\n"},
    {"an endless device", [](const ScratchDir&) { return std::string("/dev/zero"); }, 1, "",
     "文件打开错\n"},
    {"a directory", [](const ScratchDir& dir) { return dir.path().string(); }, 1, "",
     "文件打开错\n"},
    {"a file over the largest size",
     [](const ScratchDir& dir) {
         return dir.Put("big.tqr", "H8" + std::string(kMaxRecordFileBytes, ' '));
     },
     1, "", "谱文件不正确\n"},
    {"a byte-order mark",
     [](const ScratchDir& dir) { return dir.Put("bom.tqr", kBom + "H8 I9\r\nG7\r\n"); }, 0,
     kExampleGame, ""},
    {"repeated points, told once",
     [](const ScratchDir& dir) {
         std::string text = "H8 I9";
         for (int i = 0; i < 1000; ++i) text += " H8 I9";
         return dir.Put("repeats.tqr", text + " G7");
     },
     0, kExampleGame, "已经有子了\n"},
};

TEST(ToolLoadTest, RefusesWhatIsNoRecordAndReadsMarkedAndRepeatedFiles) {
    for (const ToolCase& c : kToolCases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const ToolRun run = RunToolLoad(c.make(dir));
        ASSERT_TRUE(run.finished) << "the tool did not end in time";
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace quintara
