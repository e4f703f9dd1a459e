// The engine's one way to tell the user something. The program installs a sink
// that shows a message box; without one, messages go to standard error.
#pragma once

namespace quintara {

using MessageSink = void (*)(const char* text);

// Routes later messages to `sink`; nullptr restores the standard-error sink.
void SetMessageSink(MessageSink sink);

// Passes `text` (one line, no newline) to the current sink.
void ShowMessage(const char* text);

}  // namespace quintara
