// Sessions are independent: two of them in one process, their lines
// interleaved on one thread or sent on two threads at once, answer exactly as
// each answers alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "protocol/gomocup.h"
#include "session_fixture.h"

namespace quintara {
namespace {

// A few short moves of a game: a strong engine to a small depth on one thread,
// and a classic level on a 20 ms turn, which the fake clock makes repeatable.
const std::vector<std::string> kStrongGame = {"INFO max_memory 16777216",
                                              "INFO thread_num 1",
                                              "INFO max_depth 5",
                                              "INFO rule 0",
                                              "START 15",
                                              "BEGIN",
                                              "TURN 0,0",
                                              "TURN 14,14",
                                              "TURN 0,14"};
const std::vector<std::string> kClassicGame = {
    "INFO rule 4", "INFO level 3", "INFO timeout_turn 20", "START 15",
    "TURN 7,7",    "TURN 0,0",     "TURN 14,14",           "TURN 0,14"};

// A session with a clock of its own that advances a millisecond at every
// reading, and its answers, iteration reports left out.
class Played {
  public:
    Played()
        : session_([this] { return ++now_; },
                   [this](std::string_view line) {
                       if (!IsIterationReport(std::string(line))) answers_.emplace_back(line);
                   }) {
        session_.SeedClassicLevels(1);
    }
    void Send(const std::string& line) { session_.HandleLine(line); }
    const std::vector<std::string>& Answers() const { return answers_; }

  private:
    std::int64_t now_ = 0;
    std::vector<std::string> answers_;
    GomocupSession session_;
};

std::vector<std::string> Alone(const std::vector<std::string>& game) {
    Played played;
    for (const std::string& line : game) played.Send(line);
    return played.Answers();
}

TEST(Sessions, TwoInOneProcessAnswerAsEachDoesAlone) {
    ASSERT_TRUE(LoadEngineTables());
    const std::vector<std::string> strong = Alone(kStrongGame);
    const std::vector<std::string> classic = Alone(kClassicGame);
    ASSERT_EQ(strong.size(), 5u) << "OK and four moves";
    ASSERT_EQ(classic.size(), 5u) << "OK and four moves";

    {
        SCOPED_TRACE("interleaved line by line");
        auto first = std::make_unique<Played>();
        auto second = std::make_unique<Played>();
        for (std::size_t i = 0; i < std::max(kStrongGame.size(), kClassicGame.size()); ++i) {
            if (i < kStrongGame.size()) first->Send(kStrongGame[i]);
            if (i < kClassicGame.size()) second->Send(kClassicGame[i]);
        }
        EXPECT_EQ(first->Answers(), strong);
        EXPECT_EQ(second->Answers(), classic);
    }
    {
        SCOPED_TRACE("on two threads at once");
        auto first = std::make_unique<Played>();
        auto second = std::make_unique<Played>();
        std::thread other([&] {
            for (const std::string& line : kClassicGame) second->Send(line);
        });
        for (const std::string& line : kStrongGame) first->Send(line);
        other.join();
        EXPECT_EQ(first->Answers(), strong);
        EXPECT_EQ(second->Answers(), classic);
    }
}

}  // namespace
}  // namespace quintara
