#include "game/referee.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/types.h"
#include "game/coords.h"
#include "scripted_window.h"

namespace quintara {
namespace {

using ::quintara::testing::ScriptedWindow;

constexpr const char* kQuestion = "黑棋是否要走禁手？";
constexpr const char* kCaption = "黑棋当前走禁手";
constexpr const char* kStale = "previous verdict";

enum class Reply { None, Ok, Cancel };

struct VerdictCase {
    const char* name;
    int flags;
    bool ruleEnforced;
    int stoneCount;
    Reply reply;        // the answer to the question, when one is expected
    const char* panel;  // verdict panel afterwards
    RefereeOutcome outcome;
    const char* whileAsked;  // verdict panel while the question is up
};

constexpr int kThree = kMadeThree;
constexpr int kFour = kMadeFour;
constexpr int kOpenFour = kMadeOpenFour;
constexpr int kFive = kMadeFive;
constexpr int kDouble3 = kMadeDoubleThree;
constexpr int kDouble4 = kMadeDoubleFour;
constexpr int kOverline = kMadeOverline;

const VerdictCase kVerdictCases[] = {
    {"no flags clears the panel", 0, true, 3, Reply::None, "", RefereeOutcome::PlayOn, nullptr},
    {"black open three", kThree, true, 1, Reply::None, "黑活三了 ", RefereeOutcome::PlayOn,
     nullptr},
    {"white open three", kThree, true, 2, Reply::None, "白活三了 ", RefereeOutcome::PlayOn,
     nullptr},
    {"black four", kFour, true, 5, Reply::None, "黑成四了 ", RefereeOutcome::PlayOn, nullptr},
    {"white open four", kOpenFour, true, 6, Reply::None, "白活四了 ", RefereeOutcome::PlayOn,
     nullptr},
    {"four with open three keeps both trailing spaces", kFour | kThree, true, 7, Reply::None,
     "黑成四了 黑活三了 ", RefereeOutcome::PlayOn, nullptr},
    {"open four with another four", kOpenFour | kFour, true, 8, Reply::None, "白活四了 白成四了 ",
     RefereeOutcome::PlayOn, nullptr},
    {"open four, four and three in order", kOpenFour | kFour | kThree, true, 9, Reply::None,
     "黑活四了 黑成四了 黑活三了 ", RefereeOutcome::PlayOn, nullptr},
    {"black five", kFive, true, 9, Reply::None, "黑赢了（成5子了)", RefereeOutcome::Five, nullptr},
    {"white five", kFive | kOpenFour, false, 10, Reply::None, "白赢了（成5子了)",
     RefereeOutcome::Five, nullptr},
    {"five with overline still wins, no question", kFive | kOverline, true, 11, Reply::None,
     "黑赢了（成5子了)", RefereeOutcome::Five, nullptr},
    {"five with double four still wins", kFive | kDouble4 | kFour, true, 11, Reply::None,
     "黑赢了（成5子了)", RefereeOutcome::Five, nullptr},
    {"double three, OK loses", kDouble3 | kThree, true, 7, Reply::Ok, "黑棋禁手负，白胜",
     RefereeOutcome::ForbiddenLoss, "黑双三了"},
    {"double three, Cancel keeps the shape text", kDouble3 | kThree, true, 7, Reply::Cancel,
     "黑双三了", RefereeOutcome::ForbiddenWithdrawn, "黑双三了"},
    {"double four replaces open four and four", kDouble4 | kOpenFour | kFour, true, 13,
     Reply::Cancel, "黑双四了", RefereeOutcome::ForbiddenWithdrawn, "黑双四了"},
    {"double four beats double three", kDouble4 | kDouble3 | kThree, true, 13, Reply::Cancel,
     "黑双四了", RefereeOutcome::ForbiddenWithdrawn, "黑双四了"},
    {"overline beats every other shape", kOverline | kDouble4 | kDouble3 | kFour, true, 15,
     Reply::Cancel, "黑长连了", RefereeOutcome::ForbiddenWithdrawn, "黑长连了"},
    {"overline, OK loses", kOverline, true, 15, Reply::Ok, "黑棋禁手负，白胜",
     RefereeOutcome::ForbiddenLoss, "黑长连了"},
    {"rule not enforced names the shape and plays on", kDouble3 | kThree, false, 7, Reply::None,
     "黑双三了", RefereeOutcome::PlayOn, nullptr},
    {"rule not enforced, overline plays on", kOverline, false, 15, Reply::None, "黑长连了",
     RefereeOutcome::PlayOn, nullptr},
    {"white is never asked", kDouble3 | kThree, true, 8, Reply::None, "白双三了",
     RefereeOutcome::PlayOn, nullptr},
};

TEST(RefereeTest, VerdictTable) {
    for (const VerdictCase& c : kVerdictCases) {
        SCOPED_TRACE(c.name);
        ScriptedWindow window;
        window.panels[kPanelVerdict] = kStale;
        window.panels[kPanelMoveNumber] = "move";
        if (c.reply != Reply::None) window.Answer(c.reply == Reply::Ok);

        const MoveCode stone = MoveAt(8, 8);
        const RefereeOutcome outcome =
            AnnounceVerdict(window, c.flags, c.ruleEnforced, c.stoneCount, stone);

        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(window.panels[kPanelVerdict], c.panel);
        if (c.whileAsked != nullptr) {
            ASSERT_EQ(window.questions.size(), 1u);
            EXPECT_EQ(window.questions[0].text, kQuestion);
            EXPECT_EQ(window.questions[0].caption, kCaption);
            EXPECT_EQ(window.questions[0].verdictPanel, c.whileAsked);
            // About the stone, and Enter must not lose the game.
            EXPECT_EQ(window.questions[0].point, stone);
            EXPECT_TRUE(window.questions[0].cancelIsDefault);
        } else {
            EXPECT_TRUE(window.questions.empty());
        }
        EXPECT_TRUE(window.answers.empty()) << "a scripted answer was not used";
        EXPECT_TRUE(window.messages.empty());
        for (const auto& w : window.writes) EXPECT_EQ(w.panel, kPanelVerdict) << w.text;
        EXPECT_EQ(window.panels[kPanelMoveNumber], "move");
    }
}

TEST(RefereeTest, MoveNumberNamesTheSideAndClearsThePointerPanel) {
    struct Case {
        int stoneCount;
        const char* text;
    };
    const Case cases[] = {
        {0, ""},          {1, "黑第1手"},     {2, "白第2手"},
        {15, "黑第15手"}, {100, "白第100手"}, {225, "黑第225手"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stoneCount);
        ScriptedWindow window;
        window.panels[kPanelPointer] = "H8";
        window.panels[kPanelMoveNumber] = "白第2手";
        window.panels[kPanelVerdict] = "黑活三了 ";

        ShowMoveNumber(window, c.stoneCount);

        EXPECT_EQ(window.panels[kPanelMoveNumber], c.text);
        EXPECT_EQ(window.panels[kPanelPointer], "");
        EXPECT_EQ(window.panels[kPanelVerdict], "黑活三了 ");
        EXPECT_TRUE(window.messages.empty());
        EXPECT_TRUE(window.questions.empty());
    }
}

}  // namespace
}  // namespace quintara
