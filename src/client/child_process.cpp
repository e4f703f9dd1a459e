#include "client/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace quintara::client {
namespace {

// How long a write may wait for an engine that does not read its input.
constexpr std::int64_t kWriteTimeoutMs = 2000;
// The step of the waits for an exit.
constexpr std::chrono::milliseconds kExitPollStep{2};
constexpr std::size_t kReadChunk = 16 * 1024;

int MillisUntil(std::int64_t deadlineMs) {
    return static_cast<int>(std::clamp<std::int64_t>(deadlineMs - SteadyMs(), 0, INT32_MAX));
}

// write() with SIGPIPE blocked for this thread, and a SIGPIPE that the write
// raised taken back before the old mask returns, so that a process that
// keeps SIGPIPE's default action is not killed by an engine that went away.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeSet;
    sigset_t oldSet;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    const ssize_t n = write(fd, data, size);
    const int writeErrno = errno;
    if (n < 0 && writeErrno == EPIPE && !wasPending) {
        const timespec noWait{0, 0};
        while (sigtimedwait(&pipeSet, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
    errno = writeErrno;
    return n;
}

}  // namespace

std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ChildProcess::~ChildProcess() {
    Terminate(0);
}

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty() || argv.front().empty()) {
        *error = "no program was given";
        return false;
    }
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) {
        *error = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        *error = std::string("no pipe: ") + std::strerror(errno);
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The engine starts with no signal blocked and SIGPIPE at its default,
    // whatever its caller does with them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A process group of its own, so that ending it also ends what it started
    // (a wrapper's engine, helpers), and a terminal's Ctrl-C is the caller's.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(toChild[0]);
    close(fromChild[1]);
    if (spawned != 0) {
        *error = "cannot start " + argv.front() + ": " + std::strerror(spawned);
        close(toChild[1]);
        close(fromChild[0]);
        return false;
    }
    pid_ = pid;
    reaped_ = false;
    in_ = toChild[1];
    out_ = fromChild[0];
    fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
    fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
    buffer_.clear();
    outputEnded_ = false;
    dropping_ = false;
    lastWasCr_ = false;
    return true;
}

bool ChildProcess::WriteLine(std::string_view line) {
    if (in_ < 0) return false;
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    const std::int64_t deadline = SteadyMs() + kWriteTimeoutMs;
    while (done < text.size()) {
        const ssize_t n = WriteWithoutSigpipe(in_, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{in_, POLLOUT, 0};
            if (poll(&p, 1, MillisUntil(deadline)) > 0) continue;
            if (SteadyMs() < deadline) continue;
        }
        CloseInput();  // the engine does not read: nothing more goes to it
        return false;
    }
    return true;
}

void ChildProcess::CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

ChildProcess::Read ChildProcess::ReadLine(std::int64_t deadlineMs, std::string* line) {
    for (;;) {
        // A "\n" right after a line that ended with "\r" belongs to that end.
        if (lastWasCr_ && !buffer_.empty()) {
            if (buffer_.front() == '\n') buffer_.erase(0, 1);
            lastWasCr_ = false;
        }
        const std::size_t end = buffer_.find_first_of("\r\n");
        if (end != std::string::npos) {
            const bool cr = buffer_[end] == '\r';
            std::size_t next = end + 1;
            if (cr && next < buffer_.size() && buffer_[next] == '\n') ++next;
            lastWasCr_ = cr && next == end + 1 && next == buffer_.size();
            const bool drop = dropping_ || end > kMaxLineBytes;
            const bool report = !dropping_ && end > kMaxLineBytes;
            dropping_ = false;
            if (!drop) line->assign(buffer_, 0, end);
            buffer_.erase(0, next);
            if (report) return Read::kTooLong;
            if (drop || line->empty()) continue;  // the tail of a long line, or an empty line
            return Read::kLine;
        }
        if (buffer_.size() > kMaxLineBytes || (dropping_ && !buffer_.empty())) {
            buffer_.clear();
            if (!dropping_) {
                dropping_ = true;
                return Read::kTooLong;
            }
        }
        if (outputEnded_ || out_ < 0) {
            if (!buffer_.empty() && !dropping_) {
                line->swap(buffer_);
                buffer_.clear();
                return Read::kLine;
            }
            return Read::kEnd;
        }
        pollfd p{out_, POLLIN, 0};
        const int ready = poll(&p, 1, MillisUntil(deadlineMs));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Read::kTimeout;
        char chunk[kReadChunk];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            outputEnded_ = true;
        }
    }
}

bool ChildProcess::WaitExit(std::int64_t deadlineMs) {
    if (pid_ <= 0 || reaped_) return true;
    for (;;) {
        // Seen without reaping: until the reap the process id, which is also
        // its group's, cannot be taken by another process.
        siginfo_t info{};
        const int seen = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
        if (seen < 0 && errno == EINTR) continue;
        if (seen < 0) {  // reaped already, where SIGCHLD is ignored
            status_ = 0;
            reaped_ = true;
            return true;
        }
        if (info.si_pid == pid_) {
            Reap();
            return true;
        }
        if (SteadyMs() >= deadlineMs) return false;
        std::this_thread::sleep_for(kExitPollStep);
    }
}

void ChildProcess::Terminate(std::int64_t graceMs) {
    if (pid_ > 0 && !reaped_) {
        CloseInput();
        if (!WaitExit(SteadyMs() + graceMs)) {
            kill(-pid_, SIGTERM);
            if (!WaitExit(SteadyMs() + graceMs)) {
                kill(-pid_, SIGKILL);
                Reap();
            }
        }
    }
    CloseFds();
}

void ChildProcess::Reap() {
    // What the engine started goes with it.
    kill(-pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = status;
    reaped_ = true;
}

std::string ChildProcess::ExitText() const {
    if (!reaped_) return {};
    if (WIFEXITED(status_)) return "exited with status " + std::to_string(WEXITSTATUS(status_));
    if (WIFSIGNALED(status_)) {
        const int signal = WTERMSIG(status_);
        return "was killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "ended";
}

void ChildProcess::CloseFds() {
    CloseInput();
    if (out_ >= 0) close(out_);
    out_ = -1;
}

}  // namespace quintara::client
