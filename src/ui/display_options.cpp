#include "ui/display_options.h"

#include <QAction>
#include <QSettings>

namespace quintara {
namespace {

constexpr const char* kOrganizationName = "Quintara";
constexpr const char* kSettingsName = "Quintara";
constexpr const char* kCoordinatesKey = "display/coordinates";
constexpr const char* kMoveNumbersKey = "display/moveNumbers";
constexpr const char* kForbiddenMarksKey = "display/forbiddenMarks";
constexpr const char* kMoveListKey = "display/moveList";

QSettings ProgramSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganizationName, kSettingsName);
}

}  // namespace

DisplayOptions LoadDisplayOptions() {
    const QSettings settings = ProgramSettings();
    const DisplayOptions defaults;
    return {settings.value(kCoordinatesKey, defaults.coordinates).toBool(),
            settings.value(kMoveNumbersKey, defaults.moveNumbers).toBool(),
            settings.value(kForbiddenMarksKey, defaults.forbiddenMarks).toBool(),
            settings.value(kMoveListKey, defaults.moveList).toBool()};
}

void SaveDisplayOptions(const DisplayOptions& options) {
    QSettings settings = ProgramSettings();
    settings.setValue(kCoordinatesKey, options.coordinates);
    settings.setValue(kMoveNumbersKey, options.moveNumbers);
    settings.setValue(kForbiddenMarksKey, options.forbiddenMarks);
    settings.setValue(kMoveListKey, options.moveList);
}

DisplayOptionActions::DisplayOptionActions(QObject* parent)
    : QObject(parent), options_(LoadDisplayOptions()) {
    coordinates_ = MakeItem("CoordinatesAction", &DisplayOptions::coordinates);
    moveNumbers_ = MakeItem("MoveNumbersAction", &DisplayOptions::moveNumbers);
    forbiddenMarks_ = MakeItem("ForbiddenMarksAction", &DisplayOptions::forbiddenMarks);
    Retranslate();
}

QAction* DisplayOptionActions::MakeItem(const char* name, bool DisplayOptions::*option) {
    auto* item = new QAction(this);
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(options_.*option);
    connect(item, &QAction::toggled, this, [this, option](bool on) {
        if (options_.*option == on) return;
        options_.*option = on;
        SaveDisplayOptions(options_);
        emit changed(options_);
    });
    return item;
}

void DisplayOptionActions::SetMoveListShown(bool shown) {
    if (options_.moveList == shown) return;
    options_.moveList = shown;
    SaveDisplayOptions(options_);
}

void DisplayOptionActions::Retranslate() {
    coordinates_->setText(tr("坐标"));
    moveNumbers_->setText(tr("手数"));
    forbiddenMarks_->setText(tr("禁手点"));
}

}  // namespace quintara
