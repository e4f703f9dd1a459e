#include "ui/aside_message_box.h"

#include <QScreen>
#include <QShowEvent>
#include <limits>

namespace quintara {
namespace {

// Room left between the box and the area it keeps clear of.
constexpr int kGap = 8;

int Distance(const QPoint& a, const QPoint& b) {
    return (a - b).manhattanLength();
}

}  // namespace

void AsideMessageBox::showEvent(QShowEvent* event) {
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
