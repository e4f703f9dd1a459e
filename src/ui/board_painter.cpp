#include "ui/board_painter.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "game/coords.h"
#include "ui/board_wood.h"
#include "ui/pictures.h"

namespace quintara {
namespace {

// Device positions are taken to whole pixels with this much slack.
constexpr double kSlack = 1e-9;
constexpr int kOuterLines[] = {0, kBoardSize - 1};  // drawn three times as thick
constexpr double kStarRadius = 3.2;
// The star points: the centre and the four 4-4 points, where these lines cross
// on the diagonals or off the middle line.
constexpr int kStarLines[] = {3, 7, 11};
constexpr int kMiddleLine = kBoardSize / 2;

// Coordinates: the letters below rank 1 and the numbers left of column A, in
// the label band, so that the picture stays whole.
constexpr double kLabelPixels = 11;

// Move numbers: one or two digits at this size, three a little smaller.
constexpr int kNumberPixels = 10;
constexpr int kLongNumberPixels = 8;

// The forbidden-point cross: arms this far from the point, this thick.
constexpr double kCrossReach = 3.5;
constexpr double kCrossWidth = 1.6;
// The analysis's hint: a ring just inside a stone's edge, in a blue that no
// other mark uses, drawn over the forbidden marks.
constexpr double kHintRadius = 8.5;
constexpr double kHintWidth = 2.0;
const QColor kHintColour(20, 110, 230);
const QColor kCrossColour(215, 30, 30);
const QColor kMarkColour(255, 0, 0);
// The last move's number: a red that reads on either stone, lighter on Black.
const QColor kLastNumberOnBlack(255, 110, 110);
const QColor kLastNumberOnWhite(215, 0, 0);
// The winning line: a gold ring on each stone's edge, with a dark rim that
// keeps it apart from the wood and the white stones.
constexpr double kFiveRadius = 9.6;
constexpr double kFiveWidth = 2.2;
const QColor kFiveColour(255, 200, 0);
const QColor kFiveRim(90, 60, 0);
// The losing foul: a cross over the stone, wider than a forbidden point's.
constexpr double kFoulReach = 6.0;
constexpr double kFoulWidth = 2.4;
const QColor kMarkOutline(0, 0, 0);

// The unit position of the corner of point m's line pixel.
QPointF UnitPoint(MoveCode m) {
    return {double(kGridMargin + (MoveColumn(m) - 1) * kGridStep),
            double(kGridMargin + (kLastRank - MoveRank(m)) * kGridStep)};
}

// The 21 x 21 unit square of a stone, raised one unit above its point.
QRectF StoneSquare(QPointF p) {
    return {p.x() - kStoneOffset, p.y() - kStoneOffset - kStoneRaise, double(kStoneSize),
            double(kStoneSize)};
}

// Palette entry `entry` of the wood as a colour.
QRgb PaletteRgb(int entry) {
    const WoodRgb c = WoodPaletteColour(entry);
    return qRgb(int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b)));
}

// `a` blended toward `b` by `t`, 0 .. 1.
QRgb Blend(QRgb a, QRgb b, double t) {
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

}  // namespace

// Points are kept row by row from the top, as the window counts them.
std::size_t BoardScene::indexOf(MoveCode m) {
    const int col0 = MoveColumn(m) - 1;
    const int row0 = kLastRank - MoveRank(m);
    return static_cast<std::size_t>(row0 * kBoardSize + col0);
}

BoardPainter::BoardPainter(QImage picture) : picture_(std::move(picture)) {}

QRectF BoardPainter::pointArea(const BoardGeometry& g, MoveCode m) {
    // The stone square and a unit around it for the antialiased edges.
    const QRectF square = StoneSquare(UnitPoint(m)).adjusted(-1, -1, 1, 1);
    return {g.pictureLeft + square.x() * g.scale, g.pictureTop + square.y() * g.scale,
            square.width() * g.scale, square.height() * g.scale};
}

QRectF BoardPainter::boardArea(const BoardGeometry& g) {
    const double side = BoardExtent(g.labelBand) * g.scale;
    return {g.pictureLeft - g.labelBand * g.scale, g.pictureTop, side, side};
}

bool BoardPainter::squareIsCurrent(const BoardGeometry& g, double devicePixelRatio) const {
    return !square_.image.isNull() && square_.scale == g.scale &&
           square_.ratio == devicePixelRatio && square_.labelBand == g.labelBand;
}

BoardPainter::Square BoardPainter::makeSquare(const BoardGeometry& g,
                                              double devicePixelRatio) const {
    const double ratio = devicePixelRatio;
    const double k = g.scale * ratio;  // device pixels per unit
    const QRectF area = boardArea(g);
    const int x0 = int(std::floor(area.left() * ratio + kSlack));
    const int y0 = int(std::floor(area.top() * ratio + kSlack));
    const int x1 = int(std::ceil(area.right() * ratio - kSlack));
    const int y1 = int(std::ceil(area.bottom() * ratio - kSlack));
    const int width = x1 - x0;
    const int height = y1 - y0;
    // Device position of a unit, relative to the image.
    auto deviceX = [&](double u) { return (g.pictureLeft + u * g.scale) * ratio - x0; };
    auto deviceY = [&](double v) { return (g.pictureTop + v * g.scale) * ratio - y0; };

    std::vector<std::uint8_t> shades(static_cast<std::size_t>(width) * height);
    RenderWoodShades(shades.data(), width, height, (x0 / ratio - g.pictureLeft) / g.scale,
                     (y0 / ratio - g.pictureTop) / g.scale, 1.0 / k);

    // Ink cover per device pixel, 0 .. 1: the lines cover whole pixels, the
    // star points their share of the edge pixels.
    std::vector<float> ink(shades.size(), 0.0f);
    const bool pictureItself = std::abs(k - 1.0) < kSlack;
    if (!pictureItself) {
        const int w1 = std::max(1, int(std::lround(k)));
        int starts[kBoardSize][2];
        for (int line = 0; line < kBoardSize; ++line) {
            const double u = kGridMargin + line * kGridStep;
            starts[line][0] = int(std::lround(deviceX(u)));
            starts[line][1] = int(std::lround(deviceY(u)));
        }
        auto cover = [&](int left, int top, int right, int bottom) {
            for (int y = std::max(0, top); y < std::min(height, bottom); ++y) {
                for (int x = std::max(0, left); x < std::min(width, right); ++x) {
                    ink[static_cast<std::size_t>(y) * width + x] = 1.0f;
                }
            }
        };
        const int first[2] = {starts[0][0] - w1, starts[0][1] - w1};
        const int last[2] = {starts[kBoardSize - 1][0] + 2 * w1,
                             starts[kBoardSize - 1][1] + 2 * w1};
        for (int line = 0; line < kBoardSize; ++line) {
            const bool outer = std::find(std::begin(kOuterLines), std::end(kOuterLines), line) !=
                               std::end(kOuterLines);
            const int before = outer ? w1 : 0;
            const int thickness = outer ? 3 * w1 : w1;
            const int x = starts[line][0] - before;
            const int y = starts[line][1] - before;
            cover(x, first[1], x + thickness, last[1]);
            cover(first[0], y, last[0], y + thickness);
        }
        const double radius = kStarRadius * k;
        for (int row : kStarLines) {
            for (int col : kStarLines) {
                const bool star = row == col || (row != kMiddleLine && col != kMiddleLine);
                if (!star) continue;
                const double cx = starts[col][0] + w1 / 2.0;
                const double cy = starts[row][1] + w1 / 2.0;
                for (int y = std::max(0, int(cy - radius) - 1);
                     y <= std::min(height - 1, int(cy + radius) + 1); ++y) {
                    for (int x = std::max(0, int(cx - radius) - 1);
                         x <= std::min(width - 1, int(cx + radius) + 1); ++x) {
                        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                        const float c = float(std::clamp(radius - d + 0.5, 0.0, 1.0));
                        float& cell = ink[static_cast<std::size_t>(y) * width + x];
                        cell = std::max(cell, c);
                    }
                }
            }
        }
    }

    QRgb palette[kWoodPaletteEntries];
    for (int i = 0; i < kWoodPaletteEntries; ++i) palette[i] = PaletteRgb(i);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            const int shade = shades[i];
            line[x] = ink[i] == 0.0f   ? palette[shade]
                      : ink[i] == 1.0f ? palette[InkFor(shade)]
                                       : Blend(palette[shade], palette[InkFor(shade)], ink[i]);
        }
    }

    QPainter p(&image);
    if (pictureItself) {
        p.drawImage(QPointF(deviceX(0), deviceY(0)), picture_);
    }
    if (g.labelBand > 0) {
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont font;
        font.setPixelSize(std::max(1, int(std::lround(kLabelPixels * k))));
        p.setFont(font);
        p.setPen(QColor(0, 0, 0, int(std::lround(255 * (1.0 - kInkStrength)))));
        // Letters centred under their lines and numbers beside theirs, in the band.
        const double letterTop = kBoardPictureSize;
        const double letterBottom = kBoardPictureSize + g.labelBand;
        const double numberLeft = -g.labelBand;
        const double numberRight = 0;
        for (int line = 0; line < kBoardSize; ++line) {
            const double centre = kGridMargin + line * kGridStep + 0.5;
            const QString letter(QChar(kFirstColumnLetter + line));
            const QString number = QString::number(kLastRank - line);
            const double halfStep = kGridStep * k / 2.0;
            p.drawText(QRectF(deviceX(centre) - halfStep, deviceY(letterTop), 2 * halfStep,
                              deviceY(letterBottom) - deviceY(letterTop)),
                       Qt::AlignCenter, letter);
            p.drawText(QRectF(deviceX(numberLeft), deviceY(centre) - halfStep,
                              deviceX(numberRight) - deviceX(numberLeft), 2 * halfStep),
                       Qt::AlignCenter, number);
        }
    }
    p.end();
    image.setDevicePixelRatio(ratio);

    Square square;
    square.scale = g.scale;
    square.ratio = ratio;
    square.labelBand = g.labelBand;
    square.image = std::move(image);
    square.offset = QPointF(x0 / ratio - g.pictureLeft, y0 / ratio - g.pictureTop);
    return square;
}

void BoardPainter::paint(QPainter& painter, const BoardGeometry& g, double devicePixelRatio,
                         const BoardScene& scene, const QRectF& exposed, const QColor& surround,
                         bool staleAllowed) {
    painter.fillRect(exposed, surround);
    const bool current = squareIsCurrent(g, devicePixelRatio);
    if (current || !staleAllowed || square_.image.isNull()) {
        if (!current) square_ = makeSquare(g, devicePixelRatio);
        painter.drawImage(QPointF(g.pictureLeft, g.pictureTop) + square_.offset, square_.image);
    } else {
        // The square of another scale, stretched to this one until it is made again.
        const double stretch = g.scale / square_.scale;
        const QSizeF size = QSizeF(square_.image.size()) / square_.ratio * stretch;
        const QRectF target(QPointF(g.pictureLeft, g.pictureTop) + square_.offset * stretch, size);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(boardArea(g), Qt::IntersectClip);
        painter.drawImage(target, square_.image);
        painter.restore();
    }
    paintScene(painter, g, scene, exposed);
}

void BoardPainter::paintScene(QPainter& painter, const BoardGeometry& g, const BoardScene& scene,
                              const QRectF& exposed) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(g.pictureLeft, g.pictureTop);
    painter.scale(g.scale, g.scale);
    QFont numberFont = painter.font();
    numberFont.setBold(true);
    for (int col0 = 0; col0 < kBoardSize; ++col0) {
        for (int row0 = 0; row0 < kBoardSize; ++row0) {
            const MoveCode m = GridToMove(col0, row0);
            const BoardScene::Point& point = scene.at(m);
            if (point.stone == BoardScene::Stone::kNone && !point.mark) continue;
            if (!pointArea(g, m).intersects(exposed)) continue;
            const QPointF p = UnitPoint(m);
            const bool black = point.stone == BoardScene::Stone::kBlack;
            if (point.stone != BoardScene::Stone::kNone) {
                // The stone picture's disc: half a unit in from its square.
                PaintStone(painter, StoneSquare(p).adjusted(0.5, 0.5, -0.5, -0.5), black);
            }
            if (scene.moveNumbers && point.number > 0) {
                const QString text = QString::number(point.number);
                numberFont.setPixelSize(text.size() > 2 ? kLongNumberPixels : kNumberPixels);
                painter.setFont(numberFont);
                const QColor last = black ? kLastNumberOnBlack : kLastNumberOnWhite;
                painter.setPen(point.mark ? last : black ? Qt::white : Qt::black);
                painter.drawText(StoneSquare(p), Qt::AlignCenter, text);
            } else if (point.mark) {
                // The dot covers the unit pixels from 4 before the point to 3 after it.
                painter.setPen(QPen(kMarkOutline, 1.0));
                painter.setBrush(kMarkColour);
                const double inset = 0.5;
                painter.drawEllipse(QRectF(p.x() - kMarkHalfSize + inset,
                                           p.y() - kMarkHalfSize + inset, 2 * kMarkHalfSize - 1,
                                           2 * kMarkHalfSize - 1));
            }
        }
    }
    painter.setPen(QPen(kCrossColour, kCrossWidth, Qt::SolidLine, Qt::RoundCap));
    for (MoveCode m : scene.forbidden) {
        if (!IsValidMove(m) || !pointArea(g, m).intersects(exposed)) continue;
        const QPointF c = UnitPoint(m) + QPointF(0.5, 0.5);
        painter.drawLine(c + QPointF(-kCrossReach, -kCrossReach),
                         c + QPointF(kCrossReach, kCrossReach));
        painter.drawLine(c + QPointF(-kCrossReach, kCrossReach),
                         c + QPointF(kCrossReach, -kCrossReach));
    }
    painter.setBrush(Qt::NoBrush);
    for (MoveCode m : scene.five) {
        if (!IsValidMove(m) || !pointArea(g, m).intersects(exposed)) continue;
        const QPointF c = StoneSquare(UnitPoint(m)).center();
        painter.setPen(QPen(kFiveRim, kFiveWidth + 1.0));
        painter.drawEllipse(c, kFiveRadius, kFiveRadius);
        painter.setPen(QPen(kFiveColour, kFiveWidth));
        painter.drawEllipse(c, kFiveRadius, kFiveRadius);
    }
    if (IsValidMove(scene.foul) && pointArea(g, scene.foul).intersects(exposed)) {
        const QPointF c = StoneSquare(UnitPoint(scene.foul)).center();
        painter.setPen(QPen(kCrossColour, kFoulWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c + QPointF(-kFoulReach, -kFoulReach),
                         c + QPointF(kFoulReach, kFoulReach));
        painter.drawLine(c + QPointF(-kFoulReach, kFoulReach),
                         c + QPointF(kFoulReach, -kFoulReach));
    }
    if (IsValidMove(scene.hint) && pointArea(g, scene.hint).intersects(exposed)) {
        const QPointF c = UnitPoint(scene.hint) + QPointF(0.5, 0.5);
        painter.setPen(QPen(kHintColour, kHintWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, kHintRadius, kHintRadius);
    }
    painter.restore();
}

}  // namespace quintara
