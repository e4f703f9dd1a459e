#include "ui/about_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>

#include "ui/pictures.h"

namespace quintara {

namespace {

constexpr QSize kAboutClientSize(380, 251);
constexpr QRect kLogoRect(173, 11, kLogoSize, kLogoSize);
constexpr QRect kPanelRect(9, 13, 159, 191);
constexpr QRect kMemoRect(8, 8, 145, 169);
constexpr QRect kOkButtonRect(137, 214, 92, 30);
// Under the dedication's panel, left of the button.
constexpr QRect kVersionRect(9, 214, 120, 30);
// The version (%1) as the box shows it.
constexpr const char* kVersionText = QT_TRANSLATE_NOOP("quintara::AboutBox", "版本 %1");
constexpr int kBoxFontPixels = 14;
constexpr int kMemoFontPixels = 17;
constexpr int kSmallestMemoFontPixels = 9;

const char* const kDedication = QT_TRANSLATE_NOOP("quintara::AboutBox",
                                                  "谨以此小棋\n"
                                                  "献给爱棋的\n"
                                                  "每一位朋友。\n"
                                                  "愿纵横之间\n"
                                                  "黑白往来，\n"
                                                  "常有妙手，\n"
                                                  "亦有知音。");
const char* const kOkText = QT_TRANSLATE_NOOP("quintara::AboutBox", "确定");
const char* const kDescriptionText =
    QT_TRANSLATE_NOOP("quintara::AboutBox",
                      "连珠游戏：在 15 x 15 的棋盘上连成五子，黑棋有禁手；\n"
                      "可与计算机或朋友对弈。窗口在 Qt 找到的显示器上打开\n"
                      "（DISPLAY 或 WAYLAND_DISPLAY）。");

}  // namespace

const char* ProgramVersion() {
    return QUINTARA_VERSION;
}

QString ProgramDescription() {
    return QCoreApplication::translate("quintara::AboutBox", kDescriptionText);
}

QString RecordFileArgumentSyntax() {
    return QCoreApplication::translate("quintara::AboutBox", "[棋谱文件]");
}

QString RecordFileArgumentDescription() {
    return QCoreApplication::translate("quintara::AboutBox", "启动后载入的棋谱文件");
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setFixedSize(kAboutClientSize);
    setModal(true);
    QFont boxFont = font();
    boxFont.setPixelSize(kBoxFontPixels);
    setFont(boxFont);

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setGeometry(kLogoRect);
    image->setPixmap(LogoPixmap());
    image->setScaledContents(true);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(kPanelRect);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);

    auto* memo = memo_ = new QPlainTextEdit(panel);
    memo->setObjectName("AboutMemo");
    memo->setGeometry(kMemoRect);
    memo->setReadOnly(true);
    QFont memoFont = memo->font();
    memoFont.setPixelSize(kMemoFontPixels);
    memo->setFont(memoFont);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, Qt::red);
    memo->setPalette(palette);
    memo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* version = version_ = new QLabel(this);
    version->setObjectName("versionLabel");
    version->setGeometry(kVersionRect);
    version->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* ok = ok_ = new QPushButton(this);
    ok->setObjectName("OKButton");
    ok->setGeometry(kOkButtonRect);
    QFont okFont = ok->font();
    okFont.setPixelSize(kMemoFontPixels);
    ok->setFont(okFont);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    retranslateUi();
}

void AboutBox::retranslateUi() {
    setWindowTitle(tr(kAboutCaption));
    memo_->setPlainText(tr(kDedication));
    fitMemoText();
    version_->setText(tr(kVersionText).arg(QString::fromUtf8(ProgramVersion())));
    ok_->setText(tr(kOkText));
}

void AboutBox::fitMemoText() {
    const QStringList lines = memo_->toPlainText().split('\n');
    const int margin = 2 * int(memo_->document()->documentMargin());
    // The memo's room inside its frame; its viewport is laid out only once shown.
    const int width = memo_->contentsRect().width() - margin;
    const int height = memo_->contentsRect().height() - margin;
    QFont font = memo_->font();
    // The text's own size where it fits, else the largest that does.
    for (int pixels = kMemoFontPixels; pixels >= kSmallestMemoFontPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= width && int(lines.size()) * metrics.lineSpacing() <= height) break;
    }
    memo_->setFont(font);
}

void AboutBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(event);
}

LogoForm::LogoForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("logform");
    setFixedSize(kLogoSize, kLogoSize);
    setCursor(Qt::BlankCursor);
    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setGeometry(0, 0, kLogoSize, kLogoSize);
    image->setPixmap(LogoPixmap());
    image->setScaledContents(true);
}

}  // namespace quintara
