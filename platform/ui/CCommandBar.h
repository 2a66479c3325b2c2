// The command bar along the bottom of an application window: the menu button ("@") opening its
// pop-up, separators, combo boxes and tool bar buttons, left to right in the order inserted. Menu
// items and buttons send WM_COMMAND to the bar's parent. Drawn as the handheld draws it, pixel
// for pixel at the zoom.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/CComboBox.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WindowStyles.h"

// The command bar's own style and the standard bar identifier.
constexpr DWORD CBRS_TOP = 0x2000;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD kCommandBarDefaultStyle = CBRS_TOP | CBRS_BORDER_BOTTOM;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;

class CCommandBar : public CWnd {
  public:
    CCommandBar();
    ~CCommandBar() override;

    // Makes the bar in the parent's command bar strip. False when the parent is not an
    // application window (only those have the strip) or already has a bar.
    [[nodiscard]] BOOL Create(CWnd* pParentWnd, DWORD dwStyle = kCommandBarDefaultStyle,
                              UINT nID = AFX_IDW_TOOLBAR);
    // One button per pop-up of the registered menu, titled as the pop-up; a tap opens it.
    [[nodiscard]] BOOL InsertMenuBar(UINT nMenuId);
    [[nodiscard]] BOOL InsertSeparator(int nWidth);
    // A combo box nWidth pixels wide, a drop-down list (the bar's combo boxes have no edit
    // field, whatever dwStyle says); the bar keeps it, the caller borrows it.
    CComboBox* InsertComboBox(int nWidth, DWORD dwStyle, UINT nID);
    // The registered tool bar's buttons, after what is already in the bar.
    [[nodiscard]] BOOL LoadToolBar(UINT nToolBarId);

  protected:
    bool CanStandFor(const ui_detail::Window& window) const override;

  private:
    std::vector<std::unique_ptr<CComboBox>> m_combos;
};
