// A dialog template as data: caption, font, size and styles, and its controls, all in dialog
// units. The layer converts them with the device's base units, 6 x 13 pixels (x * 3 / 2,
// y * 13 / 8), then the zoom; a dialog's client area is at least the screen's 240 pixels wide.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WindowStyles.h"

// Every kind a template can name is built: PushButton, StaticText, StaticPicture, ComboBox,
// Edit, Slider and Tree.
enum class ControlKind { PushButton, StaticText, StaticPicture, ComboBox, Edit, Slider, Tree };

struct DlgItemTemplate {
    ControlKind kind = ControlKind::StaticText;
    int id = -1;
    std::u16string text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;  // a combo box's cy is the height of its opened list
    DWORD style = 0;
    std::vector<std::u16string> items;  // a combo box's list, put in when the dialog is made
    unsigned image = 0;                 // a static picture's registered bitmap
};

struct DialogTemplate {
    std::u16string caption;
    std::u16string fontFace = u"System";
    int fontSize = 8;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::vector<DlgItemTemplate> items;
};
