// Hands out the built-in pictures by number.
#include "res/Bitmaps.h"

#include "res/Art.h"
#include "res/ToolsResources.h"
#include "res/resource.h"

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
    if (size == 32) return std::make_unique<Surface>(art::MainIconLarge());
    if (size == 16) return std::make_unique<Surface>(art::MainIconSmall());
    return nullptr;
}

std::unique_ptr<Surface> LoadDesktopPicture() {
    return std::make_unique<Surface>(art::DesktopPicture());
}
