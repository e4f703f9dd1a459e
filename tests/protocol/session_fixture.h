// Shared set-up for the protocol tests: a session over the loaded engine with
// a chosen clock, its answers collected, and boards drawn as text pictures.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/gomocup.h"

namespace quintara {

// The iteration reports a think writes; every other line is an answer.
inline bool IsIterationReport(const std::string& line) {
    return line.rfind("MESSAGE depth ", 0) == 0;
}

// The BOARD command for a picture whose rows are the board's top rows, 'X' a
// Black and 'O' a White stone, x the column from the left. `blackIsOurs` says
// which colour the answering engine plays (its stones are field 1).
inline std::vector<std::string> BoardCommand(const std::vector<std::string>& picture,
                                             bool blackIsOurs) {
    std::vector<std::string> lines = {"BOARD"};
    for (std::size_t y = 0; y < picture.size(); ++y) {
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            const char c = picture[y][x];
            if (c != 'X' && c != 'O') continue;
            const bool ours = (c == 'X') == blackIsOurs;
            lines.push_back(std::to_string(x) + "," + std::to_string(y) + (ours ? ",1" : ",2"));
        }
    }
    lines.push_back("DONE");
    return lines;
}

class SessionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadEngineTables()); }

    // A fresh session with a small hash whose clock advances `tickMs` at every
    // reading, or reads the steady clock when `tickMs` is 0.
    void NewSession(std::int64_t tickMs) {
        session_.reset();
        fakeNow_ = 0;
        output_.clear();
        MillisecondClock clock = [this, tickMs] { return fakeNow_ += tickMs; };
        if (tickMs == 0) clock = SteadyNow;
        session_ = std::make_unique<GomocupSession>(
            clock, [this](std::string_view line) { output_.emplace_back(line); });
        session_->SeedClassicLevels(1);
        session_->HandleLine(kSmallHash);
    }

    // A small hash, quick to make for each of the many short sessions.
    static constexpr const char* kSmallHash = "INFO max_memory 16777216";

    void SetUp() override { NewSession(kDefaultTick); }

    // Sends the lines; returns the answers they gave, iteration reports left out.
    std::vector<std::string> Send(const std::vector<std::string>& lines) {
        const std::size_t first = output_.size();
        for (const std::string& line : lines) session_->HandleLine(line);
        std::vector<std::string> answers;
        for (std::size_t i = first; i < output_.size(); ++i) {
            if (!IsIterationReport(output_[i])) answers.push_back(output_[i]);
        }
        return answers;
    }

    // The one answer of `lines`.
    std::string Ask(const std::vector<std::string>& lines) {
        const std::vector<std::string> answers = Send(lines);
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? "" : answers.back();
    }

    // The iteration reports written so far.
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        for (const std::string& line : output_) {
            if (IsIterationReport(line)) reports.push_back(line);
        }
        return reports;
    }

    static std::int64_t SteadyNow();

    // A fake millisecond per reading keeps thinks short and repeatable.
    static constexpr std::int64_t kDefaultTick = 1;

    std::unique_ptr<GomocupSession> session_;
    std::vector<std::string> output_;
    std::int64_t fakeNow_ = 0;
};

inline std::int64_t SessionTest::SteadyNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace quintara
