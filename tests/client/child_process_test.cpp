// The reading side of a child process: the three line ends engines use, an
// over-long line reported once and dropped, and the end of the output.
#include "client/child_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quintara::client {
namespace {

// Every read of `argv`'s output until its end, lines as they came and the
// other results by name.
std::vector<std::string> ReadAll(const std::vector<std::string>& argv) {
    ChildProcess child;
    std::string error;
    EXPECT_TRUE(child.Start(argv, &error)) << error;
    constexpr std::int64_t kPatienceMs = 20000;
    const std::int64_t deadline = SteadyMs() + kPatienceMs;
    std::vector<std::string> reads;
    for (;;) {
        std::string line;
        switch (child.ReadLine(deadline, &line)) {
            case ChildProcess::Read::kLine:
                reads.push_back(line);
                continue;
            case ChildProcess::Read::kTooLong:
                reads.push_back("<too long>");
                continue;
            case ChildProcess::Read::kTimeout:
                reads.push_back("<timeout>");
                break;
            case ChildProcess::Read::kEnd:
                reads.push_back("<end>");
                break;
        }
        break;
    }
    child.Terminate(0);
    EXPECT_FALSE(child.Running());
    return reads;
}

TEST(ChildProcessTest, LinesEndAsEnginesEndThem) {
    EXPECT_EQ(ReadAll({"printf", "OK\\r\\n7,7\\rMESSAGE a\\n\\n\\r\\nlast"}),
              (std::vector<std::string>{"OK", "7,7", "MESSAGE a", "last", "<end>"}))
        << "CR LF, CR and LF end lines; empty lines are skipped";
    const std::string longLine = "%0" + std::to_string(ChildProcess::kMaxLineBytes + 1) + "d\\n";
    EXPECT_EQ(ReadAll({"printf", longLine + "after\\n", "0"}),
              (std::vector<std::string>{"<too long>", "after", "<end>"}));
}

}  // namespace
}  // namespace quintara::client
