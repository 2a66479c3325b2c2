// A combo box's list and selection, shared by the dialog's Qt combo box and the command bar's
// drawn one; each shows the state in its own way.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/qt/Window.h"

namespace ui_detail {

class ComboWindow : public Window {
  public:
    ComboWindow(TopWindow& top, int id) : Window(&top, id) {}

    int add(const std::u16string& text);
    // Returns index, or -1 (CB_ERR) when it is out of range, which clears the selection.
    int select(int index);
    int selection() const { return m_selection; }
    int count() const { return int(m_items.size()); }
    const std::u16string* item(int index) const;
    void reset();

    // The user chose an item from the list: selected, and CBN_SELCHANGE posted to the dialog.
    void userChose(int index);
    // The user typed into the edit field: the list has no selection any more.
    void userTyped();

  protected:
    const std::vector<std::u16string>& items() const { return m_items; }
    virtual void itemsChanged() = 0;
    virtual void selectionChanged() = 0;

  private:
    std::vector<std::u16string> m_items;
    int m_selection = -1;
};

}  // namespace ui_detail
