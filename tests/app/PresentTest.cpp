// What the note window shows on the desktop: after any sequence of strokes, page turns, dialogs
// and timer ticks exactly what presenting the whole window would show, though each step presents
// only the block it drew; and every move of a fast stroke is ink, with paints in between.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

#include "platform/ui/UiTest.h"
#include "platform/ui/qt/Window.h"
#include "res/resource.h"
#include "tests/app/NoteWindowFixture.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

using Paints = std::vector<std::vector<CRect>>;
using uitest::Stylus;

// The host pixels of a block of the note window's page.
CRect HostBlock(const CRect& page, int zoom) {
    return CRect{page.left * zoom, (26 + page.top) * zoom, page.right * zoom,
                 (26 + page.bottom) * zoom};
}

bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class PresentTest : public NoteWindowTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        NoteWindowTest::SetUp();
        uitest::SetZoom(GetParam());
        MarkNotFirstStart();
        StoreInt(u"size", 4);  // five pixels
        StoreInt(u"ink", 7);   // black
    }
    static void Stroke(CNoteDlg& dlg, std::initializer_list<CPoint> points) {
        auto at = points.begin();
        ASSERT_TRUE(uitest::InjectStylus(dlg, Stylus::Down, *at));
        for (++at; at != points.end(); ++at) uitest::InjectStylus(dlg, Stylus::Move, *at);
        uitest::InjectStylus(dlg, Stylus::Up, *(points.end() - 1));
    }
    // The ink is the one-pixel polyline through every point, as if drawn at once.
    static void ExpectInkIsThePolyline(CNoteDlg& dlg, const std::vector<CPoint>& points) {
        Canvas expected(240, 268);
        CBrush key(kKeyColor);
        CBrush* oldBrush = expected.dc.SelectObject(&key);
        expected.dc.PatBlt(0, 0, 240, 268, PATCOPY);
        expected.dc.SelectObject(oldBrush);
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = expected.dc.SelectObject(&black);
        expected.dc.MoveTo(points[0].x, points[0].y);
        expected.dc.SetPixel(points[0].x, points[0].y, RGB(0, 0, 0));
        for (const CPoint& p : points) expected.dc.LineTo(p.x, p.y);
        expected.dc.SelectObject(oldPen);
        EXPECT_TRUE(SamePixels(*dlg.GetCanvas()->GetInkDC()->GetSurface(), expected.surface()));
    }
    // A zigzag with a corner at every point.
    static std::vector<CPoint> Zigzag() {
        std::vector<CPoint> points;
        for (int i = 0; i < 40; ++i) points.push_back({20 + (i % 2) * 30 + i, 10 + i * 6});
        return points;
    }
    // A move of the held stylus to a page point, queued for the host as the window system does.
    static void QueueMove(CNoteDlg& dlg, CPoint to, int zoom) {
        QWidget& host = *dlg.m_hWnd->widget();
        const QPointF at(to.x * zoom, (26 + to.y) * zoom);
        QCoreApplication::postEvent(
            &host, new QMouseEvent(QEvent::MouseMove, at, host.mapToGlobal(at), Qt::NoButton,
                                   Qt::LeftButton, Qt::NoModifier));
    }
    // The presented picture is the whole window drawn afresh, and its page part is the screen
    // with every pixel a square of the display scale.
    static void ExpectShowsAWholePresent(CNoteDlg& dlg) {
        uitest::ProcessEvents();
        const Surface presented = uitest::ReadPresented(dlg);
        EXPECT_TRUE(SamePixels(presented, uitest::RenderWholeWindow(dlg)));
        const Surface screen = uitest::ReadScreen(dlg);
        const int s = uitest::DisplayScale(dlg);
        Surface page(screen.width() * s, screen.height() * s);
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                page.row(y)[x] =
                    presented.contains(x, 26 * s + y) ? presented.at(x, 26 * s + y) : 0;
        Surface enlarged(page.width(), page.height());
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) enlarged.row(y)[x] = screen.at(x / s, y / s);
        EXPECT_TRUE(SamePixels(page, enlarged));
    }
};

}  // namespace

TEST_P(PresentTest, TheWindowShowsAWholePresentAfterStrokesPageTurnsDialogsAndTimerTicks) {
    RunNoteWindow([&](CNoteDlg& dlg) {
        const struct Step {
            const char* name;
            std::function<void()> act;
        } steps[] = {
            {"first show", [] {}},
            {"pen stroke",
             [&] {
                 Stroke(dlg, {{20, 30}, {60, 35}, {30, 90}, {200, 250}});
             }},
            {"pen held mid-stroke",
             [&] {
                 uitest::InjectStylus(dlg, Stylus::Down, {100, 100});
                 uitest::InjectStylus(dlg, Stylus::Move, {110, 104});
             }},
            {"pen lifted",
             [&] {
                 uitest::InjectStylus(dlg, Stylus::Up, {110, 104});
             }},
            {"eraser chosen", [&] { uitest::ChooseCommandBarComboItem(dlg, 2); }},
            {"eraser held mid-stroke",
             [&] {
                 uitest::InjectStylus(dlg, Stylus::Down, {25, 32});
                 uitest::InjectStylus(dlg, Stylus::Move, {55, 40});
             }},
            {"page number timer while the eraser is down", [&] { uitest::FireTimer(dlg, 1); }},
            {"eraser lifted",
             [&] {
                 uitest::InjectStylus(dlg, Stylus::Up, {55, 40});
             }},
            {"hand drag",
             [&] {
                 uitest::ChooseCommandBarComboItem(dlg, 0);
                 uitest::ProcessEvents();
                 Stroke(dlg, {{120, 120}, {125, 118}, {140, 130}});
             }},
            {"new note", [&] { uitest::PressToolBarButton(dlg, 5); }},
            {"previous page", [&] { uitest::PressToolBarButton(dlg, 2); }},
            {"page number timer", [&] { uitest::FireTimer(dlg, 1); }},
            {"next page by key", [&] { uitest::InjectKey(dlg, VK_RIGHT, true); }},
            {"about box over the window",
             [&] {
                 uitest::WhenDialogRuns(IDD_ABOUT, [](CDialog& about) { about.EndDialog(0); });
                 uitest::ChooseMenuItem(dlg, ID_ABOUT);
             }},
            {"re-order dialog cancelled",
             [&] {
                 uitest::WhenDialogRuns(IDD_REORDER,
                                        [](CDialog& d) { uitest::PressButton(d, IDCANCEL); });
                 uitest::ChooseMenuItem(dlg, ID_MOVE_NOTE);
             }},
            {"ok pressed and dragged off",
             [&] {
                 const int z = GetParam();
                 uitest::InjectMouse(dlg, Stylus::Down, 223 * z, -14 * z);
                 uitest::ProcessEvents();
                 uitest::InjectMouse(dlg, Stylus::Move, 100 * z, 100 * z);
                 uitest::InjectMouse(dlg, Stylus::Up, 100 * z, 100 * z);
             }},
            {"a paint", [&] { dlg.Invalidate(); }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act();
            uitest::ProcessEvents();
            ExpectShowsAWholePresent(dlg);
        }
    });
}

TEST_P(PresentTest, EachStepPresentsOnlyItsBlockAndAPageTurnTheWholePageOnce) {
    const int z = GetParam();
    RunNoteWindow([&](CNoteDlg& dlg) {
        uitest::ProcessEvents();
        uitest::PaintWatch watch(dlg);

        // A pen segment: one paint, of a block round the segment no wider than the pen.
        uitest::InjectStylus(dlg, Stylus::Down, {100, 100});
        uitest::ProcessEvents();
        watch.Clear();
        uitest::InjectStylus(dlg, Stylus::Move, {104, 102});
        uitest::ProcessEvents();
        ASSERT_EQ(watch.Paints().size(), 1u);
        ASSERT_EQ(watch.Paints()[0].size(), 1u);
        const CRect pen = watch.Paints()[0][0];
        EXPECT_TRUE(Inside(HostBlock({100, 100, 105, 103}, z), pen));
        EXPECT_TRUE(Inside(pen, HostBlock({95, 95, 110, 108}, z)));

        // Lifting it recomposes the page: the whole page, once.
        watch.Clear();
        uitest::InjectStylus(dlg, Stylus::Up, {104, 102});
        uitest::ProcessEvents();
        EXPECT_EQ(watch.Paints(), (Paints{{HostBlock({0, 0, 240, 268}, z)}}));

        // The eraser: its square at the press, then the segment's box grown by ten.
        uitest::ChooseCommandBarComboItem(dlg, 2);
        uitest::ProcessEvents();
        watch.Clear();
        uitest::InjectStylus(dlg, Stylus::Down, {50, 50});
        uitest::ProcessEvents();
        EXPECT_EQ(watch.Paints(), (Paints{{HostBlock({44, 44, 55, 55}, z)}}));
        watch.Clear();
        uitest::InjectStylus(dlg, Stylus::Move, {60, 55});
        uitest::ProcessEvents();
        EXPECT_EQ(watch.Paints(), (Paints{{HostBlock({40, 40, 70, 65}, z)}}));
        uitest::InjectStylus(dlg, Stylus::Up, {60, 55});
        uitest::ProcessEvents();

        // A page turn composes the page and draws the number over it: the page, once.
        watch.Clear();
        uitest::SendCommand(dlg, ID_NEW_NOTE);
        uitest::ProcessEvents();
        EXPECT_EQ(watch.Paints(), (Paints{{HostBlock({0, 0, 240, 268}, z)}}));

        // The timer puts back the page number's box alone.
        watch.Clear();
        ASSERT_TRUE(uitest::FireTimer(dlg, 1));
        uitest::ProcessEvents();
        EXPECT_EQ(watch.Paints(), (Paints{{HostBlock({0, 0, 30, 30}, z)}}));
    });
}

TEST_P(PresentTest, EveryMoveOfAFastStrokeIsInkWithPaintsInBetween) {
    // On X11 Qt would merge the moves that queue up while a paint runs; none may be lost.
    StoreInt(u"size", 1);
    RunNoteWindow([&](CNoteDlg& dlg) {
        EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
        EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressTabletEvents));
        const int z = GetParam();
        const std::vector<CPoint> points = Zigzag();
        ASSERT_TRUE(uitest::InjectStylus(dlg, Stylus::Down, points[0]));

        // Three moves wait in the queue; every paint of the host queues three more, so moves
        // arrive while the window paints.
        QWidget& host = *dlg.m_hWnd->widget();
        std::size_t next = 1;
        auto queueMoves = [&] {
            for (int n = 0; n < 3 && next < points.size(); ++n, ++next)
                QueueMove(dlg, points[next], z);
        };
        struct OnPaint : QObject {
            std::function<void()> queue;
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) {
                    ++paints;
                    queue();
                }
                return false;
            }
        } onPaint;
        onPaint.queue = queueMoves;
        host.installEventFilter(&onPaint);
        queueMoves();
        for (int round = 0; round < 1000 && next < points.size(); ++round) uitest::ProcessEvents();
        host.removeEventFilter(&onPaint);
        uitest::ProcessEvents();
        EXPECT_EQ(next, points.size());
        // Every three moves after the first three came from a paint.
        EXPECT_GE(onPaint.paints, (int(points.size()) - 1 - 3) / 3);

        ExpectInkIsThePolyline(dlg, points);
        // And each segment is on the desktop already, before the stylus lifts.
        ExpectShowsAWholePresent(dlg);
        uitest::InjectStylus(dlg, Stylus::Up, points.back());
    });
}

TEST_P(PresentTest, MovesQueuedInOneTurnAreEachDrawnAndShownInOnePaint) {
    StoreInt(u"size", 1);
    RunNoteWindow([&](CNoteDlg& dlg) {
        const int z = GetParam();
        const std::vector<CPoint> points = Zigzag();
        ASSERT_TRUE(uitest::InjectStylus(dlg, Stylus::Down, points[0]));
        uitest::ProcessEvents();
        uitest::PaintWatch watch(dlg);
        const int presents = uitest::PresentCount(dlg);
        for (std::size_t i = 1; i < points.size(); ++i) QueueMove(dlg, points[i], z);
        uitest::ProcessEvents();
        // Each move presented its segment into the shown image; the host painted them once.
        EXPECT_EQ(uitest::PresentCount(dlg) - presents, int(points.size()) - 1);
        ASSERT_EQ(watch.Paints().size(), 1u);
        ExpectInkIsThePolyline(dlg, points);
        ExpectShowsAWholePresent(dlg);
        EXPECT_EQ(watch.Paints().size(), 1u);
        uitest::InjectStylus(dlg, Stylus::Up, points.back());
    });
}

INSTANTIATE_TEST_SUITE_P(Zoom, PresentTest, ::testing::Values(1, 3));
