// One child process on a pair of pipes: its standard input written by lines,
// its standard output read by lines under a deadline, its standard error
// thrown away. The process is started from an argument vector, without a
// shell, and always ended and reaped by the object that started it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quintara::client {

// Milliseconds of the steady clock; only differences mean anything.
std::int64_t SteadyMs();

class ChildProcess {
  public:
    enum class Read {
        kLine,     // a line, without its line end ("\n", "\r\n" or "\r")
        kTimeout,  // none before the deadline
        kEnd,      // the output has ended: the process closed it or exited
        kTooLong,  // a line longer than kMaxLineBytes; the rest of it is dropped
    };

    // The longest line read. An engine's longest answer, a MESSAGE with a
    // line over the whole board, takes under 2 KiB.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Ends the process as Terminate does, with no grace.
    ~ChildProcess();

    // Starts argv[0] (a path, or a name looked up in PATH) with the rest as
    // its arguments. On failure returns false with the reason in `error`.
    bool Start(const std::vector<std::string>& argv, std::string* error);

    bool Running() const { return pid_ > 0 && !reaped_; }
    pid_t pid() const { return pid_; }

    // Writes `line` and a line end; false when the process no longer reads
    // (its input is closed). Never raises SIGPIPE in the caller.
    bool WriteLine(std::string_view line);

    // Closes the process's standard input, which tells a well-behaved
    // engine to exit.
    void CloseInput();

    // The next line of output, waiting until `deadlineMs` of SteadyMs at most.
    Read ReadLine(std::int64_t deadlineMs, std::string* line);

    // Waits until `deadlineMs` for the process to exit and reaps it; true
    // when it has exited.
    bool WaitExit(std::int64_t deadlineMs);

    // Ends the process: waits `graceMs` for it to exit by itself, then sends
    // SIGTERM and waits `graceMs` again, then SIGKILL, and reaps it. The
    // signals go to its process group, and once it has exited what is left
    // of the group is killed: nothing it started is left behind.
    void Terminate(std::int64_t graceMs);

    // How the process ended, e.g. "exited with status 3" or "was killed by
    // signal 11"; empty while it runs.
    std::string ExitText() const;

  private:
    // Ends whatever is left of the process's group and reaps the process,
    // waiting for it if it still runs.
    void Reap();
    void CloseFds();

    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    int in_ = -1;   // the process's standard input
    int out_ = -1;  // its standard output, non-blocking
    std::string buffer_;
    bool outputEnded_ = false;
    bool dropping_ = false;   // inside a line that was too long
    bool lastWasCr_ = false;  // the last line ended with "\r": a "\n" after it is its end
};

}  // namespace quintara::client
