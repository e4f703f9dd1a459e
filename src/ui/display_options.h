// What the board shows besides the stones, chosen in the "显示" menu: the
// coordinates, the move numbers and the marks on Black's forbidden points, and
// whether the move list is shown. The choices are remembered between runs in
// the program's settings file, ~/.config/Quintara/Quintara.ini.
#pragma once

#include <QObject>

class QAction;

namespace quintara {

struct DisplayOptions {
    bool coordinates = true;
    bool moveNumbers = false;
    bool forbiddenMarks = false;
    bool moveList = false;
};

// The remembered options; the defaults above for what was never stored.
DisplayOptions LoadDisplayOptions();
// Remembers `options` at once.
void SaveDisplayOptions(const DisplayOptions& options);

// The three checkable menu items of the board's options, checked as remembered.
// Each change is remembered and announced.
class DisplayOptionActions : public QObject {
    Q_OBJECT

  public:
    explicit DisplayOptionActions(QObject* parent);

    QAction* coordinates() const { return coordinates_; }
    QAction* moveNumbers() const { return moveNumbers_; }
    QAction* forbiddenMarks() const { return forbiddenMarks_; }
    const DisplayOptions& options() const { return options_; }

    // Remembers whether the move list is shown.
    void SetMoveListShown(bool shown);

    // Sets the items' texts again, in the language in force.
    void Retranslate();

  signals:
    // An item was switched; `options` are the new choices.
    void changed(const DisplayOptions& options);

  private:
    // A checkable item named `name`, checked as `option`, that switches `option`.
    QAction* MakeItem(const char* name, bool DisplayOptions::*option);

    DisplayOptions options_;
    QAction* coordinates_ = nullptr;
    QAction* moveNumbers_ = nullptr;
    QAction* forbiddenMarks_ = nullptr;
};

}  // namespace quintara
