#include "ui/evaluation_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quintara {

namespace {
constexpr double kMargin = 6;
constexpr double kLabelWidth = 34;  // the edge labels left of the plot
constexpr double kBlunderRadius = 4.5;
constexpr double kPointRadius = 2;
const QColor kBlackSide(40, 40, 40);
const QColor kWhiteSide(235, 235, 235);
const QColor kCurveColour(20, 110, 230);
const QColor kBlunderColour(215, 30, 30);
const QColor kCurrentColour(0, 150, 60);
}  // namespace

EvaluationGraph::EvaluationGraph(QWidget* parent) : QWidget(parent) {
    setObjectName("evaluationGraph");
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
}

void EvaluationGraph::setReview(std::vector<analysis::MoveReview> moves) {
    moves_ = std::move(moves);
    update();
}

void EvaluationGraph::setCurrentMove(int moveCount) {
    if (moveCount == current_) return;
    current_ = moveCount;
    update();
}

QSize EvaluationGraph::sizeHint() const {
    return {360, 160};
}

QSize EvaluationGraph::minimumSizeHint() const {
    return {160, 80};
}

QRectF EvaluationGraph::plotArea() const {
    return QRectF(kMargin + kLabelWidth, kMargin, width() - 2 * kMargin - kLabelWidth,
                  height() - 2 * kMargin);
}

QPointF EvaluationGraph::pointOf(int number) const {
    const QRectF plot = plotArea();
    const int count = static_cast<int>(moves_.size());
    const double x =
        count <= 1 ? plot.center().x() : plot.left() + plot.width() * (number - 1) / (count - 1);
    const int curve = number >= 1 && number <= count ? moves_[number - 1].curve : 0;
    // +kCurveLimit (Black wins) at the top edge.
    const double y = plot.center().y() - plot.height() / 2 * curve / analysis::kCurveLimit;
    return {x, y};
}

int EvaluationGraph::moveAt(double x) const {
    const int count = static_cast<int>(moves_.size());
    if (count == 0) return 0;
    if (count == 1) return 1;
    const QRectF plot = plotArea();
    const double step = plot.width() / (count - 1);
    return std::clamp(static_cast<int>(std::lround((x - plot.left()) / step)) + 1, 1, count);
}

void EvaluationGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotArea();
    // Black's half above the middle, White's below.
    p.fillRect(QRectF(plot.left(), plot.top(), plot.width(), plot.height() / 2),
               kBlackSide.lighter(300));
    p.fillRect(QRectF(plot.left(), plot.center().y(), plot.width(), plot.height() / 2), kWhiteSide);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawRect(plot);
    p.drawLine(QPointF(plot.left(), plot.center().y()), QPointF(plot.right(), plot.center().y()));
    p.setPen(palette().color(QPalette::WindowText));
    const QRectF labels(kMargin, plot.top(), kLabelWidth - 2, plot.height());
    p.drawText(labels, Qt::AlignLeft | Qt::AlignTop, tr("黑胜"));
    p.drawText(labels, Qt::AlignLeft | Qt::AlignBottom, tr("白胜"));
    if (moves_.empty()) return;

    const int count = static_cast<int>(moves_.size());
    if (current_ >= 1 && current_ <= count) {
        p.setPen(QPen(kCurrentColour, 1.5, Qt::DashLine));
        const double x = pointOf(current_).x();
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    QPainterPath path(pointOf(1));
    for (int n = 2; n <= count; ++n) path.lineTo(pointOf(n));
    p.setPen(QPen(kCurveColour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(kCurveColour);
    p.setPen(Qt::NoPen);
    for (int n = 1; n <= count; ++n) p.drawEllipse(pointOf(n), kPointRadius, kPointRadius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlunderColour, 2));
    for (const analysis::MoveReview& m : moves_) {
        if (m.blunder) p.drawEllipse(pointOf(m.number), kBlunderRadius, kBlunderRadius);
    }
}

void EvaluationGraph::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int number = moveAt(event->position().x());
    if (number > 0) emit moveChosen(number);
}

}  // namespace quintara
