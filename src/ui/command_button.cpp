#include "ui/command_button.h"

#include <QActionEvent>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace quintara {

CommandButton::CommandButton(QAction* action, bool anyButton, QWidget* parent)
    : QToolButton(parent), anyButton_(anyButton) {
    setDefaultAction(action);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    if (anyButton_) setContextMenuPolicy(Qt::PreventContextMenu);
}

void CommandButton::setOwnImage(const QIcon& image) {
    ownImage_ = image;
    setIcon(image);
}

void CommandButton::setPressedLook(bool pressed) {
    pressedLook_ = pressed;
    update();
}

void CommandButton::mousePressEvent(QMouseEvent* event) {
    // The left button takes the usual path: the action fires on its release.
    if (!anyButton_ || event->button() == Qt::LeftButton) {
        QToolButton::mousePressEvent(event);
        return;
    }
    if (!isEnabled()) return;
    otherButtonDown_ = event->button();
    setDown(true);
    event->accept();
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    if (otherButtonDown_ == Qt::NoButton || event->button() != otherButtonDown_) {
        QToolButton::mouseReleaseEvent(event);
        return;
    }
    otherButtonDown_ = Qt::NoButton;
    setDown(false);
    event->accept();
    if (rect().contains(event->position().toPoint()) && defaultAction() != nullptr) {
        defaultAction()->trigger();
    }
}

void CommandButton::actionEvent(QActionEvent* event) {
    QToolButton::actionEvent(event);
    // A change of the action copies its image onto the button; keep ours.
    if (!ownImage_.isNull()) setIcon(ownImage_);
}

void CommandButton::paintEvent(QPaintEvent* event) {
    if (!pressedLook_) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state |= QStyle::State_On | QStyle::State_Sunken;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

}  // namespace quintara
