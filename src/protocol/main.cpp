// pbrain-quintara: the engine for Gomocup-protocol managers, on standard input
// and output.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "protocol/gomocup.h"
#include "protocol/line_reader.h"
#include "protocol/serve.h"

namespace {

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Managers read line by line from a pipe, so every answer is flushed at once.
void WriteLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main() {
    // A manager that has gone away must not kill the engine while it answers
    // what was sent before: a write to nobody fails, and the input's end
    // ends the session.
    std::signal(SIGPIPE, SIG_IGN);
    if (!quintara::LoadEngineTables()) {
        WriteLine("ERROR the engine tables could not be loaded");
        return 1;
    }
    quintara::GomocupSession session(SteadyMilliseconds, WriteLine);
    quintara::Serve(session, quintara::FileDescriptorSource(STDIN_FILENO));
    return 0;
}
