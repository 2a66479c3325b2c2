// The resource registry: dialog templates, menus, tool bars, bitmaps and icons addressed by
// number. The program registers its resources at start-up, before any window opens; the layer
// reads them when it builds a window. Registering a number again replaces the entry.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/Surface.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/IconResource.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/ToolBarTemplate.h"

void RegisterDialogTemplate(unsigned id, DialogTemplate dialog);
void RegisterMenu(unsigned id, MenuTemplate menu);
void RegisterToolBar(unsigned id, ToolBarTemplate toolBar);
void RegisterBitmap(unsigned id, Surface bitmap);
void RegisterIcon(unsigned id, IconResource icon);

// Null when the number is not registered.
const DialogTemplate* FindDialogTemplate(unsigned id);
const MenuTemplate* FindMenu(unsigned id);
const ToolBarTemplate* FindToolBar(unsigned id);
const Surface* FindBitmap(unsigned id);
const IconResource* FindIcon(unsigned id);

// Makes bitmap a copy of registered bitmap id; false when there is none.
[[nodiscard]] bool LoadBitmapResource(CBitmap& bitmap, unsigned id);

// The picture of the whole device screen (240 x 320) that stands for the desktop where the host
// cannot show what lies under the window (Wayland, headless): an application window's screen
// starts with what this picture holds under the application area. Without one it starts white.
void SetDesktopPicture(const Surface& picture);
