// The protocol engine's input: a reader thread takes the manager's lines while
// the session thinks, so that YXSTOP and END reach a think at once, and hands
// the lines to the session in order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "protocol/gomocup.h"
#include "protocol/line_reader.h"

namespace quintara {

// Lines waiting for the session, at most about kInboxBytes of them: lines
// read while the inbox is fuller are dropped, YXSTOP and END excepted.
inline constexpr std::size_t kInboxBytes = 1024 * 1024;
// What one waiting line costs besides its text.
inline constexpr std::size_t kInboxLineCost = 64;

// The lines between the reader thread and the session thread. The reader puts
// the lines it reads and publishes them when it is about to wait for more
// input, so that the lines that arrived together reach the session together:
// a command followed by END in one write is answered before the session ends.
// The reader never waits for the session. Once the inbox is full, the lines
// read are dropped until the session has caught up with them, and one mark
// stands in their place; a YXSTOP among them still stops a think, and END is
// always kept.
class Inbox {
  public:
    enum class Kind {
        kLine,     // a line, in `text`
        kTooLong,  // the mark of a line the reader dropped for its length
        kDropped,  // the mark of `dropped` lines read while the inbox was full
        kEnd,      // no line comes any more
    };
    struct Entry {
        Kind kind;
        std::string text;
        std::int64_t dropped = 0;
        int droppedStops = 0;  // the YXSTOP lines among the dropped ones
    };

    explicit Inbox(std::size_t maxBytes = kInboxBytes) : maxBytes_(maxBytes) {}

    // Reader side: adds a line (kLine) or the mark of a dropped one (kTooLong),
    // which the session sees once published. A YXSTOP or an END acts on the
    // interrupts at once.
    void Put(LineReader::Status status, std::string_view text);
    // Reader side: the lines put so far reach the session.
    void Publish();
    // Reader side: the input has ended, or END was read; publishes what was put.
    void Close();
    // Session side: the next line, waiting for it; kEnd once all is taken after Close.
    Entry Take();

    ThinkInterrupts& Interrupts() { return interrupts_; }

  private:
    // Whether a line costing `cost` may wait, with mutex_ held.
    bool Fits(std::size_t cost) const;
    // Counts a dropped line in the mark at the back, adding the mark when
    // the dropping begins; with mutex_ held.
    void Drop(bool stop);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> entries_;
    std::size_t published_ = 0;  // the first entries, which the session may take
    std::size_t bytes_ = 0;
    std::size_t maxBytes_;
    bool closed_ = false;
    // From the first line dropped until the session takes their mark: the
    // lines read meanwhile are dropped too, so that one mark stands for them.
    bool dropping_ = false;
    ThinkInterrupts interrupts_;
};

// The command word of a line: whether it is YXSTOP or END (either case).
bool IsStopLine(std::string_view line);
bool IsEndLine(std::string_view line);

// Runs `session` on the lines of `source` until END or the end of the input:
// a reader thread reads them with a LineReader into an Inbox, and the calling
// thread hands them to the session one by one, so that every command waits
// for the answer of the one before while YXSTOP and END reach a running think
// as soon as they are read. The commands that came before END, or before the
// end of the input, are answered first; a think that END interrupts gives no
// move and ends the session at once. Returns when the session has handled END
// or the last line, with the reader thread ended.
void Serve(GomocupSession& session, ByteSource source);

}  // namespace quintara
