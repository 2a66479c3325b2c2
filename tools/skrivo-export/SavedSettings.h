// The two settings the export needs, read as the program reads them but from a copy of the
// settings file: opening the settings key creates it when it is missing, and an export must not
// write the user's settings.
#pragma once

#include <string>

struct SavedSettings {
    std::u16string savePath;  // device path of the save folder
    int note = 0;             // note colour index, 1 to 4
};

SavedSettings ReadSavedSettings();
