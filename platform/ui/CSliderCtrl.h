// A handle for a slider (trackbar). Each time it paints it sends WM_NOTIFY (NM_CUSTOMDRAW) to its
// dialog first; an answer of 0 lets it draw itself as usual.
#pragma once

#include "platform/ui/CWnd.h"

class CSliderCtrl : public CWnd {
  public:
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    // A tick every nFreq positions from the lowest.
    void SetTicFreq(int nFreq);
    void SetPos(int nPos);
    // The position; 0 without a control.
    int GetPos() const;

  protected:
    bool CanStandFor(const ui_detail::Window& window) const override;
};
