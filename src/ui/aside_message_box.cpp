#include "ui/aside_message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>
#include <limits>

namespace quintara {
namespace {

// Room left between the box and the area it keeps clear of.
constexpr int kGap = 8;
// The title bar's own parts beside the caption, in title-bar heights: the icon,
// three buttons and the margins between.
constexpr int kTitleBarParts = 5;

int Distance(const QPoint& a, const QPoint& b) {
    return (a - b).manhattanLength();
}

}  // namespace

// Qt sizes a box by its text and leaves the caption only a little room more,
// so that a short message under a long caption had its caption cut off. The
// caption is measured in the title-bar font and in the box's own, whichever is
// wider, as the window manager draws it in either.
void AsideMessageBox::makeRoomForTheCaption() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid == nullptr) return;
    const QString caption = windowTitle();
    const int text = std::max(
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption),
        fontMetrics().horizontalAdvance(caption));
    const int parts =
        kTitleBarParts * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const QMargins margins = grid->contentsMargins();
    const int width = std::max(0, text + parts - margins.left() - margins.right());
    if (captionRoom_ == nullptr) {
        captionRoom_ = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        grid->addItem(captionRoom_, grid->rowCount(), 0, 1, grid->columnCount());
    } else {
        captionRoom_->changeSize(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    grid->invalidate();
}

void AsideMessageBox::showEvent(QShowEvent* event) {
    makeRoomForTheCaption();
    // The box takes its final size here, and Qt has placed it already.
    QMessageBox::showEvent(event);
    if (area_.isEmpty()) return;
    const QRect frame = frameGeometry();
    if (!frame.intersects(area_)) return;

    const QRect screen = this->screen()->availableGeometry();
    const QRect around = area_.adjusted(-kGap, -kGap, kGap, kGap);
    QRect candidates[] = {frame, frame, frame, frame};
    candidates[0].moveBottom(around.top() - 1);
    candidates[1].moveTop(around.bottom() + 1);
    candidates[2].moveRight(around.left() - 1);
    candidates[3].moveLeft(around.right() + 1);

    const QRect* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QRect& c : candidates) {
        if (!screen.contains(c)) continue;
        const int distance = Distance(c.topLeft(), frame.topLeft());
        if (distance < bestDistance) {
            best = &c;
            bestDistance = distance;
        }
    }
    if (best != nullptr) move(best->topLeft());
}

}  // namespace quintara
