// gen-icons: writes the program's icon as PNG files for the desktop's icon theme.
//   gen-icons <output folder> <size>...
// Each size N becomes <output folder>/quintara-N.png.
#include <QImage>
#include <QString>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/program_icon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gen-icons <output folder> <size>...\n");
        return EXIT_FAILURE;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        int size = 0;
        const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (error != std::errc() || end != arg.data() + arg.size() || size <= 0) {
            std::fprintf(stderr, "gen-icons: not a size: %s\n", argv[i]);
            return EXIT_FAILURE;
        }
        const QString path = QStringLiteral("%1/quintara-%2.png").arg(folder).arg(size);
        if (!quintara::ProgramIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "gen-icons: cannot write %s\n", qPrintable(path));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
