// Saving and restoring environment variables around a test.
#include "tests/support/SavedEnvironment.h"

#include <stdlib.h>

// Notes the named variables when made and puts them back when destroyed. One that was unset is
// held as an empty optional, so it is unset again rather than set to empty text.
SavedEnvironment::SavedEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = getenv(name);
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
}

SavedEnvironment::~SavedEnvironment() {
    for (const auto& [name, value] : m_saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}
