// The board's part of the client area: a widget the size of the board picture
// showing a canvas that the main window draws on (the picture, stones, marks).
// Positions given to it and reported by it are client coordinates of the main
// window; `clientOrigin` is where the widget's top-left corner lies in them.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace quintara {

class BoardView : public QWidget {
    Q_OBJECT

  public:
    explicit BoardView(QImage picture, QWidget* parent = nullptr);

    // Sets the client position of the widget's top-left corner.
    void SetClientOrigin(QPoint origin) { origin_ = origin; }

    // Copies the `size` square of the picture at picture position `source` to
    // client position `target` (a plain copy).
    void CopyPicture(QPoint source, QSize size, QPoint target);
    // Copies the whole picture with its corner at client position `target`.
    void CopyWholePicture(QPoint target);
    // Draws `image` with its transparent parts left out, corner at client `target`.
    void DrawImage(const QPixmap& image, QPoint target);
    // A red dot with a black one-pixel outline in the client box from `topLeft`
    // to `bottomRight`, right and bottom edges excluded.
    void DrawDot(QPoint topLeft, QPoint bottomRight);

    const QImage& picture() const { return picture_; }
    // What the board shows now, for checks.
    const QPixmap& canvas() const { return canvas_; }

  signals:
    // A mouse button went down at a client position.
    void pressed(Qt::MouseButton button, int x, int y);
    // A mouse button went down at a client position as the second press of a
    // double-click.
    void pressedAgain(Qt::MouseButton button, int x, int y);
    // The pointer moved to a client position.
    void moved(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    // The widget rectangle of a client rectangle.
    QRect ToLocal(const QRect& client) const { return client.translated(-origin_); }

    QImage picture_;
    QPixmap canvas_;
    QPoint origin_;
};

}  // namespace quintara
