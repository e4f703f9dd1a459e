// quintara-tool tables DIR: writes the six unpacked table buffers.
#include <cstdio>
#include <string>

#include "commands.h"
#include "engine/resource.h"
#include "engine/tables.h"
#include "engine/types.h"

namespace quintara::tool {

// Unpacks the program's table resources and writes them as DICT1.bin onwards into an existing
// directory, stopping at the first file that fails.
int RunTables(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: quintara-tool tables DIR\n");
        return 2;
    }
    if (!LoadTables(ProgramResources()) || !TablesReady()) {
        std::fprintf(stderr, "quintara-tool: the table resources could not be unpacked\n");
        return 1;
    }
    const std::string dir = argv[0];
    // The pattern tables count from 1, and the one extra step past kPatternTableCount stands for
    // the book. As six files are written, numbers 1 to 5 are tables and 6 is the book.
    for (int number = 1; number <= kPatternTableCount + 1; ++number) {
        const bool book = number > kPatternTableCount;
        const std::uint8_t* data = book ? BookBuffer() : TableBuffer(number);
        const std::size_t size = book ? kBookBufferSize : kTableSize;
        const std::string path = dir + "/DICT" + std::to_string(number) + ".bin";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const bool written = file != nullptr && std::fwrite(data, 1, size, file) == size;
        // The file is closed even after a short write. The result of fclose matters too, since
        // buffered bytes may reach the disk only then and can still fail.
        const bool closed = file != nullptr && std::fclose(file) == 0;
        if (!written || !closed) {
            std::fprintf(stderr, "quintara-tool: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("DICT%d.bin %zu\n", number, size);
    }
    FreeTables();
    return 0;
}

}  // namespace quintara::tool
