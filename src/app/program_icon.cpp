#include "app/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <array>

namespace quintara {
namespace {

// The drawing is laid out on a square of kDesignSize units and scaled.
constexpr double kDesignSize = 256;
constexpr double kTileInset = 12;
constexpr double kTileRadius = 40;
constexpr double kTileEdgeWidth = 4;
// The board corner: its outer lines meet at kCorner; the grid step is kStep.
constexpr double kCorner = 60;
constexpr double kStep = 64;
constexpr int kGridLines = 4;
constexpr double kOuterLineWidth = 9;
constexpr double kInnerLineWidth = 5;
constexpr double kStoneRadius = 29;
constexpr double kStoneEdgeWidth = 3;
// Stones stand on grid points, counted from the corner.
constexpr int kBlackColumn = 1;
constexpr int kBlackRow = 1;
constexpr int kWhiteColumn = 2;
constexpr int kWhiteRow = 2;

constexpr QColor kWoodLight(236, 200, 128);
constexpr QColor kWoodDeep(204, 158, 82);
constexpr QColor kWoodEdge(140, 96, 40);
constexpr QColor kLineInk(70, 45, 20);
constexpr QColor kBlackShine(110, 110, 110);
constexpr QColor kBlackBody(20, 20, 20);
constexpr QColor kWhiteShine(255, 255, 255);
constexpr QColor kWhiteBody(215, 215, 208);
constexpr QColor kWhiteEdge(110, 110, 104);

// Window icon sizes drawn for ProgramIcon.
constexpr std::array kWindowIconSizes = {16, 24, 32, 48, 64, 128, 256};

QPointF GridPoint(int column, int row) {
    return {kCorner + column * kStep, kCorner + row * kStep};
}

// A stone on the grid point, lit from the upper left.
void PaintStone(QPainter& p, QPointF centre, bool black) {
    const QPointF light = centre - QPointF(kStoneRadius * 0.35, kStoneRadius * 0.4);
    QRadialGradient shade(light, kStoneRadius * 1.4);
    shade.setColorAt(0, black ? kBlackShine : kWhiteShine);
    shade.setColorAt(1, black ? kBlackBody : kWhiteBody);
    p.setPen(QPen(black ? kBlackBody : kWhiteEdge, kStoneEdgeWidth));
    p.setBrush(shade);
    p.drawEllipse(centre, kStoneRadius, kStoneRadius);
}

}  // namespace

QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kDesignSize, size / kDesignSize);

    const QRectF tile(kTileInset, kTileInset, kDesignSize - 2 * kTileInset,
                      kDesignSize - 2 * kTileInset);
    QPainterPath tileShape;
    tileShape.addRoundedRect(tile, kTileRadius, kTileRadius);
    QLinearGradient wood(tile.topLeft(), tile.bottomRight());
    wood.setColorAt(0, kWoodLight);
    wood.setColorAt(1, kWoodDeep);
    p.fillPath(tileShape, wood);

    // The grid runs off the tile to the right and below: only a corner shows.
    p.save();
    p.setClipPath(tileShape);
    for (int k = 0; k < kGridLines; ++k) {
        p.setPen(QPen(kLineInk, k == 0 ? kOuterLineWidth : kInnerLineWidth, Qt::SolidLine,
                      Qt::SquareCap));
        const double v = kCorner + k * kStep;
        p.drawLine(QPointF(kCorner, v), QPointF(kDesignSize, v));
        p.drawLine(QPointF(v, kCorner), QPointF(v, kDesignSize));
    }
    p.restore();

    p.setPen(QPen(kWoodEdge, kTileEdgeWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tileShape);

    PaintStone(p, GridPoint(kBlackColumn, kBlackRow), true);
    PaintStone(p, GridPoint(kWhiteColumn, kWhiteRow), false);
    return image;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : kWindowIconSizes) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

}  // namespace quintara
