// The user's folders on the host, by the base-directory convention: where the device root and the
// registry file live unless the environment names them.
#pragma once

#include <filesystem>

namespace HostFolders {

// $HOME, else the home folder of the user's account, else "/".
std::filesystem::path Home();
// The folder the environment variable names when it holds an absolute path (a relative one is
// ignored, as the convention says), else underHome below Home(); for example
// Base("XDG_DATA_HOME", ".local/share").
std::filesystem::path Base(const char* variable, const std::filesystem::path& underHome);

}  // namespace HostFolders
