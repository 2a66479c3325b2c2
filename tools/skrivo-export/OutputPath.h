// Where an output really goes: its path with every link followed to the end, a link that leads
// nowhere included, so that the checks and the write both see the one file that would change.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

struct OutputTarget {
    std::filesystem::path path;  // absolute, no link, "." or ".." left in it
    bool exists = false;
    bool regular = false;    // an existing plain file
    bool directory = false;  // an existing folder
};

// The target, or one line that names the path and says why it cannot be had (a folder on the
// way that cannot be read, a file where a folder must be, a loop of links).
std::variant<OutputTarget, std::string> ResolveOutput(const std::filesystem::path& path);

// True when the resolved path is the folder or lies anywhere under it; both resolved.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
