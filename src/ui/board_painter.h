// Drawing the board at any scale and device-pixel ratio: the wood, the grid and
// the star points, the coordinates, the stones with their move numbers, the
// last-move mark, the forbidden-point marks, the analysis's hint and the stones
// that ended the game. The board is kept in board
// units and drawn under the one transform of its BoardGeometry; everything is
// drawn as shapes at the device's own resolution, except at one device pixel
// per unit, where the board picture itself is shown pixel for pixel.
#pragma once

#include <QImage>
#include <QRectF>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/types.h"
#include "ui/board_geometry.h"

class QPainter;

namespace quintara {

// What the board shows, point by point.
struct BoardScene {
    enum class Stone : std::uint8_t { kNone, kBlack, kWhite };
    struct Point {
        Stone stone = Stone::kNone;
        int number = 0;     // the stone's move number, from 1
        bool mark = false;  // the red last-move mark
    };

    // The point `m`, a valid MoveCode.
    Point& at(MoveCode m) { return points[indexOf(m)]; }
    const Point& at(MoveCode m) const { return points[indexOf(m)]; }

    std::array<Point, kBoardCells> points{};
    // Empty points that get the forbidden-point mark.
    std::vector<MoveCode> forbidden;
    // The point the analysis suggests, ringed; kNoPoint for none.
    MoveCode hint = kNoPoint;
    // The stones of the line that won the game, each ringed; none while it goes on.
    std::vector<MoveCode> five;
    // Black's forbidden stone that lost the game, crossed out; kNoPoint for none.
    MoveCode foul = kNoPoint;
    bool coordinates = true;   // the column letters and rank numbers in the label band
    bool moveNumbers = false;  // each stone's number on it; the last one in red, without the dot

  private:
    static std::size_t indexOf(MoveCode m);
};

class BoardPainter {
  public:
    // `picture` is the empty board, kBoardPictureSize square.
    explicit BoardPainter(QImage picture);

    // Paints the part `exposed` of a surface at `devicePixelRatio` on which `g`
    // lays out the board showing `scene`: `surround` around the board, then the
    // board. With `staleAllowed`, a board square made for another scale may be
    // stretched in for now instead of being made again (squareIsCurrent tells
    // which); otherwise it is made at once.
    void paint(QPainter& painter, const BoardGeometry& g, double devicePixelRatio,
               const BoardScene& scene, const QRectF& exposed, const QColor& surround,
               bool staleAllowed = false);

    // Whether the board square for `g` at `devicePixelRatio` is made already.
    bool squareIsCurrent(const BoardGeometry& g, double devicePixelRatio) const;

    // The surface rectangle that what point `m` shows (stone, number, marks) may touch.
    static QRectF pointArea(const BoardGeometry& g, MoveCode m);
    // The surface rectangle of the board square, label band included.
    static QRectF boardArea(const BoardGeometry& g);

  private:
    // The board square with its wood, grid, star points and coordinates, made
    // at the device resolution of a scale and ratio. It fits any geometry of
    // that scale and ratio, since FitBoard puts the lines on device pixels.
    struct Square {
        double scale = 0;
        double ratio = 0;
        int labelBand = -1;
        QImage image;    // device pixels, with its device-pixel ratio set
        QPointF offset;  // image corner less picture corner, in surface pixels
    };
    Square makeSquare(const BoardGeometry& g, double devicePixelRatio) const;
    // The stones, numbers and marks of `scene` that touch `exposed`.
    void paintScene(QPainter& painter, const BoardGeometry& g, const BoardScene& scene,
                    const QRectF& exposed) const;

    QImage picture_;
    Square square_;
};

}  // namespace quintara
