// A menu as data: pop-ups, each with a title and its items and separators.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

struct MenuItem {
    UINT command = 0;
    std::u16string text;
    bool separator = false;

    static MenuItem Separator() { return MenuItem{0, {}, true}; }
};

struct MenuPopup {
    std::u16string title;
    std::vector<MenuItem> items;
};

struct MenuTemplate {
    std::vector<MenuPopup> popups;
};
