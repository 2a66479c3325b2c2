// Control windows from template items.
#include "platform/ui/qt/ControlSet.h"

#include <algorithm>

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/ButtonWindow.h"
#include "platform/ui/qt/DialogComboWindow.h"
#include "platform/ui/qt/EditWindow.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/SliderWindow.h"
#include "platform/ui/qt/StaticWindow.h"
#include "platform/ui/qt/TreeWindow.h"

namespace ui_detail {

namespace {

// Builds the control windows of a dialog from its template items and finds them again by id.
// fromTemplate chooses a window class and a handle class by the item's kind, binds the two and
// appends the pair, so the list keeps template order. control and defaultHandle both search that
// list from the front. The set owns both halves of each pair, and teardown depends on the handles
// ending while their windows still exist.
constexpr int kComboFieldHeight = 20;
// The low two style bits of a combo box are its kind: simple, drop-down or drop-down list.
constexpr DWORD kComboKindBits = 0x3;

}  // namespace

// The moves are defaulted here because the header only forward-declares Window and CWnd, and
// destroying a unique_ptr needs the complete type.
ControlSet::ControlSet(ControlSet&&) noexcept = default;
// Pairs already in the target are destroyed by the move. In each of them the handle goes before
// its window, because members are destroyed in reverse order of declaration; keep window declared
// first in Control.
ControlSet& ControlSet::operator=(ControlSet&&) noexcept = default;
// The default handles go first: a handle lets its window go when it ends.
ControlSet::~ControlSet() {
    // The loop finishes before the vector member is destroyed, so every handle has ended before
    // the first window goes.
    for (Control& each : m_controls) each.handle.reset();
}

ControlSet ControlSet::fromTemplate(TopWindow& top, const Placement& placement,
                                    const std::vector<DlgItemTemplate>& items) {
    ControlSet set;
    for (const DlgItemTemplate& item : items) {
        const QRect at = placement.itemHostRect(item);
        Control made;
        switch (item.kind) {
            case ControlKind::PushButton:
                made.window = std::make_unique<ButtonWindow>(
                    top, item.id, item.text, (item.style & BS_DEFPUSHBUTTON) != 0, at);
                made.handle = std::make_unique<CButton>();
                break;
            case ControlKind::StaticText:
                made.window = std::make_unique<StaticWindow>(top, item.id, item.text, at);
                made.handle = std::make_unique<CStatic>();
                break;
            case ControlKind::StaticPicture: {
                const Surface* picture = FindBitmap(item.image);
                // A picture control takes only its top left corner from the template. When the
                // bitmap is not found, an empty text control fills the template rectangle instead,
                // so the id can still be looked up.
                made.window =
                    picture ? std::make_unique<StaticWindow>(top, item.id, *picture, at.topLeft())
                            : std::make_unique<StaticWindow>(top, item.id, u"", at);
                made.handle = std::make_unique<CStatic>();
                break;
            }
            case ControlKind::ComboBox: {
                // Only the drop-down kind gets an editable field. The kind bits are compared as a
                // whole because a drop-down list is 3, which contains the drop-down's 2: testing
                // that single bit would make lists editable too. The height is the closed field's,
                // not the template's: at zoom 3 it is 20 * 3 = 60 host pixels.
                auto combo = std::make_unique<DialogComboWindow>(
                    top, item.id, (item.style & kComboKindBits) == CBS_DROPDOWN,
                    QRect(at.x(), at.y(), at.width(), kComboFieldHeight * placement.zoom()));
                for (const std::u16string& text : item.items) combo->add(text);
                made.window = std::move(combo);
                made.handle = std::make_unique<CComboBox>();
                break;
            }
            case ControlKind::Edit:
                made.window =
                    std::make_unique<EditWindow>(top, item.id, (item.style & WS_BORDER) != 0,
                                                 (item.style & ES_READONLY) != 0, at);
                made.handle = std::make_unique<CEdit>();
                break;
            case ControlKind::Slider:
                made.window =
                    std::make_unique<SliderWindow>(top, item.id, (item.style & TBS_TOP) != 0, at);
                made.handle = std::make_unique<CSliderCtrl>();
                break;
            case ControlKind::Tree:
                made.window = std::make_unique<TreeWindow>(top, item.id, item.style, at);
                made.handle = std::make_unique<CTreeCtrl>();
                break;
        }
        // Binding uses the objects' addresses, which stay the same when the unique_ptrs move into
        // the vector or the set itself is moved.
        Window::bind(*made.handle, made.window.get());
        set.m_controls.push_back(std::move(made));
    }
    return set;
}

Window* ControlSet::control(int id) const {
    // Where several items share an id, the earliest in the template wins. The set keeps ownership
    // of the window it returns.
    const auto it = std::find_if(m_controls.begin(), m_controls.end(),
                                 [id](const Control& each) { return each.window->id() == id; });
    return it == m_controls.end() ? nullptr : it->window.get();
}

CWnd* ControlSet::defaultHandle(int id) const {
    // The id is read from the window, so for the same id this gives the handle paired with the
    // window that control returns.
    const auto it = std::find_if(m_controls.begin(), m_controls.end(),
                                 [id](const Control& each) { return each.window->id() == id; });
    return it == m_controls.end() ? nullptr : it->handle.get();
}

}  // namespace ui_detail
