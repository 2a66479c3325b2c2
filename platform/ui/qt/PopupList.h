// A pop-up list drawn as the handheld draws it: the command bar's menu and its combo boxes' lists.
// A device window on the screen window, on top of the others; while open it takes the keyboard,
// and a press anywhere else on the screen closes it (the screen window's pop-up rule). It tells its
// owner once, when it closes, which entry was chosen (or -1).
#pragma once

#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace ui_detail {

class ScreenWindow;

class PopupList : public QWidget {
  public:
    struct Entry {
        QString text;
        bool separator = false;
    };
    struct Style {
        int entryHeight;
        int separatorHeight;
        int indent;
        int minWidth;
    };
    static constexpr Style kMenu{18, 7, 10, 60};
    static constexpr Style kList{14, 7, 2, 0};

    PopupList(std::vector<Entry> entries, Style style, int current,
              std::function<void(int)> closed);
    ~PopupList() override;

    // Opens just above anchor (host pixels of the screen window), or below it where there is no
    // room above, kept inside the screen.
    void openAt(const QRect& anchor);
    // Drops the owner's callbacks; for an owner that goes while the list is open.
    void forget() {
        m_closed = nullptr;
        m_passOn = nullptr;
    }
    // Keys the list has no use for close it and go to passOn, so that the window's own keys work
    // while one of its lists is open.
    void passKeysTo(std::function<void(const QKeyEvent&)> passOn) { m_passOn = std::move(passOn); }

    // The entry's rectangle in host pixels of this widget; empty for an index out of range.
    QRect entryRect(int index) const;
    int entryCount() const { return int(m_entries.size()); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    PopupList(std::vector<Entry> entries, Style style, int current, std::function<void(int)> closed,
              std::shared_ptr<ScreenWindow> screen);
    int deviceWidth() const;
    int deviceHeight() const;
    int entryTop(int index) const;
    int entryAt(const QPointF& pos) const;
    void step(int direction);
    void choose(int index);

    std::shared_ptr<ScreenWindow> m_screen;
    std::vector<Entry> m_entries;
    Style m_style;
    int m_zoom;
    int m_highlight;
    int m_choice = -1;
    std::function<void(int)> m_closed;
    std::function<void(const QKeyEvent&)> m_passOn;
};

}  // namespace ui_detail
