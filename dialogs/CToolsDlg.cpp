// The Tools dialog's life: its back buffer and pictures, the stored choices, and the taps that
// open pages and pick items.
#include "dialogs/CToolsDlg.h"

#include <algorithm>

#include "canvas/CInkPens.h"
#include "dialogs/ToolsLayout.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "res/ToolsResources.h"
#include "res/resource.h"
#include "settings/CAppSettings.h"

namespace {

// Runs a dialog made of pictures, where a tap either opens one of three pages or picks an item on
// the open one. m_nPage links taps and paint: 0 is the summary, and 1 to 3 are the size, ink and
// note pages. A tap that changes something sets members and asks for a repaint; it draws nothing
// itself. The choices stay in members from LoadChoices until OnOK stores them.
template <std::size_t N>
void Load(std::array<CBitmap, N>& bitmaps, const std::array<unsigned, N>& ids) {
    // A picture that cannot be made stays empty, and the paint leaves it out (KeyPicture).
    for (std::size_t i = 0; i < N; ++i) static_cast<void>(LoadBitmapResource(bitmaps[i], ids[i]));
}

template <std::size_t N>
void Free(std::array<CBitmap, N>& bitmaps) {
    for (CBitmap& bitmap : bitmaps) bitmap.DeleteObject();
}

}  // namespace

CToolsDlg::CToolsDlg(CWnd* pParentWnd) : CDialog(IDD_TOOLS, pParentWnd) {}

const EventTable& CToolsDlg::GetThisEventTable() {
    using E = EventEntries<CToolsDlg>;
    static const EventTable table(&CDialog::GetThisEventTable,
                                  {
                                      E::Message<WM_PAINT>(&CToolsDlg::OnPaint),
                                      E::Message<WM_LBUTTONDOWN>(&CToolsDlg::OnLButtonDown),
                                  });
    return table;
}

BOOL CToolsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CreateBackBuffer();
    LoadPictures();
    m_nPage = 0;
    LoadChoices();
    return TRUE;
}

void CToolsDlg::CreateBackBuffer() {
    CClientDC window(this);
    m_pBack = std::make_unique<COffscreen>();
    m_pBackDC = m_pBack->Create(tools_layout::kBufferWidth, tools_layout::kBufferHeight, &window);
    // The dialog stays open after this message: OnPaint then fills the window with plain grey.
    if (m_pBackDC == nullptr) MessageBox(u"Init Offscreen Failure!", {}, MB_OK);
}

void CToolsDlg::LoadPictures() {
    Load(m_hbmFrames, kToolsFrameIds);
    Load(m_hbmSizes, kToolsSizeIds);
    Load(m_hbmInks, kToolsInkIds);
    Load(m_hbmNotes, kToolsNoteIds);
}

void CToolsDlg::FreePictures() {
    Free(m_hbmFrames);
    Free(m_hbmSizes);
    Free(m_hbmInks);
    Free(m_hbmNotes);
}

// The store keeps ink and note within their tables; a size outside 1 to 4 shows (and is saved
// by OK) as the nearest size the dialog has a row for.
void CToolsDlg::LoadChoices() {
    CAppSettings settings;
    m_nSize = std::clamp(settings.ReadSize(), 1, CInkPens::kSizeCount);
    // The paint uses ink and note minus 1 as array indexes without a check, so they must lie in 1
    // to 9 and 1 to 4.
    m_nInk = settings.ReadInk();
    m_nNote = settings.ReadNote();
}

void CToolsDlg::SaveChoices() {
    CAppSettings settings;
    settings.WriteSize(m_nSize);
    settings.WriteInk(m_nInk);
    settings.WriteNote(m_nNote);
}

void CToolsDlg::OnOK() {
    // Stored before the base class handles OK, so that a caller reading the store after the dialog
    // closes finds the new choices.
    SaveChoices();
    CDialog::OnOK();
}

BOOL CToolsDlg::DestroyWindow() {
    FreePictures();
    // Null when no buffer was made or an earlier call already freed it.
    if (m_pBack) {
        m_pBack->Destroy();
        m_pBack.reset();
    }
    m_pBackDC = nullptr;
    return CDialog::DestroyWindow();
}

void CToolsDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    // Tabs come first, and a tap on the tab of the open page counts as handled too, so it never
    // reaches the items.
    if (!TapTab(point)) TapItem(point);
    CDialog::OnLButtonDown(nFlags, point);
}

bool CToolsDlg::TapTab(CPoint point) {
    using namespace tools_layout;
    // The areas share rows 67 to 69: a tap at (40, 68) opens the size page, but (23, 68) lies left
    // of this box and opens the ink page.
    if (kSizeTab.Holds(point)) {
        OpenPage(1);
        return true;
    }
    if (point.x < kTabLeft || point.x > kTabRight) return false;
    if (point.y >= kInkTabTop && point.y <= kInkTabBottom) {
        OpenPage(2);
        return true;
    }
    if (point.y >= kNoteTabTop && point.y <= kNoteTabBottom) {
        OpenPage(3);
        return true;
    }
    return false;
}

void CToolsDlg::OpenPage(int page) {
    if (m_nPage == page) return;
    m_nPage = page;
    // FALSE skips erasing, since the paint covers the window with the whole back buffer.
    Invalidate(FALSE);
}

void CToolsDlg::TapItem(CPoint point) {
    using namespace tools_layout;
    switch (m_nPage) {
        case 1:
            // Counts from 1 because k is the stored value. A tap at (100, 70) misses row 1 (y 30
            // to 59) and hits row 2 (65 to 94), so the size becomes 2; one at y 62 falls between
            // rows and leaves the page open.
            for (int k = 1; k <= int(m_hbmSizes.size()); ++k)
                if (SizeRowHit(k).Holds(point)) return Choose(&m_nSize, k);
            break;
        case 2:
            for (int i = 1; i <= int(m_hbmInks.size()); ++i)
                if (JarHit(i).Holds(point)) return Choose(&m_nInk, i);
            break;
        case 3:
            for (int n = 1; n <= int(m_hbmNotes.size()); ++n)
                if (SwatchHit(n).Holds(point)) return Choose(&m_nNote, n);
            break;
        default:
            break;
    }
}

void CToolsDlg::Choose(int* choice, int value) {
    *choice = value;
    m_nPage = 0;
    Invalidate(FALSE);
}
