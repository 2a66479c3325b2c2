// The desktop program's own settings, apart from the handheld's registry: what only a desktop
// window has, such as the zoom the user chose. One small text file, by default
// $XDG_CONFIG_HOME/skrivo/desktop.conf, written whole and renamed over the old one.
#pragma once

#include <filesystem>
#include <optional>

namespace ui_detail::desktop_settings {

// The file from now on; an empty path keeps nothing (what the test hooks start with).
void setFile(const std::filesystem::path& file);
const std::filesystem::path& file();

// The zoom kept, when the file holds one.
std::optional<int> readZoom();
// False when the file could not be written; the zoom then lasts for this run only.
bool writeZoom(int zoom);

}  // namespace ui_detail::desktop_settings
