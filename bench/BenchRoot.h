// A device root of a benchmark's own under the temporary folder, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files/DevicePath.h"

struct BenchRoot {
    BenchRoot() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "skrivo-bench-XXXXXX").string();
        path = mkdtemp(tmpl.data());
        DevicePath::SetRoot(path);
    }
    ~BenchRoot() { std::filesystem::remove_all(path); }
    BenchRoot(const BenchRoot&) = delete;
    BenchRoot& operator=(const BenchRoot&) = delete;
    std::filesystem::path path;
};
