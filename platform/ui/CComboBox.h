// A handle for a combo box: a drop-down list, or a drop-down with an edit field. A choice the user
// makes in the list sends WM_COMMAND (id, CBN_SELCHANGE) to the parent; text typed into the edit
// field leaves the list without a selection. Setting the selection from code sends nothing.
#pragma once

#include <string>

#include "platform/ui/CWnd.h"

class CComboBox : public CWnd {
  public:
    // Appends; returns the new item's index, or CB_ERR without a control.
    int AddString(const std::u16string& text);
    // Selects item nSelect (-1: none); returns it, or CB_ERR when out of range (the selection
    // is then cleared).
    int SetCurSel(int nSelect);
    int GetCurSel() const;
    int GetCount() const;
    // The text of item nIndex; CB_ERR when there is none, else its length.
    int GetLBText(int nIndex, std::u16string& rString) const;
    void ResetContent();

  protected:
    bool CanStandFor(const ui_detail::Window& window) const override;
};
