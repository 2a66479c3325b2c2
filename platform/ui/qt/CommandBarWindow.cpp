// The bar is drawn at device resolution: a light grey face under a one-pixel shade and light
// line, flat buttons that sink while pressed, and menus and lists that open upwards over the page.
#include "platform/ui/qt/CommandBarWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/CWnd.h"
#include "platform/ui/qt/BarComboWindow.h"
#include "platform/ui/qt/DeviceArt.h"
#include "platform/ui/qt/Text.h"
#include "platform/ui/qt/TopWindow.h"

namespace ui_detail {

namespace {

// Lays menus, separators, combo boxes and tool buttons in one row from left to right, and uses the
// same item rectangles for drawing and for hit testing. Each item's index leads into the popups,
// the combo boxes or the strip of button pictures. A press either starts tracking a tool button
// until its release or opens a list at once, whose callback later ends in closed. Choices and
// clicks leave as posted WM_COMMANDs, and each change of state has the top window present the bar
// again.
constexpr int kButtonTop = 3;
constexpr int kButtonSize = 22;
constexpr int kComboTop = 4;
constexpr int kArrowWidth = 13;
constexpr int kMenuPadding = 7;
constexpr int kToolBarGap = 2;

}  // namespace

CommandBarWindow::CommandBarWindow(TopWindow& top, int id) : Window(&top, id) {}

CommandBarWindow::~CommandBarWindow() {
    // The list's callback captures this bar, which is going away, so forget has to come before
    // close.
    if (m_list) {
        m_list->forget();
        m_list->close();
    }
}

CRect CommandBarWindow::clientRect() const {
    return CRect{0, 0, 240, kHeight};
}

void CommandBarWindow::add(Kind kind, int width, int index, UINT command) {
    // An item starts where the one before it ends: after a first item 40 wide, the next has x =
    // 40. Positions are fixed here, so items can't change width later without moving those to
    // their right.
    const int x = m_items.empty() ? 0 : m_items.back().x + m_items.back().width;
    m_items.push_back(Item{kind, x, width, index, command});
    top().presentCommandBar();
}

bool CommandBarWindow::insertMenuBar(const MenuTemplate& menu) {
    if (menu.popups.empty()) return false;
    for (const MenuPopup& popup : menu.popups) {
        // Popups are appended, so the index stored in the item is the new last one, whatever
        // earlier calls have added.
        m_popups.push_back(popup);
        add(Kind::Menu, art::textWidth(toQString(popup.title)) + 2 * kMenuPadding,
            int(m_popups.size()) - 1);
    }
    return true;
}

void CommandBarWindow::insertSeparator(int width) {
    add(Kind::Separator, width, 0);
}

BarComboWindow* CommandBarWindow::insertCombo(int width, int id) {
    // The box is held by pointer, so the address returned to the caller stays valid when m_combos
    // grows.
    m_combos.push_back(std::make_unique<BarComboWindow>(top(), id, width));
    add(Kind::Combo, width, int(m_combos.size()) - 1);
    return m_combos.back().get();
}

bool CommandBarWindow::loadToolBar(const ToolBarTemplate& toolBar) {
    if (toolBar.commands.empty() || toolBar.buttonWidth < 1 || toolBar.buttonHeight < 1)
        return false;
    m_pictures = toolBar.pictures;
    m_pictureWidth = toolBar.buttonWidth;
    m_pictureHeight = toolBar.buttonHeight;
    // The gap is 2 wide, and render draws a separator's line only above that width, so it stays
    // blank.
    add(Kind::Separator, kToolBarGap, 0);
    for (std::size_t i = 0; i < toolBar.commands.size(); ++i)
        add(Kind::Button, kButtonSize, int(i), toolBar.commands[i]);
    return true;
}

// Coordinates are device pixels within the bar. Separators start at row 2, below the two edge
// lines that blank draws.
QRect CommandBarWindow::itemRect(const Item& item) const {
    switch (item.kind) {
        case Kind::Combo:
            return QRect(item.x, kComboTop, item.width, kComboHeight);
        case Kind::Separator:
            return QRect(item.x, 2, item.width, kHeight - 2);
        default:
            return QRect(item.x, kButtonTop, item.width, kButtonSize);
    }
}

int CommandBarWindow::itemAt(QPoint at) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].kind != Kind::Separator && itemRect(m_items[i]).contains(at)) return int(i);
    return -1;
}

int CommandBarWindow::nth(Kind kind, int index) const {
    // The countdown runs only on items of the wanted kind, as && stops before it otherwise. In the
    // row separator, button, button, nth(Button, 1) skips the first button and returns 2, a
    // position in m_items.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].kind == kind && index-- == 0) return int(i);
    return -1;
}

QRect CommandBarWindow::toolButtonRect(int index) const {
    const int i = nth(Kind::Button, index);
    return i < 0 ? QRect() : itemRect(m_items[std::size_t(i)]);
}

QRect CommandBarWindow::menuButtonRect(int popup) const {
    const int i = nth(Kind::Menu, popup);
    return i < 0 ? QRect() : itemRect(m_items[std::size_t(i)]);
}

QRect CommandBarWindow::comboRect(int index) const {
    const int i = nth(Kind::Combo, index);
    return i < 0 ? QRect() : itemRect(m_items[std::size_t(i)]);
}

BarComboWindow* CommandBarWindow::combo(int index) const {
    return index >= 0 && index < int(m_combos.size()) ? m_combos[std::size_t(index)].get()
                                                      : nullptr;
}

// popup and entry are written only on success. Separators are passed over, so a command number
// they happen to hold can't match.
bool CommandBarWindow::findCommand(UINT command, int& popup, int& entry) const {
    for (std::size_t p = 0; p < m_popups.size(); ++p)
        for (std::size_t e = 0; e < m_popups[p].items.size(); ++e)
            if (!m_popups[p].items[e].separator && m_popups[p].items[e].command == command) {
                popup = int(p);
                entry = int(e);
                return true;
            }
    return false;
}

void CommandBarWindow::press(QPoint at) {
    const int i = itemAt(at);
    if (i < 0) return;
    // Only tool buttons wait for the release; a menu or combo box opens on the press and leaves
    // m_pressed at -1, so drag and release then do nothing.
    if (m_items[std::size_t(i)].kind == Kind::Button) {
        m_pressed = i;
        m_pressedInside = true;
        top().presentCommandBar();
    } else {
        open(i);
    }
}

void CommandBarWindow::drag(QPoint at) {
    if (m_pressed < 0) return;
    const bool inside = itemRect(m_items[std::size_t(m_pressed)]).contains(at);
    // The bar is presented only when the stylus crosses the button's edge, not on every move.
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        top().presentCommandBar();
    }
}

void CommandBarWindow::release(QPoint at) {
    if (m_pressed < 0) return;
    // The last position must be judged while m_pressed is still set, since drag returns at once
    // without it. A stylus that slid off the button and lifts there posts nothing; one that slid
    // back posts the command.
    drag(at);
    const Item& item = m_items[std::size_t(std::exchange(m_pressed, -1))];
    if (m_pressedInside) top().postMessage(WM_COMMAND, MAKEWPARAM(WORD(item.command), 0), 0);
    m_pressedInside = false;
    top().presentCommandBar();
}

void CommandBarWindow::open(int i) {
    // One list at a time: a second would overwrite m_list and m_open while the first is still up.
    if (m_list) return;
    const Item& item = m_items[std::size_t(i)];
    std::vector<PopupList::Entry> entries;
    PopupList::Style style = PopupList::kMenu;
    int current = -1;
    if (item.kind == Kind::Menu) {
        // Separators become entries too, so that the choice handed to closed is also the index
        // into the popup's items.
        for (const MenuItem& m : m_popups[std::size_t(item.index)].items)
            entries.push_back({toQString(m.text), m.separator});
    } else {
        const BarComboWindow& box = *m_combos[std::size_t(item.index)];
        for (const std::u16string& text : box.items()) entries.push_back({toQString(text)});
        style = PopupList::kList;
        style.minWidth = item.width;
        current = box.selection();
    }
    // An empty combo box opens nothing, and m_open stays untouched, so it isn't drawn as open.
    if (entries.empty()) return;
    m_open = i;
    // The callback keeps the position i rather than the reference item, which would dangle if
    // m_items grew while the list is open.
    m_list = new PopupList(std::move(entries), style, current,
                           [this, i](int choice) { closed(i, choice); });
    // Keys the list passes on go to the host widget. The QPointer turns null if that widget is
    // destroyed first, and a new event is built because the one received is const.
    m_list->passKeysTo([host = QPointer<QWidget>(top().widget())](const QKeyEvent& event) {
        if (host == nullptr) return;
        QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(),
                       event.isAutoRepeat());
        QCoreApplication::sendEvent(host, &copy);
    });
    const QRect r = itemRect(item);
    const int zoom = top().zoom();
    // barTop is already in the screen window's coordinates; only offsets and sizes within the bar
    // need the zoom. At zoom 2, an item at x = 40 and 60 wide gives a rectangle 80 to the right of
    // the bar's origin and 120 wide.
    const QPoint barTop = top().widget()->mapTo(&top().screenWindow(), top().commandBarOrigin());
    // Lists open over the page, just above the bar.
    m_list->openAt(QRect(barTop.x() + r.x() * zoom, barTop.y(), r.width() * zoom, kHeight * zoom));
    top().presentCommandBar();
}

void CommandBarWindow::closed(int i, int choice) {
    // The open state is cleared before presenting, so the item is drawn closed again, and also
    // when nothing was chosen (a negative choice).
    m_open = -1;
    m_list = nullptr;
    top().presentCommandBar();
    if (choice < 0) return;
    const Item& item = m_items[std::size_t(i)];
    if (item.kind == Kind::Menu) {
        const MenuItem& m = m_popups[std::size_t(item.index)].items[std::size_t(choice)];
        top().postMessage(WM_COMMAND, MAKEWPARAM(WORD(m.command), 0), 0);
    } else {
        m_combos[std::size_t(item.index)]->userChose(choice);
    }
}

void CommandBarWindow::drawCombo(QImage& image, const Item& item, bool open) const {
    const QRect box = itemRect(item);
    const BarComboWindow& combo = *m_combos[std::size_t(item.index)];
    art::fill(image, box, art::kLight);
    art::frame(image, box, art::kDark);
    // QRect::right() is the last column inside, so the arrow stays clear of the frame. For a box
    // at x = 0 and 100 wide, right() is 99, the arrow covers 86 to 98 and the dividing line stands
    // at 85.
    const QRect arrow(box.right() - kArrowWidth, box.top() + 1, kArrowWidth, box.height() - 2);
    art::fill(image, arrow, art::kFace);
    art::vline(image, arrow.left() - 1, box.top() + 1, box.bottom(), art::kDark);
    if (open) {
        art::sunken(image, arrow);
    } else {
        art::raised(image, arrow);
    }
    const int shift = open ? 1 : 0;
    art::downArrow(image, arrow.left() + 3 + shift, arrow.top() + 7 + shift, 7, art::kText);
    // Without a selection item(-1) is null and the field stays empty. In the same box the text
    // gets columns 3 to 84, ending just before the dividing line.
    if (const std::u16string* text = combo.item(combo.selection()))
        art::text(
            image,
            QRect(box.left() + 3, box.top() + 1, arrow.left() - box.left() - 4, box.height() - 2),
            toQString(*text), Qt::AlignLeft | Qt::AlignVCenter, art::kText);
}

QImage CommandBarWindow::blank(int width) {
    QImage image(width, kHeight, QImage::Format_RGB32);
    image.fill(art::kFace);
    art::hline(image, 0, width, 0, art::kShadow);
    art::hline(image, 0, width, 1, art::kLight);
    return image;
}

QImage CommandBarWindow::render(int width) const {
    QImage image = blank(width);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        const QRect r = itemRect(item);
        const bool open = m_open == int(i);
        switch (item.kind) {
            case Kind::Menu:
                if (open) art::fill(image, r, art::kSelection);
                art::text(image, r, toQString(m_popups[std::size_t(item.index)].title),
                          Qt::AlignCenter, open ? art::kSelectionText : art::kText);
                break;
            case Kind::Separator:
                if (item.width > 2)
                    art::vline(image, item.x + item.width / 2, 5, kHeight - 3, art::kShadow);
                break;
            case Kind::Combo:
                drawCombo(image, item, open);
                break;
            case Kind::Button: {
                // A button whose press has slid off is drawn raised again, though it is still
                // tracked.
                const bool down = m_pressed == int(i) && m_pressedInside;
                if (down) {
                    art::fill(image, r, art::kPressed);
                    art::sunken(image, r);
                }
                // The picture is centred and moves one pixel right and down while pressed: 16 wide
                // in a 22 wide button, it starts at 3, or 4 when down.
                const int dx = (r.width() - m_pictureWidth) / 2 + (down ? 1 : 0);
                const int dy = (r.height() - m_pictureHeight) / 2 + (down ? 1 : 0);
                // The pictures lie side by side in one strip, so with a width of 16 the button of
                // index 2 takes columns 32 to 47.
                art::keyedPicture(image, r.x() + dx, r.y() + dy, m_pictures,
                                  item.index * m_pictureWidth, 0, m_pictureWidth, m_pictureHeight);
                break;
            }
        }
    }
    return image;
}

}  // namespace ui_detail
