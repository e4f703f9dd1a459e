// quintara-tool: the developer's command-line tool. The game itself has no command line.
#include <cstdio>
#include <cstring>

namespace {

void PrintHelp() {
    std::puts(
        "usage: quintara-tool COMMAND [ARGS]\n"
        "commands:\n"
        "  --help        this list");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        PrintHelp();
        return argc < 2 ? 2 : 0;
    }
    std::fprintf(stderr, "quintara-tool: unknown command '%s' (see --help)\n", argv[1]);
    return 2;
}
