#include "ui/display_options.h"

#include <QAction>

namespace quintara {

DisplayOptionActions::DisplayOptionActions(SettingsStore& settings, QObject* parent)
    : QObject(parent), settings_(settings), options_(settings.displayOptions()) {
    coordinates_ = makeItem("coordinatesAction", &DisplayOptions::coordinates);
    moveNumbers_ = makeItem("moveNumbersAction", &DisplayOptions::moveNumbers);
    forbiddenMarks_ = makeItem("forbiddenMarksAction", &DisplayOptions::forbiddenMarks);
    retranslateUi();
}

QAction* DisplayOptionActions::makeItem(const char* name, bool DisplayOptions::*option) {
    auto* item = new QAction(this);
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(options_.*option);
    connect(item, &QAction::toggled, this, [this, option](bool on) {
        if (options_.*option == on) return;
        options_.*option = on;
        settings_.setDisplayOptions(options_);
        emit changed(options_);
    });
    return item;
}

void DisplayOptionActions::setMoveListShown(bool shown) {
    if (options_.moveList == shown) return;
    options_.moveList = shown;
    settings_.setDisplayOptions(options_);
}

void DisplayOptionActions::setAnalysisShown(bool shown) {
    if (options_.analysis == shown) return;
    options_.analysis = shown;
    settings_.setDisplayOptions(options_);
}

void DisplayOptionActions::retranslateUi() {
    coordinates_->setText(tr("坐标"));
    moveNumbers_->setText(tr("手数"));
    forbiddenMarks_->setText(tr("禁手点"));
}

}  // namespace quintara
