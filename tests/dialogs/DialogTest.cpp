// The dialog tests' host application, resources and modal runs.
#include "DialogTest.h"

#include <utility>

#include "platform/ui/UiTest.h"
#include "res/Resources.h"

void DialogTest::SetUpTestSuite() {
    uitest::EnsureApplication();
    RegisterResources();
}

INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> body) {
    uitest::WhenDialogRuns(dialog.GetTemplateId(), [body = std::move(body)](CDialog& running) {
        body(running);
        // What body posted (a button's command) runs first, so that the close request only
        // reaches a dialog that is still open.
        uitest::ProcessEvents();
        running.PostMessage(WM_CLOSE);
    });
    return dialog.DoModal();
}

// The host's font configuration library keeps a few hundred bytes to the end of the process once
// the font engine has looked a face up: its cache, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
