// The Tools dialog (179): pen size, ink and note colour, chosen by tapping pictures that the
// dialog paints itself into a 240 x 320 back buffer. It reads the stored choices when it opens
// and writes them back only on OK; the caller reads the store again afterwards.
#pragma once

#include <array>
#include <memory>

#include "canvas/COffscreen.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/CDialog.h"

class CToolsDlg : public CDialog {
  public:
    explicit CToolsDlg(CWnd* pParentWnd = nullptr);

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    // Frees every picture and the back buffer, then the window.
    BOOL DestroyWindow() override;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);

  private:
    void CreateBackBuffer();
    void LoadPictures();
    void FreePictures();
    void LoadChoices();
    void SaveChoices();

    // A tab tap opens its page: true when the tap fell on a tab.
    bool TapTab(CPoint point);
    void OpenPage(int page);
    // The first item of the page shown under the tap becomes the choice and the page closes.
    void TapItem(CPoint point);
    void Choose(int* choice, int value);

    void PaintSummaryPage();
    void PaintSizePage();
    void PaintInkPage();
    void PaintNotePage();
    void PaintChoices();
    // The grey and the page's frame: the start of every page.
    void PaintFrame(CBitmap& frame);
    void KeyPicture(CBitmap& picture, CPoint at);
    // A rectangle outlined in red, 2 pixels wide, filled with the context's brush.
    void PaintOutlineMark(const CRect& mark);

    int m_nSize = 1;
    int m_nInk = 9;
    int m_nNote = 3;
    int m_nPage = 0;
    CDC* m_pBackDC = nullptr;
    std::unique_ptr<COffscreen> m_pBack;
    std::array<CBitmap, 4> m_hbmFrames;
    std::array<CBitmap, 4> m_hbmSizes;
    std::array<CBitmap, 9> m_hbmInks;
    std::array<CBitmap, 4> m_hbmNotes;
};
