// A GameWindow for tests: keeps the panel texts, records every panel write,
// message and question, and answers questions from a queue set up by the test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "game/window.h"

namespace quintara::testing {

class ScriptedWindow : public GameWindow {
  public:
    struct PanelWrite {
        int panel;
        std::string text;
    };
    struct Question {
        std::string text;
        std::string caption;
        // The verdict panel's text while the box was up.
        std::string verdictPanel;
    };

    // Queues the answer of the next question: true for OK, false for Cancel.
    void Answer(bool ok) { answers.push_back(ok); }

    void SetPanelText(int panel, const std::string& text) override {
        EXPECT_GE(panel, 0);
        EXPECT_LT(panel, kPanelCount);
        if (panel < 0 || panel >= kPanelCount) return;
        panels[panel] = text;
        writes.push_back({panel, text});
    }

    std::string PanelText(int panel) const override { return panels.at(panel); }

    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    // A question nobody scripted fails the test and counts as Cancel.
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        questions.push_back({text, caption, panels[kPanelVerdict]});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    }

    std::array<std::string, kPanelCount> panels;
    std::vector<PanelWrite> writes;
    std::vector<std::string> messages;
    std::vector<Question> questions;
    std::deque<bool> answers;
};

}  // namespace quintara::testing
