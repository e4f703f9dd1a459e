// Engine set-up shared by the tool's search commands: tables, a repeatable
// random source, a rule set and a game played in from move names.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/position.h"

namespace quintara::tool {

// Loads the tables from the program's resources once; false (after a message
// on stderr) when the tables are unusable.
bool LoadEngine();

// Seeds the position's random source, empties it, selects the rule tables and
// makes the named moves in order. On a bad or repeated move name it writes a
// message to stderr naming the move and returns false.
bool SetUpGame(EngineState& engine, std::uint32_t seed, bool ruleOn,
               std::span<const std::string> moves);

// Milliseconds of a steady clock, for timing searches.
double NowMilliseconds();

}  // namespace quintara::tool
