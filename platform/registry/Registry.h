// The registry: two hives of keys holding typed values, kept in one text file in the format of
// a registry export ($SKRIVO_REGISTRY, by default $XDG_CONFIG_HOME/skrivo/registry.reg). It
// stands in for the device's registry, which a desktop does not have. Keys are opened with
// CRegKey; this header holds the names every user of it shares.
#pragma once

#include <filesystem>

enum class Hive { currentUser, localMachine };
inline constexpr Hive HKEY_CURRENT_USER = Hive::currentUser;
inline constexpr Hive HKEY_LOCAL_MACHINE = Hive::localMachine;

// Value types, with the device's numbers (they are written into the file as hex(n)).
inline constexpr unsigned REG_SZ = 1;
inline constexpr unsigned REG_BINARY = 3;
inline constexpr unsigned REG_DWORD = 4;

enum class RegResult {
    ok,
    missing,   // no such value, or the key is gone
    moreData,  // the buffer is smaller than the value; the size needed is reported
    failed,    // the key is not open, the name or data cannot be kept, or the file not written
};

namespace Registry {

// The file the registry is kept in.
std::filesystem::path FilePath();
// Test hooks: keep the registry in another file (an empty path: the environment's again), and
// forget what was read, as a restart of the program does. Both take effect at the next use.
void SetFile(const std::filesystem::path& file);
void Forget();

}  // namespace Registry
