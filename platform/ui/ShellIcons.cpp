// One list for the whole process, as the shell's is one for the whole device.
#include "platform/ui/ShellIcons.h"

namespace {

constexpr int kRootIndex = 0;
constexpr int kFolderIndex = 1;

ImageList& shellList() {
    static ImageList list;
    return list;
}

}  // namespace

void SetShellSmallIcons(const Surface& root, const Surface& folder) {
    shellList().images = {root, folder};
}

HIMAGELIST GetShellSmallIconList() {
    return &shellList();
}

int GetShellIconIndex(const std::u16string& path) {
    if (shellList().images.empty()) return -1;
    return path == u"\\" ? kRootIndex : kFolderIndex;
}
