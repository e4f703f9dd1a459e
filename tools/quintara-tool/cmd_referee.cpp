// quintara-tool referee [--rule on|off] MOVES...: plays the moves through the
// game-side make and prints, for every stone, what the referee would announce.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "engine/position.h"
#include "engine/resource.h"
#include "engine/tables.h"
#include "game/coords.h"
#include "game/referee.h"
#include "headless_window.h"

namespace quintara::tool {

// Parses MOVES into distinct board points; prints the reason and returns false
// on an invalid or repeated token.
bool ParseMoveList(int argc, char** argv, std::vector<MoveCode>& moves) {
    for (int i = 0; i < argc; ++i) {
        const MoveCode m = ParseMoveName(argv[i]);
        if (m == kNoPoint) {
            std::fprintf(stderr, "quintara-tool: '%s' is not a board point (A1 .. O15)\n", argv[i]);
            return false;
        }
        for (const MoveCode earlier : moves) {
            if (earlier == m) {
                std::fprintf(stderr, "quintara-tool: %s is played twice\n", argv[i]);
                return false;
            }
        }
        moves.push_back(m);
    }
    return true;
}

// Reads "--rule on|off" at argv[*i]; returns false on a bad value.
bool ParseRuleOption(int argc, char** argv, int* i, int* rule) {
    if (*i + 1 >= argc) return false;
    const char* value = argv[++*i];
    if (std::strcmp(value, "on") == 0) {
        *rule = 1;
    } else if (std::strcmp(value, "off") == 0) {
        *rule = 0;
    } else {
        return false;
    }
    return true;
}

int RunReferee(int argc, char** argv) {
    int rule = 1;
    int i = 0;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (std::strcmp(argv[i], "--rule") != 0 || !ParseRuleOption(argc, argv, &i, &rule)) {
            std::fprintf(stderr, "usage: quintara-tool referee [--rule on|off] MOVES...\n");
            return 2;
        }
    }
    std::vector<MoveCode> moves;
    if (!ParseMoveList(argc - i, argv + i, moves)) return 2;
    if (!LoadTables(ProgramResources()) || !TablesReady()) {
        std::fprintf(stderr, "quintara-tool: the table resources could not be unpacked\n");
        return 1;
    }
    EngineState engine{};
    engine.InitEngine();
    engine.ResetPosition();
    engine.SelectRuleTables(rule);
    HeadlessWindow window;  // the forbidden-move question is never asked
    for (const MoveCode m : moves) {
        const int flags = engine.MakeMove(MoveToCell(m));
        AnnounceVerdict(window, flags, false, engine.stoneCount, m);
        std::printf("%3d %-3s 0x%02X %s\n", engine.stoneCount, MoveName(m).c_str(), flags,
                    Render(window.PanelText(kPanelVerdict)).c_str());
    }
    FreeTables();
    return 0;
}

}  // namespace quintara::tool
