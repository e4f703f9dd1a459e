// A GameWindow with no screen, for the tool's commands that run the game logic:
// it keeps the panel texts, draws nothing, asks nothing (Cancel) and chooses no
// file. Commands override what they need to see.
#pragma once

#include <optional>
#include <string>

#include "game/window.h"

namespace quintara::tool {

class HeadlessWindow : public GameWindow {
  public:
    void SetPanelText(int panel, const std::string& text) override { panels_[panel] = text; }
    std::string PanelText(int panel) const override { return panels_[panel]; }
    void ShowMessage(const std::string&) override {}
    bool AskOkCancel(const std::string&, const std::string&) override { return false; }
    void DrawStone(int) override {}
    void DrawLastMoveMark(int) override {}
    void EraseStone(MoveCode) override {}
    void ClearBoardPicture() override {}
    void ShowSideToMove(int) override {}
    void SetInteractiveLook(bool) override {}
    void SetThinkingClock(bool) override {}
    int SelectedLevel() const override { return 0; }
    void ProcessPendingEvents() override {}
    std::optional<std::string> ChooseSaveFile() override { return std::nullopt; }
    std::optional<std::string> ChooseOpenFile() override { return std::nullopt; }

  protected:
    std::string panels_[kPanelCount];
};

}  // namespace quintara::tool
