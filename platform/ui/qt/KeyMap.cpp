// Keys the handheld had (the direction pad, Enter, Escape) and those a desktop user reaches for
// (Home, End, the page keys, the zoom keys), with letters and digits by their character codes.
#include "platform/ui/qt/KeyMap.h"

#include <array>
#include <utility>

#include "platform/ui/Keyboard.h"

namespace ui_detail {

namespace {

struct KeyPair {
    int host;
    UINT vk;
};

// Where two host keys make one virtual key, the first is the one a test types.
constexpr std::array kKeys{
    KeyPair{Qt::Key_Left, VK_LEFT},       KeyPair{Qt::Key_Up, VK_UP},
    KeyPair{Qt::Key_Right, VK_RIGHT},     KeyPair{Qt::Key_Down, VK_DOWN},
    KeyPair{Qt::Key_Return, VK_RETURN},   KeyPair{Qt::Key_Enter, VK_RETURN},
    KeyPair{Qt::Key_Escape, VK_ESCAPE},   KeyPair{Qt::Key_Space, VK_SPACE},
    KeyPair{Qt::Key_Backspace, VK_BACK},  KeyPair{Qt::Key_Tab, VK_TAB},
    KeyPair{Qt::Key_Home, VK_HOME},       KeyPair{Qt::Key_End, VK_END},
    KeyPair{Qt::Key_PageUp, VK_PRIOR},    KeyPair{Qt::Key_PageDown, VK_NEXT},
    KeyPair{Qt::Key_Equal, VK_OEM_PLUS},  KeyPair{Qt::Key_Plus, VK_OEM_PLUS},
    KeyPair{Qt::Key_Minus, VK_OEM_MINUS},
};

bool isLetterOrDigit(int key) {
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

UINT g_held = 0;

}  // namespace

UINT virtualKeyOf(int hostKey) {
    for (const KeyPair& k : kKeys)
        if (k.host == hostKey) return k.vk;
    return isLetterOrDigit(hostKey) ? UINT(hostKey) : 0;
}

int hostKeyOf(UINT vk) {
    for (const KeyPair& k : kKeys)
        if (k.vk == vk) return k.host;
    return vk <= 0x7F && isLetterOrDigit(int(vk)) ? int(vk) : 0;
}

UINT modifierFlagsOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ControlModifier ? MK_CONTROL : 0u) |
           (modifiers & Qt::ShiftModifier ? MK_SHIFT : 0u);
}

Qt::KeyboardModifiers hostModifiersOf(UINT flags) {
    Qt::KeyboardModifiers modifiers;
    if (flags & MK_CONTROL) modifiers |= Qt::ControlModifier;
    if (flags & MK_SHIFT) modifiers |= Qt::ShiftModifier;
    return modifiers;
}

void setHeldModifiers(UINT flags) {
    g_held = flags & (MK_CONTROL | MK_SHIFT);
}

UINT heldModifiers() {
    return g_held;
}

}  // namespace ui_detail

std::int16_t GetKeyState(int nVirtKey) {
    constexpr std::int16_t kDown = std::int16_t(0x8000);
    const UINT held = ui_detail::heldModifiers();
    if (nVirtKey == int(VK_CONTROL)) return held & MK_CONTROL ? kDown : 0;
    if (nVirtKey == int(VK_SHIFT)) return held & MK_SHIFT ? kDown : 0;
    return 0;
}
