// The evaluation curve of a reviewed game: one point per move, the position
// after it from Black's point of view, clamped, with Black's win at the top
// edge and White's at the bottom; blunders are ringed in red and the move on
// the board is marked by a vertical line. Drawn with QPainter. A click goes
// to the move nearest the pointer.
#pragma once

#include <QWidget>
#include <vector>

#include "analysis/review.h"

namespace quintara {

class EvaluationGraph : public QWidget {
    Q_OBJECT

  public:
    explicit EvaluationGraph(QWidget* parent = nullptr);

    void setReview(std::vector<analysis::MoveReview> moves);
    const std::vector<analysis::MoveReview>& review() const { return moves_; }
    // Marks the position with `moveCount` stones on the board; 0 marks none.
    void setCurrentMove(int moveCount);

    // The widget point of move `number` (from 1) on the curve.
    QPointF pointOf(int number) const;
    // The move number nearest to widget x `x`, 1 .. the moves; 0 when there are none.
    int moveAt(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // The user chose the position after move `moveCount`.
    void moveChosen(int moveCount);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // The rectangle the curve is drawn in, inside the margins.
    QRectF plotArea() const;

    std::vector<analysis::MoveReview> moves_;
    int current_ = 0;
};

}  // namespace quintara
