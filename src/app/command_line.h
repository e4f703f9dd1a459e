// The program's command line: --help and --version, and at most one record
// file to open at the start. Qt's own options (-platform, -style, ...) are taken by
// the application object.
#pragma once

#include <QStringList>
#include <optional>

namespace quintara {

// Answers --help (-h, --help-all) and --version (-v) on standard output before
// any window system is touched, so that both work without a display, and
// returns the exit status; nullopt when the program is to start.
std::optional<int> AnswerInformationOptions(int argc, char** argv);

// Once the application object has taken Qt's own options out of `arguments`:
// anything left but one record file (an unknown option, a second argument) is
// named on standard error with the usage, and the exit status is returned;
// nullopt when the program is to start.
std::optional<int> RefuseOtherArguments(const QStringList& arguments);

// The record file named in `arguments`, as RefuseOtherArguments lets it
// through; empty when there is none.
QString RecordFileArgument(const QStringList& arguments);

}  // namespace quintara
