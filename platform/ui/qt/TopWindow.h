// A dialog's top-level window: the device window that a CWnd of a dialog stands for, a child of
// the one screen window at its place on the device screen. It keeps what the window is (its
// owner, template, screen and drawing contexts, paints, posted tasks) and holds the parts that do
// the rest: the placement, the controls made from the template, the presenter of the shown image,
// the timers and the input routing. An application window (WS_EX_APPWINDOW) is the whole device
// screen: task bar, application area (the client area) and the command bar strip.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/qt/ControlSet.h"
#include "platform/ui/qt/DeleteLater.h"
#include "platform/ui/qt/InputRouter.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/Presenter.h"
#include "platform/ui/qt/ScreenWindow.h"
#include "platform/ui/qt/TaskBar.h"
#include "platform/ui/qt/TimerSet.h"
#include "platform/ui/qt/Window.h"

namespace ui_detail {

class CommandBarWindow;
class HostWidget;

class TopWindow : public Window {
  public:
    static constexpr int kScreenWidth = Placement::kScreenWidth;
    static constexpr int kScreenHeight = Placement::kScreenHeight;

    TopWindow(CWnd& owner, const DialogTemplate& dialog, CWnd* parent);
    ~TopWindow() override;

    // The live top-level windows, oldest first.
    static const std::vector<TopWindow*>& all();

    CWnd& owner() const { return m_owner; }
    CWnd* parentWnd() const override { return m_parent; }
    const Placement& placement() const { return m_placement; }
    Presenter& presenter() { return m_presenter; }
    InputRouter& input() { return m_input; }
    bool isAppWindow() const { return m_placement.isAppWindow(); }
    int zoom() const { return m_placement.zoom(); }
    // The window at the screen window's zoom now: the host resized and placed again and
    // everything presented afresh, the screen's pixels unchanged. For a window without template
    // controls (an application window), whose every pixel the presenter draws; false otherwise.
    bool followZoom();
    // Display pixels per device pixel: the zoom times the screen's pixel ratio, whole.
    int displayScale() const { return m_presenter.displayScale(); }
    const DialogTemplate& dialogTemplate() const { return m_template; }

    QWidget* widget() const override;
    HostWidget& host() const { return *m_host; }
    ScreenWindow& screenWindow() const { return *m_screenWindow; }
    Surface& screen() { return m_screen; }
    // The client area in host pixels of the widget.
    QPoint clientOrigin() const { return m_placement.clientOrigin(); }
    QRect clientHostRect() const { return m_placement.clientHostRect(); }
    QPoint commandBarOrigin() const { return m_placement.commandBarOrigin(); }

    CRect clientRect() const override;
    CRect windowRect() const override;
    void move(const CRect& rect) override;
    void show(bool visible) override;
    void setText(const std::u16string& text) override;
    std::u16string text() const override;
    // Back at its place on the device screen.
    void centre();
    HICON setIcon(HICON icon, bool big);
    void setModal(bool modal);
    // The template's style bits as the window has them now.
    void setStyle(DWORD style);
    bool hasDoneButton() const { return (m_template.style & WS_NONAVDONEBUTTON) == 0; }
    // A modal window above this one takes the input, or this one's modal run has ended.
    bool inputBlocked() const;
    // The modal run ended: like the handheld's, the window takes no further messages from the
    // loop (input, timers, posted messages) while it is taken down.
    void endRun() { m_runEnded = true; }
    bool runEnded() const { return m_runEnded; }

    CDC* newDC();
    // Deletes the context and presents what it drew.
    bool releaseDC(CDC* dc);
    // The presenter's, for the window's own callers. Never a WM_PAINT.
    void present(const CRect& block) { m_presenter.present(block); }
    void presentTaskBar() { m_presenter.presentTaskBar(); }
    void presentCommandBar() { m_presenter.presentCommandBar(); }
    void presentAll() { m_presenter.presentAll(); }
    const QImage& shown() const { return m_presenter.shown(); }
    QImage renderAfresh() const { return m_presenter.renderAfresh(); }
    void invalidate();
    void updateNow();
    void invalidate(const CRect*) override { invalidate(); }
    void repaintNow() override { updateNow(); }
    int paintCount() const { return m_paints; }
    int presentCount() const { return m_presenter.presentCount(); }

    UINT_PTR setTimer(UINT_PTR id, UINT ms);
    bool killTimer(UINT_PTR id) { return m_timers.kill(id); }
    int timerInterval(UINT_PTR id) const { return m_timers.interval(id); }
    // WM_TIMER for the timer id, unless it is gone or the run ended.
    bool fireTimer(UINT_PTR id);

    Window* control(int id) const { return m_controls.control(id); }
    CWnd* defaultHandle(int id) const { return m_controls.defaultHandle(id); }
    TaskBar* taskBar() { return m_taskBar.get(); }
    CommandBarWindow* commandBar() const { return m_commandBar.get(); }
    CommandBarWindow* makeCommandBar(int id);

    // Runs task from the loop later, if this window still exists then.
    void post(std::function<void()> task);
    // Expires when the window ends; for work queued from elsewhere that must check it.
    std::weak_ptr<void> lifeToken() const { return m_token; }
    void postMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches a stylus message for the host pixel p (in the widget).
    void stylus(UINT message, UINT flags, QPoint p);

  private:
    // The host's fixed size, place and font for the zoom.
    void sizeHost();

    CWnd& m_owner;
    CWnd* m_parent;
    DialogTemplate m_template;
    std::shared_ptr<ScreenWindow> m_screenWindow;
    Placement m_placement;
    Surface m_screen;
    // Goes from the loop, after everything below: this may go inside one of its own event
    // handlers, and the control windows' widgets are its children until their windows delete
    // them.
    std::unique_ptr<HostWidget, DeleteLater> m_host;
    std::unique_ptr<TaskBar> m_taskBar;
    Presenter m_presenter;
    std::unique_ptr<CommandBarWindow> m_commandBar;
    ControlSet m_controls;
    std::vector<std::unique_ptr<CDC>> m_dcs;
    TimerSet m_timers;
    InputRouter m_input;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    bool m_modal = false;
    bool m_paintPending = false;
    bool m_runEnded = false;
    int m_paints = 0;
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};

}  // namespace ui_detail
