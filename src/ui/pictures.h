// The program's own pictures: the two image lists of the tool bars and menus,
// the stones drawn on the board, and the logo of the splash window and the About
// box. Everything is drawn with QPainter; standard theme icons are used where
// the desktop has one that fits.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace quintara {

// Every image comes drawn for ordinary and for 2x screens.

// Indexes of the tool and menu images (16 x 16).
inline constexpr int kImageNewGame = 0;
inline constexpr int kImageLoad = 1;
inline constexpr int kImageSave = 2;
inline constexpr int kImageTakeBack = 3;
inline constexpr int kImageStepForward = 4;
inline constexpr int kImageToStart = 5;
inline constexpr int kImageToEnd = 6;
inline constexpr int kImageStop = 7;
inline constexpr int kImageOpponentFirst = 8;  // + opponent mode 0..2: "黑", "白", a face
inline constexpr int kImageNoticeFirst = 11;   // + search notice 0..1: "N", "Y"
inline constexpr int kImageComputerSearch = 13;
inline constexpr int kImageAbout = 14;
inline constexpr int kImageRuleFirst = 15;   // + forbiddenOff 0..1: "有", "无"
inline constexpr int kImageLevelFirst = 17;  // + level 0..6: a portrait each
inline constexpr int kToolImageCount = 24;
inline constexpr int kToolImageSize = 16;

// Indexes of the stone list (21 x 21, transparent around the picture).
inline constexpr int kImageBlackStone = 0;
inline constexpr int kImageWhiteStone = 1;
inline constexpr int kImageRuleOnStone = 2;  // + forbiddenOff 0..1: "有", "无"
inline constexpr int kStoneImageCount = 4;

inline constexpr int kLogoSize = 188;

// A fixed list of same-sized pictures addressed by index.
class ImageList {
  public:
    explicit ImageList(std::vector<QIcon> images) : images_(std::move(images)) {}
    // Image `index`; the index must be below count().
    const QIcon& icon(int index) const { return images_.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(images_.size()); }

  private:
    std::vector<QIcon> images_;
};

// The letters the option images show for the computer's colour and for the
// rule, in the language of the window.
struct StateLetters {
    QString black = QStringLiteral("黑");
    QString white = QStringLiteral("白");
    QString ruleOn = QStringLiteral("有");
    QString ruleOff = QStringLiteral("无");
};

// The 24 tool and menu images.
ImageList MakeToolImages(const StateLetters& letters = {});

// The two stones and the two rule characters.
ImageList MakeStoneImages(const StateLetters& letters = {});

// Paints a stone filling `box`, lit from the upper left: black for `black`, else
// white. `painter` has antialiasing on.
void PaintStone(QPainter& painter, const QRectF& box, bool black);

// A stone of the board: black for `black`, else white; kStoneSize square, at
// device-pixel ratio `ratio`.
QPixmap StonePixmap(bool black, qreal ratio = 1.0);

// The stone as an icon, sharp on ordinary and on 2x screens.
QIcon StoneIcon(bool black);

// The logo, kLogoSize square.
QPixmap LogoPixmap();

}  // namespace quintara
