#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "ui/about_box.h"
#include "ui/language.h"
#include "ui/main_window.h"

namespace quintara {
namespace {

constexpr int kExitUsage = 2;
// Added by addHelpOption beside -h and --help; without a window system it
// shows the same options.
constexpr const char* kHelpAllOption = "help-all";

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    // The texts in the language in force when the parser is made.
    Parser() {
        parser.setApplicationDescription(ProgramDescription());
        parser.addPositionalArgument("file", RecordFileArgumentDescription(),
                                     RecordFileArgumentSyntax());
    }
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

std::optional<int> AnswerInformationOptions(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    Parser p;
    // Errors wait for RefuseOtherArguments, when Qt has taken its own options.
    p.parser.parse(arguments);
    const bool help = p.parser.isSet(p.help) || p.parser.isSet(kHelpAllOption);
    if (!help && !p.parser.isSet(p.version)) return std::nullopt;

    // An application object without a window system names the program in the
    // usage line.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(kApplicationTitle);
    QCoreApplication::setApplicationVersion(ProgramVersion());
    if (help) {
        // In the language the window would take on its first start, from the
        // locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
        LanguageSwitcher language;
        language.apply(PreferredLanguage(QLocale::system().uiLanguages()));
        p.parser.setApplicationDescription(ProgramDescription());
        p.parser.clearPositionalArguments();
        p.parser.addPositionalArgument("file", RecordFileArgumentDescription(),
                                       RecordFileArgumentSyntax());
        Print(stdout, p.parser.helpText());
    } else {
        Print(stdout, QCoreApplication::applicationName() + " " +
                          QCoreApplication::applicationVersion() + "\n");
    }
    return EXIT_SUCCESS;
}

std::optional<int> RefuseOtherArguments(const QStringList& arguments) {
    Parser p;
    if (p.parser.parse(arguments) && p.parser.positionalArguments().size() <= 1) {
        return std::nullopt;
    }
    const QString problem =
        p.parser.errorText().isEmpty()
            ? "only one record file is taken: " + p.parser.positionalArguments().join(' ')
            : p.parser.errorText();
    Print(stderr, arguments.value(0) + ": " + problem + "\n\n" + p.parser.helpText());
    return kExitUsage;
}

QString RecordFileArgument(const QStringList& arguments) {
    Parser p;
    p.parser.parse(arguments);
    return p.parser.positionalArguments().value(0);
}

}  // namespace quintara
