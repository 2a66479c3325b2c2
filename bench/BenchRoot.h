// A device root of a benchmark's own under the temporary folder, removed afterwards.
#pragma once

#include <filesystem>

#include "platform/files/DevicePath.h"
#include "tests/support/TempFolder.h"

struct BenchRoot {
    BenchRoot() : folder("skrivo-bench"), path(folder.path()) { DevicePath::SetRoot(path); }
    TempFolder folder;
    std::filesystem::path path;
};
