// WM_PAINT comes only at first show, after Invalidate (several requests make one paint), and when
// a modal dialog over the window closes. Presenting what was drawn is never a paint, what the
// program drew stays on the screen, and only the block a context drew is presented again.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstring>

#include "UiTestSupport.h"
#include "platform/files/CFileException.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/qt/Window.h"
#include "tests/gdi/GdiTestSupport.h"

namespace {

class PaintTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterDialogTemplate(kAppDialog, AppTemplate());
        RegisterDialogTemplate(kInnerDialog, PlainTemplate(104, 46));
    }
};

TEST_F(PaintTest, PaintsOnlyAtFirstShowInvalidateAndAfterAModalDialog) {
    RecordingDlg dlg(kAppDialog);
    dlg.m_onPaint = [](CDC& dc) { dc.SetPixel(0, 0, RGB(0, 0, 255)); };
    RunModal(dlg, [&](CDialog& d) {
        EXPECT_EQ(dlg.m_nPaints, 1);  // first show, before the test's action
        EXPECT_EQ(uitest::ReadScreen(d).at(0, 0), ToPixel(RGB(0, 0, 255)));

        CDC* dc = d.GetDC();
        ASSERT_NE(dc, nullptr);
        dc->SetPixel(10, 20, RGB(255, 0, 0));
        EXPECT_EQ(d.ReleaseDC(dc), 1);
        uitest::ProcessEvents();
        EXPECT_EQ(dlg.m_nPaints, 1);
        EXPECT_EQ(uitest::ReadScreen(d).at(10, 20), ToPixel(RGB(255, 0, 0)));

        d.Invalidate();
        d.Invalidate();
        d.Invalidate(FALSE);
        EXPECT_EQ(dlg.m_nPaints, 1);  // a paint waits for the loop
        uitest::ProcessEvents();
        EXPECT_EQ(dlg.m_nPaints, 2);

        RecordingDlg over(kInnerDialog);
        RunModal(over, [](CDialog& o) { o.EndDialog(IDOK); });
        EXPECT_EQ(over.m_nPaints, 1);
        uitest::ProcessEvents();
        EXPECT_EQ(dlg.m_nPaints, 3);
        EXPECT_EQ(uitest::PaintCount(d), 3);
        d.EndDialog(IDOK);
    });
}

TEST_F(PaintTest, UpdateWindowPaintsAPendingPaintAtOnce) {
    RecordingDlg dlg(kAppDialog);
    RunModal(dlg, [&](CDialog& d) {
        d.UpdateWindow();
        EXPECT_EQ(dlg.m_nPaints, 1);
        d.Invalidate();
        d.UpdateWindow();
        EXPECT_EQ(dlg.m_nPaints, 2);
        uitest::ProcessEvents();
        EXPECT_EQ(dlg.m_nPaints, 2);
        d.EndDialog(IDOK);
    });
}

// A client context presents the screen when its scope ends, also when a file error ends the
// command that drew through it; it never paints.
TEST_F(PaintTest, ClientContextPresentsWhenAFileErrorEndsTheCommand) {
    RecordingDlg dlg(kAppDialog);
    dlg.m_onCommand = [](RecordingDlg& d, UINT id) {
        CClientDC dc(&d);
        dc.SetPixel(5, 6, id == kCmdA ? RGB(255, 0, 0) : RGB(0, 255, 0));
        if (id == kCmdA) throw CFileException(CFileException::diskFull, u"\\x");
    };
    RunModal(dlg, [&](CDialog& d) {
        const int presents = uitest::PresentCount(d);
        uitest::SendCommand(d, kCmdA);
        EXPECT_EQ(uitest::PresentCount(d), presents + 1);
        EXPECT_EQ(uitest::ReadScreen(d).at(5, 6), ToPixel(RGB(255, 0, 0)));
        EXPECT_EQ(m_boxes.size(), 1u);

        uitest::SendCommand(d, kCmdB);
        EXPECT_EQ(uitest::PresentCount(d), presents + 2);
        EXPECT_EQ(uitest::ReadScreen(d).at(5, 6), ToPixel(RGB(0, 255, 0)));
        uitest::ProcessEvents();
        EXPECT_EQ(dlg.m_nPaints, 1);
        d.EndDialog(IDOK);
    });
}

TEST_F(PaintTest, TheHostShowsTheScreenAtTheZoomWithoutAPaint) {
    uitest::SetZoom(3);
    RecordingDlg dlg(kAppDialog);
    Surface host(0, 0);
    RunModal(dlg, [&](CDialog& d) {
        CDC* dc = d.GetDC();
        dc->SetPixel(0, 0, RGB(255, 0, 0));
        dc->SetPixel(239, 267, RGB(0, 255, 0));
        d.ReleaseDC(dc);
        host = uitest::GrabHostWindow(d);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.m_nPaints, 1);
    const int top = 26 * 3;
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
            EXPECT_EQ(host.at(dx, top + dy), ToPixel(RGB(255, 0, 0)));
            EXPECT_EQ(host.at(239 * 3 + dx, top + 267 * 3 + dy), ToPixel(RGB(0, 255, 0)));
        }
    EXPECT_NE(host.at(3, top), ToPixel(RGB(255, 0, 0)));
}

QImage ImageOf(const Surface& surface) {
    QImage image(surface.width(), surface.height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.height(); ++y)
        std::memcpy(image.scanLine(y), surface.row(y), surface.bytesPerRow());
    return image;
}

// A paint that goes elsewhere than the host's backing store (a render into an image, here of
// formats whose pixels are not the shown image's words) is drawn through a painter, in the
// target's own format, and the backing store keeps what it showed.
TEST_F(PaintTest, APaintElsewhereThanTheBackingStoreIsDrawnInTheTargetsFormat) {
    uitest::SetZoom(2);
    RecordingDlg dlg(kAppDialog);
    dlg.m_onPaint = [](CDC& dc) { dc.PatBlt(0, 0, 240, 268, WHITENESS); };
    RunModal(dlg, [&](CDialog& d) {
        CDC* dc = d.GetDC();
        dc->PatBlt(30, 40, 5, 6, BLACKNESS);
        dc->SetPixel(10, 20, RGB(255, 0, 0));
        d.ReleaseDC(dc);
        uitest::ProcessEvents();
        const Surface presented = uitest::ReadPresented(d);
        const QImage whole = ImageOf(uitest::RenderWholeWindow(d));
        QWidget& host = *d.m_hWnd->widget();
        for (const QImage::Format format :
             {QImage::Format_RGB16, QImage::Format_RGB888, QImage::Format_ARGB32_Premultiplied}) {
            SCOPED_TRACE(format);
            QImage target(host.size(), format);
            target.fill(Qt::green);
            host.render(&target);
            EXPECT_EQ(target, whole.convertToFormat(format));
        }
        EXPECT_TRUE(SamePixels(uitest::ReadPresented(d), presented));
        d.EndDialog(IDOK);
    });
}

// The host pixels of a block of an application window's client area.
CRect HostBlock(const CRect& client, int zoom) {
    return CRect{client.left * zoom, (26 + client.top) * zoom, client.right * zoom,
                 (26 + client.bottom) * zoom};
}

using Paints = std::vector<std::vector<CRect>>;

class PresentTest : public PaintTest, public ::testing::WithParamInterface<int> {};

TEST_P(PresentTest, AContextPresentsOnlyTheBlockItDrewAndTheHostShowsTheWholeWindow) {
    const int z = GetParam();
    uitest::SetZoom(z);
    RecordingDlg dlg(kAppDialog);
    dlg.m_onPaint = [](CDC& dc) { dc.PatBlt(0, 0, 240, 268, WHITENESS); };
    RunModal(dlg, [&](CDialog& d) {
        uitest::ProcessEvents();
        uitest::PaintWatch watch(d);
        CDC* dc = d.GetDC();
        dc->SetPixel(10, 20, RGB(255, 0, 0));
        dc->PatBlt(30, 40, 5, 6, BLACKNESS);
        d.ReleaseDC(dc);
        dc = d.GetDC();  // nothing drawn, nothing presented
        d.ReleaseDC(dc);
        uitest::ProcessEvents();
        EXPECT_EQ(watch.Paints(), (Paints{{HostBlock({10, 20, 35, 46}, z)}}));
        EXPECT_TRUE(SamePixels(uitest::ReadPresented(d), uitest::RenderWholeWindow(d)));

        // A paint that covers the screen presents all of it, once.
        watch.Clear();
        d.Invalidate();
        uitest::ProcessEvents();
        EXPECT_EQ(watch.Paints(), (Paints{{HostBlock({0, 0, 240, 268}, z)}}));
        EXPECT_TRUE(SamePixels(uitest::ReadPresented(d), uitest::RenderWholeWindow(d)));
        d.EndDialog(IDOK);
    });
}

INSTANTIATE_TEST_SUITE_P(Zoom, PresentTest, ::testing::Values(1, 3));

}  // namespace
