// The drawing context of a WM_PAINT handler: a client context by another name, kept for the
// handlers that read as paints.
#pragma once

#include "platform/ui/CClientDC.h"

class CPaintDC : public CClientDC {
  public:
    explicit CPaintDC(CWnd* pWnd) : CClientDC(pWnd) {}
};
