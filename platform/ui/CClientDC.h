// A drawing context on a window's screen for the length of a scope: it draws straight onto the
// screen and presents it when it goes, however the scope is left. A window without a screen gets
// an empty surface.
#pragma once

#include "platform/gdi/CDC.h"

class CWnd;

class CClientDC : public CDC {
  public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

  private:
    CWnd* m_pWnd;
};
