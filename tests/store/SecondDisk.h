// A file system of its own at a folder of the test's device, for moves that cannot rename: a small
// memory-backed one mounted in a mount namespace private to the test process (and the children
// it starts), so nothing outside the test ever sees it.
#pragma once

#include <filesystem>
#include <string>

// Mounts it at the folder, which must exist; false with the reason when the host allows no
// private mount (the test then says so and skips).
bool MountSecondDisk(const std::filesystem::path& folder, std::string& why);
void UnmountSecondDisk(const std::filesystem::path& folder);
