// The protocol engine's input: a reader thread takes the manager's lines while
// the session thinks, so that YXSTOP and END reach a think at once, and hands
// the lines to the session in order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "protocol/gomocup.h"
#include "protocol/line_reader.h"

namespace quintara {

// Lines waiting for the session, at most about kInboxBytes of them: the
// reader waits while the inbox is fuller.
inline constexpr std::size_t kInboxBytes = 1024 * 1024;
// What one waiting line costs besides its text.
inline constexpr std::size_t kInboxLineCost = 64;

// The lines between the reader thread and the session thread. YXSTOP and END
// raise the interrupts when they are put in and lower them when they are
// taken out, so a think sees them while they wait behind the line it answers.
class Inbox {
  public:
    struct Entry {
        LineReader::Status status;  // kEnd once the input has ended and all is taken
        std::string text;
    };

    explicit Inbox(std::size_t maxBytes = kInboxBytes) : maxBytes_(maxBytes) {}

    // Reader side: adds a line (kLine) or the mark of a dropped one (kTooLong);
    // waits while the inbox holds more than its bound, unless it is empty.
    void Put(LineReader::Status status, std::string_view text);
    // Reader side: no line comes after those put.
    void Close();
    // Session side: the next line, waiting for it.
    Entry Take();

    const ThinkInterrupts& Interrupts() const { return interrupts_; }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> entries_;
    std::size_t bytes_ = 0;
    std::size_t maxBytes_;
    int pendingStops_ = 0;  // YXSTOP and END lines put and not yet taken
    bool closed_ = false;
    ThinkInterrupts interrupts_;
};

// The command word of a line: whether it is YXSTOP or END (either case).
bool IsStopLine(std::string_view line);
bool IsEndLine(std::string_view line);

// Runs `session` on the lines of `source` until END or the end of the input:
// a reader thread reads them with a LineReader into an Inbox, and the calling
// thread hands them to the session one by one, so that every command waits
// for the answer of the one before while YXSTOP and END reach a running think
// as soon as they are read. Returns when the session has handled END or the
// last line, with the reader thread ended.
void Serve(GomocupSession& session, ByteSource source);

}  // namespace quintara
