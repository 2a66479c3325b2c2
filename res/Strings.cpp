// The string table.
#include "res/Strings.h"

#include "res/resource.h"

// Maps a string number to its fixed text through one switch and returns a new string on each call.
// A further text needs both a constant in res/resource.h and a case here.
std::u16string LoadResString(unsigned id) {
    switch (id) {
        case IDS_MENU_BUTTON:
            return u"@";
        case IDS_REGISTRY_KEY:
            return u"Software\\tarvik\\lumo";
        case IDS_NOT_SUPPORTED:
            return u"The note file is not support in Skrivo 1.03 software.";
        case IDS_CROPPED:
            return u"Your note is bigger than the screen! If you change anything on this note, the "
                   u"note will permanance replacing with cropped one.";
        case IDS_UNDO_ALL:
            return u"Undo all document changes?";
        default:
            return {};
    }
}
