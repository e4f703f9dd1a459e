// The developer tool's subcommands. Each lives in its own file and is listed
// once in main.cpp.
#pragma once

namespace quintara::tool {

// A subcommand receives the arguments after its name and returns the exit status.
using CommandFunction = int (*)(int argc, char** argv);

struct Command {
    const char* name;
    const char* usage;  // arguments, shown by --help
    const char* summary;
    CommandFunction run;
};

}  // namespace quintara::tool
