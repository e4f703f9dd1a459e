#include "protocol/serve.h"

#include <cctype>
#include <thread>
#include <utility>

namespace quintara {
namespace {

// Whether the first word of `line` is `word`, in any case.
bool CommandIs(std::string_view line, std::string_view word) {
    std::size_t start = 0;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
    std::size_t end = start;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    if (end - start != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(line[start + i])) != word[i]) return false;
    }
    return true;
}

}  // namespace

bool IsStopLine(std::string_view line) {
    return CommandIs(line, "YXSTOP");
}

bool IsEndLine(std::string_view line) {
    return CommandIs(line, "END");
}

bool Inbox::Fits(std::size_t cost) const {
    return entries_.empty() || bytes_ + cost <= maxBytes_;
}

void Inbox::Drop(bool stop) {
    if (!dropping_) {
        entries_.push_back({Kind::kDropped, {}});
        bytes_ += kInboxLineCost;
        dropping_ = true;
    }
    ++entries_.back().dropped;
    if (stop) ++entries_.back().droppedStops;
}

void Inbox::Put(LineReader::Status status, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (status == LineReader::Status::kTooLong) {
        if (dropping_ || !Fits(kInboxLineCost)) return Drop(false);
        entries_.push_back({Kind::kTooLong, {}});
        bytes_ += kInboxLineCost;
        return;
    }
    const std::size_t cost = text.size() + kInboxLineCost;
    const bool stop = IsStopLine(text);
    const bool end = !stop && IsEndLine(text);
    if (stop) interrupts_.StopRead();
    if (end) interrupts_.EndRead(true);
    // END is the last line read, so keeping it past the bound costs one line.
    if (!end && (dropping_ || !Fits(cost))) return Drop(stop);
    entries_.push_back({Kind::kLine, std::string(text)});
    bytes_ += cost;
}

void Inbox::Publish() {
    std::lock_guard lock(mutex_);
    if (published_ == entries_.size()) return;
    published_ = entries_.size();
    changed_.notify_all();
}

void Inbox::Close() {
    std::lock_guard lock(mutex_);
    interrupts_.EndRead(false);
    closed_ = true;
    published_ = entries_.size();
    changed_.notify_all();
}

Inbox::Entry Inbox::Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return published_ > 0 || closed_; });
    if (published_ == 0) return {Kind::kEnd, {}};
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    --published_;
    bytes_ -= entry.text.size() + kInboxLineCost;
    if (entry.kind == Kind::kDropped) dropping_ = false;
    const int stops = entry.kind == Kind::kLine ? IsStopLine(entry.text) : entry.droppedStops;
    if (stops > 0) interrupts_.StopsHandled(stops);
    return entry;
}

void Serve(GomocupSession& session, ByteSource source) {
    Inbox inbox;
    std::thread reader([&inbox, source = std::move(source)]() mutable {
        // What has been read reaches the session before the reader waits for more.
        LineReader input(std::move(source), kMaxLineBytes, [&inbox] { inbox.Publish(); });
        for (;;) {
            const LineReader::Line line = input.Next();
            if (line.status == LineReader::Status::kEnd) break;
            inbox.Put(line.status, line.text);
            if (line.status == LineReader::Status::kLine && IsEndLine(line.text)) break;
        }
        inbox.Close();
    });
    session.SetInterrupts(&inbox.Interrupts());
    for (;;) {
        const Inbox::Entry entry = inbox.Take();
        if (entry.kind == Inbox::Kind::kEnd) break;
        if (entry.kind == Inbox::Kind::kTooLong) {
            session.HandleTooLongLine();
        } else if (entry.kind == Inbox::Kind::kDropped) {
            session.HandleDroppedLines(entry.dropped);
        } else if (!session.HandleLine(entry.text)) {
            break;
        }
    }
    session.SetInterrupts(nullptr);
    reader.join();
}

}  // namespace quintara
