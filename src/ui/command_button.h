// A tool button bound to one command's action. By default it acts like any
// tool button (a left-button click, that is the left button's release over the
// button); with `anyButton` the release of any mouse button over it triggers the
// action. It can keep an image of its own, independent of the action's menu
// image, and can always show its pressed look.
#pragma once

#include <QIcon>
#include <QToolButton>

namespace quintara {

class CommandButton : public QToolButton {
    Q_OBJECT

  public:
    CommandButton(QAction* action, bool anyButton, QWidget* parent = nullptr);

    // Shows `image` instead of the action's image from now on.
    void setOwnImage(const QIcon& image);
    // With `pressed`, the button is drawn pressed whatever its state.
    void setPressedLook(bool pressed);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool anyButton_;
    bool pressedLook_ = false;
    QIcon ownImage_;
    Qt::MouseButton otherButtonDown_ = Qt::NoButton;
};

}  // namespace quintara
