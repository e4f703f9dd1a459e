#include "ui/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <functional>

#include "ui/board_geometry.h"

namespace quintara {

namespace {

constexpr QColor kWood(222, 184, 115);
constexpr QColor kWoodDark(150, 105, 50);
constexpr QColor kInk(40, 40, 40);
constexpr QColor kArrow(40, 110, 190);

// A transparent square pixmap of `size` at device-pixel ratio `ratio`: painted
// in its own size, it holds size * ratio pixels each way.
QPixmap BlankPixmap(int size, qreal ratio) {
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// An icon drawn by `draw` (given a device-pixel ratio) for ordinary and for 2x
// screens, so that it stays sharp on both.
QIcon SharpIcon(const std::function<QPixmap(qreal)>& draw) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) icon.addPixmap(draw(ratio));
    return icon;
}

void BeginPainter(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// One character or a short word centred on a light tile.
QPixmap TextTile(int size, const QString& text, QColor ink, QColor tile, qreal ratio) {
    QPixmap pixmap = BlankPixmap(size, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    p.setPen(QPen(tile.darker(150), 1));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    QFont font;
    font.setPixelSize(size - 3);
    font.setBold(true);
    // A word narrows its letters until it fits inside the tile's border.
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > size - 2) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return pixmap;
}

QPixmap NewGameImage(qreal ratio) {
    QPixmap pixmap = BlankPixmap(kToolImageSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    p.setPen(QPen(kWoodDark, 1));
    p.setBrush(kWood);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(kWoodDark, 0.8));
    for (double v : {5.5, 8.5, 11.5}) {
        p.drawLine(QPointF(v, 1.5), QPointF(v, 14.5));
        p.drawLine(QPointF(1.5, v), QPointF(14.5, v));
    }
    PaintStone(p, QRectF(2, 2, 7, 7), true);
    PaintStone(p, QRectF(7, 7, 7, 7), false);
    return pixmap;
}

QPixmap FolderImage(qreal ratio) {
    QPixmap pixmap = BlankPixmap(kToolImageSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    p.setPen(QPen(QColor(160, 120, 20), 1));
    p.setBrush(QColor(250, 210, 90));
    QPolygonF back({{1.5, 3.5}, {6.5, 3.5}, {8, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}});
    p.drawPolygon(back);
    p.setBrush(QColor(255, 230, 140));
    QPolygonF front({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}});
    p.drawPolygon(front);
    return pixmap;
}

QPixmap DiskImage(qreal ratio) {
    QPixmap pixmap = BlankPixmap(kToolImageSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    p.setPen(QPen(QColor(30, 50, 110), 1));
    p.setBrush(QColor(60, 90, 170));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 8, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    return pixmap;
}

// A curved arrow, pointing left for `back`, else right.
QPixmap CurvedArrowImage(bool back, qreal ratio) {
    QPixmap pixmap = BlankPixmap(kToolImageSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    if (!back) {
        p.translate(kToolImageSize, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(4, 7);
    arc.cubicTo(8, 3, 15, 5, 13, 12);
    p.setPen(QPen(kArrow, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(kArrow);
    p.drawPolygon(QPolygonF({{1, 8}, {7, 3}, {7.5, 10.5}}));
    return pixmap;
}

// A triangle against a bar: towards the start for `toStart`, else the end.
QPixmap EndArrowImage(bool toStart, qreal ratio) {
    QPixmap pixmap = BlankPixmap(kToolImageSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    if (toStart) {
        p.translate(kToolImageSize, 0);
        p.scale(-1, 1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kArrow);
    p.drawPolygon(QPolygonF({{2, 2.5}, {11, 8}, {2, 13.5}}));
    p.drawRect(QRectF(11.5, 2.5, 2.5, 11));
    return pixmap;
}

QPixmap StopImage(qreal ratio) {
    QPixmap pixmap = BlankPixmap(kToolImageSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    QPolygonF octagon;
    for (int k = 0; k < 8; ++k) {
        const double angle = (22.5 + 45.0 * k) * 3.14159265358979 / 180.0;
        octagon << QPointF(8 + 7 * std::cos(angle), 8 + 7 * std::sin(angle));
    }
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(210, 30, 30));
    p.drawPolygon(octagon);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    return pixmap;
}

QPixmap FaceImage(QColor skin, QColor hair, int size, qreal ratio) {
    QPixmap pixmap = BlankPixmap(size, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    const double s = size / 16.0;
    p.scale(s, s);
    p.setPen(QPen(skin.darker(160), 0.8));
    p.setBrush(skin);
    p.drawEllipse(QRectF(2, 2.5, 12, 12.5));
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    p.drawChord(QRectF(2, 1, 12, 9), 0, 180 * 16);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(5, 7.5, 1.8, 1.8));
    p.drawEllipse(QRectF(9.2, 7.5, 1.8, 1.8));
    p.setPen(QPen(kInk, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5.5, 9, 5, 3.5), 200 * 16, 140 * 16);
    return pixmap;
}

// The master's portrait: a face with white hair and a long white beard.
QPixmap MasterFaceImage(int size, qreal ratio) {
    const QColor white(240, 240, 236);
    QPixmap pixmap = FaceImage(QColor(245, 210, 170), white, size, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(white.darker(140), 0.6));
    p.setBrush(white);
    p.drawPolygon(QPolygonF({{5, 12.2}, {11, 12.2}, {8, 16}}));
    return pixmap;
}

QPixmap ComputerSearchImage(qreal ratio) {
    QPixmap pixmap = BlankPixmap(kToolImageSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    PaintStone(p, QRectF(1, 1, 7, 7), true);
    PaintStone(p, QRectF(5, 4, 7, 7), false);
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
    p.setBrush(QColor(200, 230, 255, 120));
    p.drawEllipse(QRectF(3.5, 3.5, 8, 8));
    p.setPen(QPen(QColor(90, 60, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
    return pixmap;
}

QPixmap AboutImage(qreal ratio) {
    QPixmap pixmap = BlankPixmap(kToolImageSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 200));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    font.setFamily("serif");
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, kToolImageSize, kToolImageSize), Qt::AlignCenter, "i");
    return pixmap;
}

// A standard theme icon where one fits, our drawing otherwise.
QIcon Themed(const char* name, const QIcon& drawn) {
    return QIcon::fromTheme(name, drawn);
}

}  // namespace

void PaintStone(QPainter& p, const QRectF& box, bool black) {
    const QPointF light(box.left() + box.width() * 0.35, box.top() + box.height() * 0.3);
    QRadialGradient gradient(light, box.width() * 0.75);
    if (black) {
        gradient.setColorAt(0.0, QColor(120, 120, 120));
        gradient.setColorAt(0.35, QColor(35, 35, 35));
        gradient.setColorAt(1.0, QColor(0, 0, 0));
    } else {
        gradient.setColorAt(0.0, QColor(255, 255, 255));
        gradient.setColorAt(0.5, QColor(236, 236, 232));
        gradient.setColorAt(1.0, QColor(170, 170, 165));
    }
    p.setPen(black ? QPen(QColor(0, 0, 0), 0.6) : QPen(QColor(120, 120, 115), 0.6));
    p.setBrush(gradient);
    p.drawEllipse(box);
}

ImageList MakeToolImages(const StateLetters& letters) {
    const QColor tile(250, 244, 225);
    // One portrait colour pair per classic level, from the gentlest to the
    // strongest; the master comes after them.
    const std::array<std::pair<QColor, QColor>, 6> portraits = {{
        {QColor(250, 200, 190), QColor(40, 40, 40)},
        {QColor(160, 120, 200), QColor(30, 30, 90)},
        {QColor(230, 190, 110), QColor(200, 150, 40)},
        {QColor(250, 225, 200), QColor(180, 40, 40)},
        {QColor(250, 215, 90), QColor(70, 50, 140)},
        {QColor(200, 225, 250), QColor(20, 110, 90)},
    }};
    std::vector<QIcon> images(kToolImageCount);
    images[kImageNewGame] = Themed("document-new", SharpIcon(NewGameImage));
    images[kImageLoad] = Themed("document-open", SharpIcon(FolderImage));
    images[kImageSave] = Themed("document-save", SharpIcon(DiskImage));
    images[kImageTakeBack] =
        Themed("edit-undo", SharpIcon([&](qreal ratio) { return CurvedArrowImage(true, ratio); }));
    images[kImageStepForward] =
        Themed("edit-redo", SharpIcon([&](qreal ratio) { return CurvedArrowImage(false, ratio); }));
    images[kImageToStart] =
        Themed("go-first", SharpIcon([&](qreal ratio) { return EndArrowImage(true, ratio); }));
    images[kImageToEnd] =
        Themed("go-last", SharpIcon([&](qreal ratio) { return EndArrowImage(false, ratio); }));
    images[kImageStop] = Themed("process-stop", SharpIcon(StopImage));
    images[kImageOpponentFirst + 0] = SharpIcon(
        [&](qreal ratio) { return TextTile(kToolImageSize, letters.black, kInk, tile, ratio); });
    images[kImageOpponentFirst + 1] = SharpIcon(
        [&](qreal ratio) { return TextTile(kToolImageSize, letters.white, kInk, tile, ratio); });
    images[kImageOpponentFirst + 2] = SharpIcon([&](qreal ratio) {
        return FaceImage(QColor(255, 220, 120), QColor(150, 90, 30), kToolImageSize, ratio);
    });
    images[kImageNoticeFirst + 0] = SharpIcon([&](qreal ratio) {
        return TextTile(kToolImageSize, "N", QColor(170, 30, 30), tile, ratio);
    });
    images[kImageNoticeFirst + 1] = SharpIcon([&](qreal ratio) {
        return TextTile(kToolImageSize, "Y", QColor(20, 120, 40), tile, ratio);
    });
    images[kImageComputerSearch] = SharpIcon(ComputerSearchImage);
    images[kImageAbout] = Themed("help-about", SharpIcon(AboutImage));
    images[kImageRuleFirst + 0] = SharpIcon([&](qreal ratio) {
        return TextTile(kToolImageSize, letters.ruleOn, QColor(170, 30, 30), tile, ratio);
    });
    images[kImageRuleFirst + 1] = SharpIcon([&](qreal ratio) {
        return TextTile(kToolImageSize, letters.ruleOff, QColor(20, 90, 160), tile, ratio);
    });
    for (std::size_t level = 0; level < portraits.size(); ++level) {
        images[kImageLevelFirst + level] = SharpIcon([&](qreal ratio) {
            return FaceImage(portraits[level].first, portraits[level].second, kToolImageSize,
                             ratio);
        });
    }
    images[kImageLevelFirst + portraits.size()] =
        SharpIcon([&](qreal ratio) { return MasterFaceImage(kToolImageSize, ratio); });
    return ImageList(std::move(images));
}

ImageList MakeStoneImages(const StateLetters& letters) {
    const QColor tile(250, 244, 225);
    std::vector<QIcon> images(kStoneImageCount);
    images[kImageBlackStone] = StoneIcon(true);
    images[kImageWhiteStone] = StoneIcon(false);
    images[kImageRuleOnStone + 0] = SharpIcon([&](qreal ratio) {
        return TextTile(kStoneSize, letters.ruleOn, QColor(170, 30, 30), tile, ratio);
    });
    images[kImageRuleOnStone + 1] = SharpIcon([&](qreal ratio) {
        return TextTile(kStoneSize, letters.ruleOff, QColor(20, 90, 160), tile, ratio);
    });
    return ImageList(std::move(images));
}

QPixmap StonePixmap(bool black, qreal ratio) {
    QPixmap pixmap = BlankPixmap(kStoneSize, ratio);
    QPainter p(&pixmap);
    BeginPainter(p);
    PaintStone(p, QRectF(0.5, 0.5, kStoneSize - 1, kStoneSize - 1), black);
    return pixmap;
}

QIcon StoneIcon(bool black) {
    return SharpIcon([black](qreal ratio) { return StonePixmap(black, ratio); });
}

QPixmap LogoPixmap() {
    constexpr int kLines = 6;
    constexpr double kMargin = 22;
    constexpr double kGridSize = 120;
    constexpr double kStep = kGridSize / (kLines - 1);
    constexpr double kTextTop = kMargin + kGridSize + 8;
    QPixmap pixmap(kLogoSize, kLogoSize);
    QPainter p(&pixmap);
    BeginPainter(p);
    QLinearGradient wood(0, 0, kLogoSize, kLogoSize);
    wood.setColorAt(0, kWood.lighter(110));
    wood.setColorAt(1, kWood.darker(115));
    p.fillRect(pixmap.rect(), wood);
    const double left = (kLogoSize - kGridSize) / 2;
    p.setPen(QPen(kWoodDark, 1));
    for (int k = 0; k < kLines; ++k) {
        const double v = k * kStep;
        p.drawLine(QPointF(left, kMargin + v), QPointF(left + kGridSize, kMargin + v));
        p.drawLine(QPointF(left + v, kMargin), QPointF(left + v, kMargin + kGridSize));
    }
    // Five black stones in a row along the diagonal, two white ones beside them.
    const double r = kStep * 0.46;
    auto stone = [&](int col, int row, bool black) {
        const QPointF c(left + col * kStep, kMargin + row * kStep);
        PaintStone(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), black);
    };
    stone(3, 1, false);
    stone(1, 4, false);
    for (int k = 0; k < 5; ++k) stone(k, k, true);
    QFont font;
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    const QRect band(0, static_cast<int>(kTextTop), kLogoSize,
                     kLogoSize - static_cast<int>(kTextTop));
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(band.translated(1, 1), Qt::AlignCenter, "Quintara");
    p.setPen(QColor(90, 20, 10));
    p.drawText(band, Qt::AlignCenter, "Quintara");
    return pixmap;
}

}  // namespace quintara
