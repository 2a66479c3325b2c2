// The controls of a dialog's template, each a control window with the default handle that stands
// for it until the program binds its own: made from the template's items, in their order, and
// owned here for the window's life.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/DialogTemplate.h"

class CWnd;

namespace ui_detail {

class Placement;
class TopWindow;
class Window;

class ControlSet {
  public:
    ControlSet() = default;
    // The control factory: one control window per item, placed by the window's placement.
    static ControlSet fromTemplate(TopWindow& top, const Placement& placement,
                                   const std::vector<DlgItemTemplate>& items);

    ControlSet(ControlSet&&) noexcept;
    ControlSet& operator=(ControlSet&&) noexcept;
    ~ControlSet();

    bool empty() const { return m_controls.empty(); }
    // The first control with the id, or null.
    Window* control(int id) const;
    CWnd* defaultHandle(int id) const;

  private:
    struct Control {
        std::unique_ptr<Window> window;
        std::unique_ptr<CWnd> handle;
    };
    std::vector<Control> m_controls;
};

}  // namespace ui_detail
