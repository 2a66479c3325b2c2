// The application object: runs the note window as a modal dialog; the program ends with it.
#pragma once

#include "platform/ui/CWinApp.h"

class CNoteApp : public CWinApp {
  public:
    CNoteApp() = default;
    ~CNoteApp() override = default;
    BOOL InitInstance() override;
};
