// A dialog with a header band across its top: the title in bold blue and a black rule under it,
// painted on every paint, after which a derived dialog may draw more (PaintExtra).
#pragma once

#include <string>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/CDialog.h"

class CHeaderDlg : public CDialog {
  public:
    CHeaderDlg(UINT nIDTemplate, CWnd* pParentWnd);
    ~CHeaderDlg() override;

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    // Exchanges nothing.
    void DoDataExchange(CDataExchange* pDX) override;

    // Called at the end of every paint, after the header; draws nothing here.
    virtual void PaintExtra(CDC* pDC);

  protected:
    void OnPaint();

    // The header text; empty draws no header at all. Set by the derived class's constructor.
    std::u16string m_strTitle;

    struct HeaderBand {
        HeaderBand();
        int m_nHeaderHeight;  // derived dialogs place their controls below it
        CFont m_fontHeader;
    };
    HeaderBand m_header;

  private:
    void DrawHeader(CDC& dc);
};
