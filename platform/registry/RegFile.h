// The registry file on the host: read through the parser, written whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/registry/RegTree.h"

namespace RegFile {

// The tree the file holds; an empty one when there is no file. Nothing when the file exists
// but cannot be read, so that it is never written over with less than it holds.
std::optional<RegTree> Read(const std::filesystem::path& file);
// Writes the text to a new file beside it (mode 0600), flushes it to the disk, renames it over
// the file and flushes the folder, which is made (mode 0700) when it is missing. keepOld: the
// file as it was stays beside it under a name of its own (its name with ".old", or ".old2" and
// on when that is taken), or nothing is written.
bool Write(const std::filesystem::path& file, std::string_view text, bool keepOld = false);

}  // namespace RegFile
