// The host's command line, read before the window system is touched, so that what a desktop
// command answers (--help, --version) works where there is no display. The device program reads
// no arguments: anything else on the line is a wrong command line.
#pragma once

#include <cstdio>
#include <optional>

struct CommandLineAbout {
    const char* name;     // the command, as in "Usage: skrivo"
    const char* version;  // printed after the name by --version
    const char* summary;  // --help's lines under the usage line
    const char* more;     // --help's lines after the options (may be empty)
};

// Nothing when the program is to run. Otherwise the status it is to exit with, having answered:
// 0 after the help or the version on out, 2 after one line on err for a wrong command line.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, const CommandLineAbout& about,
                                   std::FILE* out, std::FILE* err);
