// A message box that stands aside from one area of the screen, so that a
// question about a board point leaves the point in sight, and that is wide
// enough for its caption beside the title bar's icon and buttons.
#pragma once

#include <QMessageBox>
#include <QRect>

class QSpacerItem;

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
    // Widens the box's layout to the caption's room in the title bar.
    void makeRoomForTheCaption();

    QRect area_;
    QSpacerItem* captionRoom_ = nullptr;
};

}  // namespace quintara
