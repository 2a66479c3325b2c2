// The note window fixture: a device of the test's own, the program's resources, and every message
// box answered and recorded.
#include "tests/app/NoteWindowFixture.h"

#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"
#include "platform/ui/UiTest.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {
const std::u16string kKey = u"Software\\tarvik\\lumo";
}

void NoteWindowTest::SetUp() {
    ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
    uitest::EnsureApplication();
    RegisterResources();
    uitest::SetZoom(1);
    // Queued answers are used first in, first out and returned whatever buttons the box has. With
    // the queue empty, a box whose type has the MB_YESNO bits gets IDYES and other boxes get IDOK.
    SetMessageBoxAnswerer([this](const MessageBoxRequest& box) {
        m_boxes.push_back(box);
        int answer = (box.type & MB_YESNO) ? IDYES : IDOK;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        return answer;
    });
}

void NoteWindowTest::TearDown() {
    // The answerer captured this fixture, so it is dropped before the fixture goes away.
    SetMessageBoxAnswerer({});
    TempDeviceTest::TearDown();
}

void NoteWindowTest::FreshStart() {
    // Neither removal fails when its path does not exist, so this also works before anything was
    // stored.
    std::filesystem::remove_all(HostSaveFolder());
    std::filesystem::remove(m_registry);
    Registry::Forget();
}

INT_PTR NoteWindowTest::RunNoteWindow(const std::function<void(CNoteDlg&)>& body) {
    CNoteDlg dlg;
    // Registered before DoModal, which does not return until the window has ended.
    uitest::WhenDialogRuns(IDD_NOTE_DIALOG, [&](CDialog& running) {
        body(static_cast<CNoteDlg&>(running));
        // The lookup comes first, so HasEnded is asked only of a dialog that is still the running
        // one. Without Exit, a body that leaves the window open would keep DoModal from returning.
        if (uitest::FindRunningDialog(IDD_NOTE_DIALOG) == &running && !running.HasEnded())
            uitest::SendCommand(running, ID_EXIT);
    });
    return dlg.DoModal();
}

void NoteWindowTest::StoreInt(const std::u16string& name, int value) {
    CRegKey key(HKEY_CURRENT_USER, kKey);
    ASSERT_EQ(key.SetValue(name, REG_BINARY, &value, 4), RegResult::ok);
}

bool NoteWindowTest::ReadStoredInt(const std::u16string& name, int* value, unsigned* type) {
    CRegKey key(HKEY_CURRENT_USER, kKey);
    // size goes in as the room in value and is checked afterwards, so a value of another length
    // counts as not read. type is written only on success.
    unsigned t = 0, size = 4;
    if (key.QueryValue(name, &t, value, &size) != RegResult::ok || size != 4) return false;
    if (type) *type = t;
    return true;
}

std::filesystem::path NoteWindowTest::HostSaveFolder() const {
    return m_root / "My documents" / "Skrivo Doc";
}

std::vector<std::pair<int, int>> PixelsNotEqual(const Surface& s, Pixel p) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) != p) out.emplace_back(x, y);
    return out;
}

Surface Composed(CNoteDlg& dlg) {
    Surface out = *dlg.GetPaper()->GetBitmap()->surface();
    const Surface& ink = *dlg.GetCanvas()->GetInkDC()->GetSurface();
    // The paper's size sets the bounds, so the ink layer must be at least as large.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (ink.at(x, y) != kKeyPixel) out.row(y)[x] = ink.at(x, y);
    return out;
}
