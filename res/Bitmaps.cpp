// Hands out the built-in pictures by number.
#include "res/Bitmaps.h"

#include <algorithm>
#include <iterator>

#include "res/Art.h"
#include "res/ToolsResources.h"
#include "res/resource.h"

// Each call draws or loads its picture afresh and gives the caller ownership, with nothing cached.
// Numbers not handled here go on to LoadToolsBitmap, while icons are scaled up from one of two
// drawn sizes.
std::unique_ptr<Surface> LoadResBitmap(unsigned id) {
    switch (id) {
        case IDB_TOOLBAR:
            return std::make_unique<Surface>(art::ToolBarStrip());
        case IDB_ABOUT:
            return std::make_unique<Surface>(art::AboutPicture());
        default:
            return LoadToolsBitmap(id);
    }
}

std::unique_ptr<Surface> LoadResIcon(unsigned id, int size) {
    if (id != IDR_MAINFRAME) return nullptr;
    if (std::find(std::begin(kMainIconSizes), std::end(kMainIconSizes), size) ==
        std::end(kMainIconSizes))
        return nullptr;
    // Size 48 leaves a remainder of 16, so the small picture is used at factor 3; size 64 uses the
    // large one at factor 2.
    const Surface art = size % 32 == 0 ? art::MainIconLarge() : art::MainIconSmall();
    const int factor = size / art.width();
    auto icon = std::make_unique<Surface>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) icon->row(y)[x] = art.at(x / factor, y / factor);
    return icon;
}

std::unique_ptr<Surface> LoadDesktopPicture() {
    return std::make_unique<Surface>(art::DesktopPicture());
}
