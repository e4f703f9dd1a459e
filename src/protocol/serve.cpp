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

void Inbox::Put(LineReader::Status status, std::string_view text) {
    const std::size_t cost = text.size() + kInboxLineCost;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entries_.empty() || bytes_ + cost <= maxBytes_; });
    entries_.push_back({status, std::string(text)});
    bytes_ += cost;
    if (status == LineReader::Status::kLine && (IsStopLine(text) || IsEndLine(text))) {
        ++pendingStops_;
        interrupts_.stop.store(true);
        if (IsEndLine(text)) interrupts_.end.store(true);
    }
    changed_.notify_all();
}

void Inbox::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

Inbox::Entry Inbox::Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !entries_.empty() || closed_; });
    if (entries_.empty()) return {LineReader::Status::kEnd, {}};
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    bytes_ -= entry.text.size() + kInboxLineCost;
    if (entry.status == LineReader::Status::kLine &&
        (IsStopLine(entry.text) || IsEndLine(entry.text)) && --pendingStops_ == 0) {
        interrupts_.stop.store(false);
    }
    changed_.notify_all();
    return entry;
}

void Serve(GomocupSession& session, ByteSource source) {
    Inbox inbox;
    std::thread reader([&inbox, source = std::move(source)]() mutable {
        LineReader input(std::move(source));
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
        // END ends the session at once: what waits before it is dropped.
        if (entry.status == LineReader::Status::kEnd || inbox.Interrupts().end.load()) break;
        if (entry.status == LineReader::Status::kTooLong) {
            session.HandleTooLongLine();
        } else if (!session.HandleLine(entry.text)) {
            break;
        }
    }
    session.SetInterrupts(nullptr);
    reader.join();
}

}  // namespace quintara
