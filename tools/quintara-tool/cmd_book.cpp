// quintara-tool book: how far a game follows the opening book. For the empty
// board and after each stone it prints what the book holds for the position:
// the answer, the answers drawn from at random, or nothing.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "engine_setup.h"
#include "strong/position.h"
#include "strong_setup.h"

namespace quintara::tool {
namespace {

int Usage() {
    std::fprintf(stderr, "usage: quintara-tool book MOVES...\n");
    return 2;
}

std::string DescribeChoice(const BookChoice& choice) {
    if (choice.weight < 0) return "not in the book";
    if (choice.count == 0) return "in the book, with no answer";
    std::string moves = CellName(choice.moves[0]);
    for (int i = 1; i < choice.count; ++i) moves += " " + CellName(choice.moves[i]);
    return choice.count > 1 ? "one of " + moves + " at random" : moves;
}

}  // namespace

int RunBook(int argc, char** argv) {
    std::vector<std::string> names;
    for (int i = 0; i < argc; ++i) {
        if (argv[i][0] == '-') return Usage();
        names.emplace_back(argv[i]);
    }
    const auto cells = ParseCells(names);
    if (!cells) return 1;
    if (!LoadEngine()) return 1;
    const BookData book = LoadedBook();

    // The book keeps Renju positions; the board alone finds them.
    auto position = std::make_unique<strong::Position>(Rule::kRenju);
    for (std::size_t stones = 0;; ++stones) {
        const char* side = stones % 2 == 0 ? "Black" : "White";
        std::printf("%3zu %s %s\n", stones, side,
                    DescribeChoice(FindBookChoice(position->Board(), book)).c_str());
        if (stones == cells->size()) break;
        position->Make((*cells)[stones]);
    }
    return 0;
}

}  // namespace quintara::tool
