#include "ui/board_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace quintara {

namespace {
const QColor kMarkColour(255, 0, 0);
const QColor kMarkOutline(0, 0, 0);
}  // namespace

BoardView::BoardView(QImage picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), canvas_(picture_.size()) {
    setFixedSize(picture_.size());
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.fill(Qt::black);
}

void BoardView::CopyPicture(QPoint source, QSize size, QPoint target) {
    const QRect local = ToLocal(QRect(target, size));
    QPainter p(&canvas_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(local.topLeft(), picture_, QRect(source, size));
    update(local);
}

void BoardView::CopyWholePicture(QPoint target) {
    CopyPicture(QPoint(0, 0), picture_.size(), target);
}

void BoardView::DrawImage(const QPixmap& image, QPoint target) {
    const QRect local = ToLocal(QRect(target, image.size()));
    QPainter p(&canvas_);
    p.drawPixmap(local.topLeft(), image);
    update(local);
}

void BoardView::DrawDot(QPoint topLeft, QPoint bottomRight) {
    // With a one-pixel pen an ellipse in a w x h rectangle covers w + 1 x h + 1
    // pixels, so the rectangle is one pixel smaller than the box.
    const QPoint span = bottomRight - topLeft - QPoint(1, 1);
    const QRect local = ToLocal(QRect(topLeft, QSize(span.x(), span.y())));
    QPainter p(&canvas_);
    p.setPen(QPen(kMarkOutline, 1));
    p.setBrush(kMarkColour);
    p.drawEllipse(local);
    update(local.adjusted(-1, -1, 1, 1));
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    for (const QRect& r : event->region()) p.drawPixmap(r, canvas_, r);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const QPoint client = event->position().toPoint() + origin_;
    emit pressed(event->button(), client.x(), client.y());
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint client = event->position().toPoint() + origin_;
    emit pressedAgain(event->button(), client.x(), client.y());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint client = event->position().toPoint() + origin_;
    emit moved(client.x(), client.y());
}

}  // namespace quintara
