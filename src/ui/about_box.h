// The About box: the logo, a short dedication in a read-only red text box, the
// program's version under it and the default "确定" button that closes it with
// the result OK.
#pragma once

#include <QDialog>

namespace quintara {

inline constexpr const char* kAboutCaption = "关于Quintara";

// The program's version, "major.minor.patch".
const char* ProgramVersion();

class AboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent = nullptr);
};

// The borderless splash window: the logo alone, with no pointer over it.
class LogoForm : public QWidget {
    Q_OBJECT

  public:
    LogoForm();
};

}  // namespace quintara
