// skrivo-export: writes a note book's pages as PNG files or one PDF (see --help).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/skrivo-export/ExportOptions.h"
#include "tools/skrivo-export/NoteExport.h"

// Turns the command line into one export run. A parse error goes to stderr with exit status 2,
// help and version text go to stdout with status 0, and otherwise the result of RunExport becomes
// the exit status.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = ParseExportOptions(args);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "skrivo-export: %s (see skrivo-export --help)\n", error->c_str());
        return 2;
    }
    const ExportOptions& options = std::get<ExportOptions>(parsed);
    if (options.help) {
        std::fputs(kExportHelp, stdout);
        return 0;
    }
    if (options.version) {
        std::puts("skrivo-export " SKRIVO_VERSION);
        return 0;
    }
    return RunExport(options, stderr);
}
