// The command bar of an application window: its items left to right (menu buttons, separators,
// combo boxes, tool bar buttons), their drawing, the stylus on them, and the lists they open.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <memory>
#include <vector>

#include "platform/gdi/Surface.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/ToolBarTemplate.h"
#include "platform/ui/qt/PopupList.h"
#include "platform/ui/qt/Window.h"

namespace ui_detail {

class BarComboWindow;

class CommandBarWindow : public Window {
  public:
    static constexpr int kHeight = 26;
    static constexpr int kComboHeight = 20;

    CommandBarWindow(TopWindow& top, int id);
    ~CommandBarWindow() override;

    bool insertMenuBar(const MenuTemplate& menu);
    void insertSeparator(int width);
    BarComboWindow* insertCombo(int width, int id);
    bool loadToolBar(const ToolBarTemplate& toolBar);

    CRect clientRect() const override;
    QImage render(int width) const;  // width x kHeight
    // The bar with nothing in it yet.
    static QImage blank(int width);

    // The stylus, in device pixels of the bar.
    void press(QPoint at);
    void drag(QPoint at);
    void release(QPoint at);

    // Device pixels of the bar; empty when there is no such item.
    QRect toolButtonRect(int index) const;
    QRect menuButtonRect(int popup) const;
    QRect comboRect(int index) const;
    BarComboWindow* combo(int index) const;
    // Where a menu item with the command sits: its pop-up and its entry; false when none has it.
    bool findCommand(UINT command, int& popup, int& entry) const;
    // The list or menu that is open now, or null.
    PopupList* openList() const { return m_list; }

  private:
    enum class Kind { Menu, Separator, Combo, Button };
    struct Item {
        Kind kind;
        int x;
        int width;
        int index;  // pop-up, combo, or picture number
        UINT command = 0;
    };

    QRect itemRect(const Item& item) const;
    int itemAt(QPoint at) const;
    int nth(Kind kind, int index) const;
    void add(Kind kind, int width, int index, UINT command = 0);
    void open(int item);
    void closed(int item, int choice);
    void drawCombo(QImage& image, const Item& item, bool open) const;

    std::vector<Item> m_items;
    std::vector<MenuPopup> m_popups;
    std::vector<std::unique_ptr<BarComboWindow>> m_combos;
    Surface m_pictures{0, 0};
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_pressed = -1;
    bool m_pressedInside = false;
    int m_open = -1;
    QPointer<PopupList> m_list;
};

}  // namespace ui_detail
