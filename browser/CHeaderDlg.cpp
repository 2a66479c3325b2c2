// The header band. The title font is bold 11-pixel "Tahoma", which the font layer draws with the
// host's nearest bold sans-serif face.
#include "browser/CHeaderDlg.h"

#include "platform/gdi/CSelectGuard.h"
#include "platform/ui/CPaintDC.h"

namespace {

// Paints a title band and a rule across the top of a dialog, then gives the derived class its turn
// to draw. WM_PAINT reaches OnPaint through the event table; the band is skipped when the title is
// empty, PaintExtra runs either way. Derived dialogs read the band's height from m_header.
constexpr int kHeaderHeight = 22;
constexpr int kTitleLeft = 8;
constexpr COLORREF kTitleColor = RGB(0, 0, 156);

LOGFONT HeaderFont() {
    LOGFONT lf;
    // Negative asks for a character height of 11; a positive value would mean the cell height,
    // which includes internal leading.
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = FF_SWISS;
    lf.lfFaceName = u"Tahoma";
    return lf;
}

}  // namespace

CHeaderDlg::HeaderBand::HeaderBand() : m_nHeaderHeight(kHeaderHeight), m_fontHeader(HeaderFont()) {}

CHeaderDlg::CHeaderDlg(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CHeaderDlg::~CHeaderDlg() = default;

const EventTable& CHeaderDlg::GetThisEventTable() {
    using E = EventEntries<CHeaderDlg>;
    static const EventTable table(&CDialog::GetThisEventTable,
                                  {
                                      E::Message<WM_PAINT>(&CHeaderDlg::OnPaint),
                                  });
    return table;
}

void CHeaderDlg::DoDataExchange(CDataExchange*) {}

void CHeaderDlg::PaintExtra(CDC*) {}

void CHeaderDlg::OnPaint() {
    CPaintDC dc(this);
    if (!m_strTitle.empty()) DrawHeader(dc);
    PaintExtra(&dc);
}

void CHeaderDlg::DrawHeader(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    const int height = m_header.m_nHeaderHeight;

    {
        const CSelectGuard<CFont> font(dc, &m_header.m_fontHeader);
        dc.SetTextColor(kTitleColor);
        dc.DrawText(m_strTitle, CRect{kTitleLeft, 0, client.right, height},
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // Declared before its guard and so destroyed after it: the pen outlives its selection.
    CPen rule(PS_SOLID, 1, RGB(0, 0, 0));
    const CSelectGuard<CPen> pen(dc, &rule);
    // Row 22 lies just below the text's rows 0 to 21, so controls start at height + 1.
    dc.MoveTo(0, height);
    dc.LineTo(client.right, height);
}
