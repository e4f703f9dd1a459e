// What the game logic needs from the main window: the status panels and the
// message boxes. The desktop window implements it; tests use a scripted double.
// All texts are UTF-8.
#pragma once

#include <string>

namespace quintara {

// The four panels of the status bar.
inline constexpr int kPanelPointer = 0;     // name of the point under the pointer
inline constexpr int kPanelVerdict = 1;     // verdict of the last stone
inline constexpr int kPanelClock = 2;       // thinking clock
inline constexpr int kPanelMoveNumber = 3;  // move number
inline constexpr int kPanelCount = 4;

class GameWindow {
  public:
    virtual ~GameWindow() = default;

    // Replaces the text of status panel `panel` (0 .. kPanelCount - 1).
    virtual void SetPanelText(int panel, const std::string& text) = 0;

    // The text status panel `panel` shows now.
    virtual std::string PanelText(int panel) const = 0;

    // A modal box with `text`, one OK button and the application's title as caption.
    virtual void ShowMessage(const std::string& text) = 0;

    // A modal OK/Cancel box; true only when OK was pressed, false for Cancel or
    // when the box was closed.
    virtual bool AskOkCancel(const std::string& text, const std::string& caption) = 0;
};

}  // namespace quintara
