// The home folder and the base folders below it, from the environment and the user's account.
#include "platform/base/HostFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace HostFolders {

std::filesystem::path Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return "/";
}

std::filesystem::path Base(const char* variable, const std::filesystem::path& underHome) {
    if (const char* folder = std::getenv(variable); folder != nullptr && folder[0] == '/') {
        return folder;
    }
    return Home() / underHome;
}

}  // namespace HostFolders
