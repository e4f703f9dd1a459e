// The "显示" menu's items for what the board shows besides the stones: the
// coordinates, the move numbers and the marks on Black's forbidden points. The
// choices, and whether the move list and the live analysis are shown, are remembered in the
// program's settings.
#pragma once

#include <QObject>

#include "ui/settings_store.h"

class QAction;

namespace quintara {

// The three checkable items, checked as remembered. Each change is remembered
// and announced.
class DisplayOptionActions : public QObject {
    Q_OBJECT

  public:
    // `settings` must outlive the items.
    DisplayOptionActions(SettingsStore& settings, QObject* parent);

    QAction* coordinates() const { return coordinates_; }
    QAction* moveNumbers() const { return moveNumbers_; }
    QAction* forbiddenMarks() const { return forbiddenMarks_; }
    const DisplayOptions& options() const { return options_; }

    // Remembers whether the move list is shown.
    void setMoveListShown(bool shown);
    // Remembers whether the live analysis is shown.
    void setAnalysisShown(bool shown);

    // Sets the items' texts again, in the language in force.
    void retranslateUi();

  signals:
    // An item was switched; `options` are the new choices.
    void changed(const DisplayOptions& options);

  private:
    // A checkable item named `name`, checked as `option`, that switches `option`.
    QAction* makeItem(const char* name, bool DisplayOptions::*option);

    SettingsStore& settings_;
    DisplayOptions options_;
    QAction* coordinates_ = nullptr;
    QAction* moveNumbers_ = nullptr;
    QAction* forbiddenMarks_ = nullptr;
};

}  // namespace quintara
