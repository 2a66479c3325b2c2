// An offscreen drawing surface: a memory drawing context with a bitmap of a given size selected
// into it, copied whole or by rectangle onto another context, plainly or leaving out the key
// colour (magenta).
#pragma once

#include <memory>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

class COffscreen {
  public:
    COffscreen();
    virtual ~COffscreen();

    // Makes the context and a cx x cy bitmap compatible with ref, selects it, fills it white and
    // returns the context (null when the bitmap could not be made).
    CDC* Create(int cx, int cy, CDC* ref);
    void Destroy();

    void BlitTo(CDC* target);
    void BlitTo(CDC* target, int x, int y, int cx, int cy);
    void KeyBlitTo(CDC* target);
    void KeyBlitTo(CDC* target, int x, int y, int cx, int cy);
    void GetBitmapInfo(BITMAP* out) const;

    CDC* GetDC() { return m_pDC.get(); }

  private:
    std::unique_ptr<CDC> m_pDC;
    std::unique_ptr<CBitmap> m_pBitmap;
    int m_cx = 0;
    int m_cy = 0;
};
