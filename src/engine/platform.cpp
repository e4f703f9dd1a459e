/*
 * Sends messages through a replaceable function pointer that is never null, so ShowMessage can
 * call it without a check.
 */
#include "engine/platform.h"

#include <cstdio>

namespace quintara {
namespace {

void WriteToStandardError(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}

MessageSink current_sink = WriteToStandardError;

}  // namespace

void SetMessageSink(MessageSink sink) {
    current_sink = sink != nullptr ? sink : WriteToStandardError;
}

void ShowMessage(const char* text) {
    current_sink(text);
}

}  // namespace quintara
