// A dialog's top-level window: its host widget, its screen (the backing surface), drawing
// contexts, paints, timers and controls. An application window (WS_EX_APPWINDOW) is the whole
// device screen: task bar, application area (the client area) and the command bar strip.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/qt/TaskBar.h"
#include "platform/ui/qt/Window.h"

class QTimer;

namespace ui_detail {

class CommandBarWindow;
class HostWidget;

class TopWindow : public Window {
  public:
    static constexpr int kScreenWidth = 240;
    static constexpr int kScreenHeight = 320;

    TopWindow(CWnd& owner, const DialogTemplate& dialog, CWnd* parent);
    ~TopWindow() override;

    // The live top-level windows, oldest first.
    static const std::vector<TopWindow*>& all();

    CWnd& owner() const { return m_owner; }
    CWnd* parentWnd() const override { return m_parent; }
    bool isAppWindow() const { return m_appWindow; }
    int zoom() const { return m_zoom; }
    // Display pixels per device pixel: the zoom times the screen's pixel ratio, whole.
    int displayScale() const { return m_displayScale; }
    const DialogTemplate& dialogTemplate() const { return m_template; }

    QWidget* widget() const override;
    HostWidget& host() const { return *m_host; }
    Surface& screen() { return m_screen; }
    // The client area in host pixels of the widget.
    QPoint clientOrigin() const;
    QRect clientHostRect() const;
    QPoint commandBarOrigin() const;

    CRect clientRect() const override;
    CRect windowRect() const override;
    void move(const CRect& rect) override;
    void show(bool visible) override;
    void setText(const std::u16string& text) override;
    std::u16string text() const override;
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
    // Shows a block of the screen (client pixels) as it is now: enlarged into the shown image and
    // that part of the host painted at once, as the device's screen shows what is drawn on it.
    // Never a WM_PAINT.
    void present(const CRect& block);
    // Shows a bar as it is now, rendered again for its change.
    void presentTaskBar();
    void presentCommandBar();
    // Everything afresh: both bars rendered and the whole screen enlarged.
    void presentAll();
    // What the host shows, in display pixels: the bars and the screen at the zoom.
    const QImage& shown() const { return m_shown; }
    // What presentAll would show now, made apart from the shown image.
    QImage renderAfresh() const;
    void invalidate();
    void updateNow();
    void invalidate(const CRect*) override { invalidate(); }
    void repaintNow() override { updateNow(); }
    int paintCount() const { return m_paints; }
    int presentCount() const { return m_presents; }

    UINT_PTR setTimer(UINT_PTR id, UINT ms);
    bool killTimer(UINT_PTR id);
    int timerInterval(UINT_PTR id) const;
    bool fireTimer(UINT_PTR id);

    Window* control(int id) const;
    CWnd* defaultHandle(int id) const;
    TaskBar* taskBar() { return m_taskBar.get(); }
    CommandBarWindow* commandBar() const { return m_commandBar.get(); }
    CommandBarWindow* makeCommandBar(int id);

    // Runs task from the loop later, if this window still exists then.
    void post(std::function<void()> task);
    void postMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Dispatches a stylus message for the host pixel p (in the widget).
    void stylus(UINT message, UINT flags, QPoint p);

  private:
    void makeControls();
    void renderAll(QImage& image) const;
    void renderTaskBar(QImage& image) const;
    void renderCommandBar(QImage& image) const;
    void renderScreen(QImage& image, const QRect& block) const;
    void placeOnDesktop();
    QRect hostGeometryCentredIn(const QRect& area) const;

    CWnd& m_owner;
    CWnd* m_parent;
    DialogTemplate m_template;
    bool m_appWindow;
    int m_zoom;
    QSize m_clientSize;
    Surface m_screen;
    std::unique_ptr<HostWidget> m_host;
    int m_displayScale;
    QImage m_shown;
    std::unique_ptr<TaskBar> m_taskBar;
    std::unique_ptr<CommandBarWindow> m_commandBar;
    std::vector<std::unique_ptr<Window>> m_controls;
    std::vector<std::unique_ptr<CWnd>> m_defaultHandles;
    std::vector<std::unique_ptr<CDC>> m_dcs;
    std::map<UINT_PTR, QTimer*> m_timers;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    bool m_paintPending = false;
    bool m_runEnded = false;
    int m_paints = 0;
    int m_presents = 0;
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};

}  // namespace ui_detail
