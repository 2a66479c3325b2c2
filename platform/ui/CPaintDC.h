// The drawing context of a WM_PAINT handler: draws on the window's screen and presents what it
// drew when it goes out of scope.
#pragma once

#include "platform/gdi/CDC.h"

class CWnd;

class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

  private:
    CWnd* m_pWnd;
};
