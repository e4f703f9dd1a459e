// gen-tables OUTDIR: writes the five line-pattern tables DICT1.bin .. DICT5.bin.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/types.h"
#include "score_rule.h"
#include "threat_rule.h"

namespace {

bool WriteTable(const std::string& path, const std::vector<std::uint8_t>& table) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(table.data(), 1, table.size(), file) == table.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quintara;
    if (argc != 2) {
        std::fputs("usage: gen-tables OUTDIR\n", stderr);
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> tables(kPatternTableCount,
                                                  std::vector<std::uint8_t>(kTableSize));
    // tables[i] is DICT(i + 1).
    GenerateThreatTable(tables[3].data(), true);
    GenerateThreatTable(tables[4].data(), false);
    GenerateScoreTables(tables[3].data(), tables[4].data(), tables[0].data(), tables[1].data(),
                        tables[2].data());
    for (int i = 0; i < kPatternTableCount; ++i) {
        const std::string path = std::string(argv[1]) + "/DICT" + std::to_string(i + 1) + ".bin";
        if (!WriteTable(path, tables[i])) {
            std::fprintf(stderr, "gen-tables: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
