// A message box that stands aside from one area of the screen, so that a
// question about a board point leaves the point in sight.
#pragma once

#include <QMessageBox>
#include <QRect>

namespace quintara {

class AsideMessageBox : public QMessageBox {
    Q_OBJECT

  public:
    using QMessageBox::QMessageBox;

    // When shown, the box keeps clear of `area` (global coordinates): where Qt
    // would put it over the area, it moves above, below, left or right of it,
    // whichever keeps it on the screen with the shortest move. An empty area
    // leaves the box where Qt puts it.
    void keepClearOf(const QRect& area) { area_ = area; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QRect area_;
};

}  // namespace quintara
