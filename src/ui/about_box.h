// The About box: the logo, a short dedication in a read-only red text box, the
// program's version under it and the default "确定" button that closes it with
// the result OK. Its texts follow the language in force.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quintara {

inline constexpr const char* kAboutCaption =
    QT_TRANSLATE_NOOP("quintara::AboutBox", "关于Quintara");

// The program's version, "major.minor.patch".
const char* ProgramVersion();

// What the program is, for the command line's help, in the language in force.
QString ProgramDescription();
// The command line's record file: its place in the usage line and what it does,
// in the language in force.
QString RecordFileArgumentSyntax();
QString RecordFileArgumentDescription();

class AboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // Sets the caption, the dedication, the version and the button's text again.
    void retranslateUi();
    // The dedication's letters as large as the memo holds, up to their own size.
    void fitMemoText();

    QPlainTextEdit* memo_ = nullptr;
    QLabel* version_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The borderless splash window: the logo alone, with no pointer over it.
class LogoForm : public QWidget {
    Q_OBJECT

  public:
    LogoForm();
};

}  // namespace quintara
