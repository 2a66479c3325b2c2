// The settings file is copied into a private temporary folder, the registry pointed at the copy
// for the two reads, then pointed back and the copy removed.
#include "tools/skrivo-export/SavedSettings.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/registry/Registry.h"
#include "settings/CAppSettings.h"

namespace fs = std::filesystem;

SavedSettings ReadSavedSettings() {
    const fs::path real = Registry::FilePath();
    std::string pattern = (fs::temp_directory_path() / "skrivo-export-XXXXXX").string();
    std::error_code error;
    if (::mkdtemp(pattern.data()) == nullptr) {
        // Without a private place for the copy, the reads go to the file itself; the only
        // thing they may add is the empty settings key the program makes at its first start.
        CAppSettings settings;
        return {settings.ReadSavePath(), settings.ReadNote()};
    }
    const fs::path copy = fs::path(pattern) / "registry.reg";
    if (fs::exists(real, error)) fs::copy_file(real, copy, error);

    Registry::SetFile(copy);
    CAppSettings settings;
    SavedSettings saved{settings.ReadSavePath(), settings.ReadNote()};
    Registry::SetFile({});
    fs::remove_all(pattern, error);
    return saved;
}
