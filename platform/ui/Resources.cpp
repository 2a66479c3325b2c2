// The registry: plain maps by number, filled once at start-up.
#include "platform/ui/Resources.h"

#include <cstring>
#include <map>
#include <utility>

#include "platform/ui/qt/Desktop.h"

namespace {

template <class T>
std::map<unsigned, T>& table() {
    // Each resource type gets its own map, so a menu and a dialog may share a number without
    // clashing. The static is built on the first call, so it is ready even for a registration that
    // runs before main.
    static std::map<unsigned, T> entries;
    return entries;
}

template <class T>
void put(unsigned id, T value) {
    // Registering a known id assigns into the existing entry. A pointer handed out earlier for
    // that id therefore stays valid, but shows the new contents.
    table<T>().insert_or_assign(id, std::move(value));
}

template <class T>
const T* find(unsigned id) {
    const auto& entries = table<T>();
    const auto it = entries.find(id);
    // The pointer leads into the map itself. Inserting other ids does not move an entry of a
    // std::map, and no code here erases one.
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterDialogTemplate(unsigned id, DialogTemplate dialog) {
    put(id, std::move(dialog));
}
void RegisterMenu(unsigned id, MenuTemplate menu) {
    put(id, std::move(menu));
}
void RegisterToolBar(unsigned id, ToolBarTemplate toolBar) {
    put(id, std::move(toolBar));
}
void RegisterBitmap(unsigned id, Surface bitmap) {
    put(id, std::move(bitmap));
}
void RegisterIcon(unsigned id, IconResource icon) {
    put(id, std::move(icon));
}

const DialogTemplate* FindDialogTemplate(unsigned id) {
    return find<DialogTemplate>(id);
}
const MenuTemplate* FindMenu(unsigned id) {
    return find<MenuTemplate>(id);
}
const ToolBarTemplate* FindToolBar(unsigned id) {
    return find<ToolBarTemplate>(id);
}
const Surface* FindBitmap(unsigned id) {
    return find<Surface>(id);
}
const IconResource* FindIcon(unsigned id) {
    return find<IconResource>(id);
}

bool LoadBitmapResource(CBitmap& bitmap, unsigned id) {
    const Surface* picture = FindBitmap(id);
    // An unknown id stops here, before the caller's bitmap is touched.
    if (picture == nullptr ||
        !bitmap.CreateCompatibleBitmap(nullptr, picture->width(), picture->height()))
        return false;
    // Copying all rows as one block relies on both surfaces having the same row length in bytes,
    // not just the same size.
    std::memcpy(bitmap.surface()->data(), picture->data(),
                picture->bytesPerRow() * std::size_t(picture->height()));
    return true;
}

void SetDesktopPicture(const Surface& picture) {
    ui_detail::setDesktopPicture(picture);
}
