// What the export is asked to do, read from the command line, and the help text that says it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct ExportOptions {
    // Host folder to read; nothing for the one the settings name.
    std::optional<std::filesystem::path> folder;
    // Page numbers as the note window shows them (from 1); 0 for an open end.
    int firstPage = 0;
    int lastPage = 0;
    int scale = 1;
    bool transparent = false;
    // Note colour index 1 to 4; nothing for the one the settings hold.
    std::optional<int> note;
    std::filesystem::path output;
    bool pdf = false;  // the output's name ends in ".pdf"
    bool help = false;
    bool version = false;
};

// The options, or one line that says what is wrong with the command line.
std::variant<ExportOptions, std::string> ParseExportOptions(const std::vector<std::string>& args);

extern const char* const kExportHelp;
