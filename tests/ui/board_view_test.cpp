// The board drawn at several scales and device-pixel ratios: each thing it
// shows is found at the pixels its geometry gives, the grid stays crisp, and at
// its own size the board is the board picture pixel for pixel.
#include "ui/board_view.h"

#include <QtTest>
#include <functional>

#include "game/coords.h"

namespace quintara {
namespace {

QImage BoardPicture() {
    QImage picture(QUINTARA_BOARD_BMP);
    if (picture.isNull()) qFatal("cannot read %s", QUINTARA_BOARD_BMP);
    return picture.convertToFormat(QImage::Format_RGB32);
}

// A rendered board and its geometry, read in board units.
struct Rendered {
    QImage image;
    BoardGeometry g;
    double ratio;

    // The device pixel holding unit (u, v) of the picture.
    QPoint device(double u, double v) const {
        return {int(std::floor((g.pictureLeft + u * g.scale) * ratio)),
                int(std::floor((g.pictureTop + v * g.scale) * ratio))};
    }
    // Unit position of the corner of point `name`'s line pixel.
    static QPointF unit(const char* name) {
        const MoveCode m = ParseMoveName(name);
        return {double(kGridMargin + (MoveColumn(m) - 1) * kGridStep),
                double(kGridMargin + (kLastRank - MoveRank(m)) * kGridStep)};
    }
    QRgb at(double u, double v) const { return image.pixel(device(u, v)); }
    // How many device pixels of the unit box from (u0, v0) to (u1, v1) pass `test`.
    int count(double u0, double v0, double u1, double v1,
              const std::function<bool(QRgb)>& test) const {
        const QRect box(device(u0, v0), device(u1, v1) - QPoint(1, 1));
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) n += test(image.pixel(x, y));
        }
        return n;
    }
};

Rendered Render(const BoardView& view, int side, double ratio) {
    const int band = view.scene().coordinates ? kLabelBand : 0;
    return {view.boardImage(QSize(side, side), ratio).convertToFormat(QImage::Format_RGB32),
            FitBoard(side, side, band, ratio), ratio};
}

bool IsRed(QRgb p) {
    return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
}
bool IsWhite(QRgb p) {
    return qGray(p) > 200;
}
bool IsInk(QRgb p) {
    return qGray(p) < 70;
}
bool IsBlue(QRgb p) {
    return qBlue(p) > 170 && qRed(p) < 90 && qBlue(p) > qGreen(p) + 60;
}
bool IsWood(QRgb p) {
    return qRed(p) > 140 && qRed(p) > qBlue(p) + 40;
}

}  // namespace

class BoardViewTest : public QObject {
    Q_OBJECT

  private slots:
    void atItsOwnSizeTheBoardIsThePicture();
    void eachThingIsFoundAtItsPixels_data();
    void eachThingIsFoundAtItsPixels();
    void linesStayCrispWhenScaled_data();
    void linesStayCrispWhenScaled();
};

void BoardViewTest::atItsOwnSizeTheBoardIsThePicture() {
    const QImage picture = BoardPicture();
    BoardView view(picture);
    view.setCoordinatesShown(false);
    QCOMPARE(view.sizeHint(), QSize(kBoardPictureSize, kBoardPictureSize));
    QVERIFY(view.boardImage(view.sizeHint(), 1.0).convertToFormat(QImage::Format_RGB32) == picture);

    // The coordinates add their band left and below and leave the picture whole.
    view.setCoordinatesShown(true);
    const int side = BoardExtent(kLabelBand);
    QCOMPARE(view.sizeHint(), QSize(side, side));
    const QImage banded =
        view.boardImage(view.sizeHint(), 1.0).convertToFormat(QImage::Format_RGB32);
    QVERIFY(banded.copy(kLabelBand, 0, kBoardPictureSize, kBoardPictureSize) == picture);
}

void BoardViewTest::eachThingIsFoundAtItsPixels_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("ratio");
    const int side = BoardExtent(kLabelBand);
    QTest::newRow("scale 1") << side << 1.0;
    QTest::newRow("scale 2") << 2 * side << 1.0;
    QTest::newRow("scale 1 on a 2x screen") << side << 2.0;
    QTest::newRow("scale 1.5 on a 1.25x screen") << side * 3 / 2 << 1.25;
}

void BoardViewTest::eachThingIsFoundAtItsPixels() {
    QFETCH(int, side);
    QFETCH(double, ratio);
    BoardView view(BoardPicture());
    view.showStone(ParseMoveName("H8"), true, 1);
    view.showStone(ParseMoveName("I9"), false, 2);
    view.showMark(ParseMoveName("I9"));
    view.setForbiddenPoints({ParseMoveName("F6")});
    view.setHintPoint(ParseMoveName("K10"));

    // The box of the stone's number (its centre), and a spot of the stone beside it.
    auto numberBox = [](const Rendered& r, const char* name,
                        const std::function<bool(QRgb)>& test) {
        const QPointF p = Rendered::unit(name);
        return r.count(p.x() - 4, p.y() - 5, p.x() + 5, p.y() + 4, test);
    };
    auto beside = [](const Rendered& r, const char* name) {
        const QPointF p = Rendered::unit(name);
        return r.at(p.x() - 6, p.y() + 5);
    };

    const Rendered plain = Render(view, side, ratio);
    QVERIFY(IsInk(beside(plain, "H8")));
    QVERIFY(IsWhite(beside(plain, "I9")));
    QCOMPARE(numberBox(plain, "H8", IsWhite), 0);  // no numbers yet
    // The last-move dot at I9's point, the forbidden cross at F6's.
    const QPointF i9 = Rendered::unit("I9");
    QVERIFY(IsRed(plain.at(i9.x(), i9.y())));
    const QPointF f6 = Rendered::unit("F6");
    QVERIFY(IsRed(plain.at(f6.x() + 0.5, f6.y() + 0.5)));
    QVERIFY(IsRed(plain.at(f6.x() + 3, f6.y() + 3)));
    QVERIFY(IsWood(plain.at(f6.x() + 3, f6.y() - 2)));  // between the cross's arms
    const QPointF g6 = Rendered::unit("G6");
    QVERIFY(!IsRed(plain.at(g6.x() + 0.5, g6.y() + 0.5)));
    // The analysis's blue ring around K10's point, its middle bare.
    const QPointF k10 = Rendered::unit("K10") + QPointF(0.5, 0.5);
    for (const QPointF edge : {QPointF(8.5, 0), QPointF(-8.5, 0), QPointF(0, 8.5)}) {
        QVERIFY(plain.count(k10.x() + edge.x() - 1, k10.y() + edge.y() - 1, k10.x() + edge.x() + 1,
                            k10.y() + edge.y() + 1, IsBlue) > 0);
    }
    QCOMPARE(plain.count(k10.x() - 5, k10.y() - 5, k10.x() + 5, k10.y() + 5, IsBlue), 0);
    QVERIFY(plain.count(i9.x() - 10, i9.y() - 10, i9.x() + 10, i9.y() + 10, IsBlue) == 0);
    // The letter A under column A and the number 15 beside rank 15, in the band.
    const QPointF a15 = Rendered::unit("A15");
    const double bandTop = kBoardPictureSize;
    QVERIFY(plain.count(a15.x() - 6, bandTop, a15.x() + 7, bandTop + kLabelBand, IsInk) > 0);
    QCOMPARE(plain.count(a15.x() + 8, bandTop, a15.x() + 16, bandTop + kLabelBand, IsInk), 0);
    QVERIFY(plain.count(-kLabelBand, a15.y() - 6, 0, a15.y() + 7, IsInk) > 0);
    QCOMPARE(plain.count(-kLabelBand, a15.y() + 8, 0, a15.y() + 16, IsInk), 0);

    // With the numbers: white on the black stone, red on the marked one, no dot.
    view.setMoveNumbersShown(true);
    const Rendered numbered = Render(view, side, ratio);
    QVERIFY(numberBox(numbered, "H8", IsWhite) >= 3);
    QVERIFY(numberBox(numbered, "I9", IsRed) >= 3);
    QVERIFY(IsInk(beside(numbered, "H8")));

    // Without the coordinates the band goes and the board grows into the room.
    view.setCoordinatesShown(false);
    const Rendered bare = Render(view, side, ratio);
    QVERIFY(bare.g.scale >= plain.g.scale);
    QVERIFY(IsInk(beside(bare, "H8")));
}

void BoardViewTest::linesStayCrispWhenScaled_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("ratio");
    QTest::newRow("scale 2") << 2 * kBoardPictureSize << 1.0;
    QTest::newRow("scale 3") << 3 * kBoardPictureSize << 1.0;
    QTest::newRow("2x screen") << kBoardPictureSize << 2.0;
    QTest::newRow("scale 2.5 on a 1.5x screen") << kBoardPictureSize * 5 / 2 << 1.5;
}

// Along a row of device pixels between two points, a line is a run of ink pixels
// as wide as a unit (a whole number of device pixels), with wood on both sides
// and nothing in between: no blurred edge.
void BoardViewTest::linesStayCrispWhenScaled() {
    QFETCH(int, side);
    QFETCH(double, ratio);
    BoardView view(BoardPicture());
    view.setCoordinatesShown(false);
    const Rendered r = Render(view, side, ratio);
    const int expectedWidth = std::max(1, int(std::lround(r.g.scale * ratio)));
    const QPointF h8 = Rendered::unit("H8");
    const int y = r.device(0, h8.y() + kGridStep / 2).y();
    const int from = r.device(h8.x() - kGridStep / 2, 0).x();
    const int to = r.device(h8.x() + kGridStep / 2, 0).x();
    int inkRun = 0;
    for (int x = from; x < to; ++x) {
        const QRgb p = r.image.pixel(x, y);
        QVERIFY2(IsInk(p) || IsWood(p), qPrintable(QString("blurred pixel at %1").arg(x)));
        inkRun += IsInk(p);
    }
    QCOMPARE(inkRun, expectedWidth);
    // The line starts where the geometry puts it.
    QVERIFY(IsInk(r.image.pixel(r.device(h8.x(), 0).x(), y)));
}

}  // namespace quintara

QTEST_MAIN(quintara::BoardViewTest)
#include "board_view_test.moc"
