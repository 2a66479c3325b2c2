#include "tests/app/NoteWindowFixture.h"

#include <unistd.h>

#include "platform/files/DevicePath.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Folder.h"
#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"
#include "platform/ui/UiTest.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {
const std::u16string kKey = u"Software\\tarvik\\lumo";
}

void NoteWindowTest::SetUp() {
    uitest::EnsureApplication();
    RegisterResources();
    uitest::SetZoom(1);
    m_dir = std::filesystem::temp_directory_path() /
            ("skrivo-app-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir / "root");
    DevicePath::SetRoot(m_dir / "root");
    Folder::Create(u"\\My documents");
    Registry::SetFile(m_dir / "registry.reg");
    Registry::Forget();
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
    SetMessageBoxAnswerer({});
    FileFaults::Reset();
    Registry::SetFile({});
    Registry::Forget();
    std::filesystem::remove_all(m_dir);
}

void NoteWindowTest::FreshStart() {
    std::filesystem::remove_all(HostSaveFolder());
    std::filesystem::remove(m_dir / "registry.reg");
    Registry::Forget();
}

INT_PTR NoteWindowTest::RunNoteWindow(const std::function<void(CNoteDlg&)>& body) {
    CNoteDlg dlg;
    uitest::WhenDialogRuns(IDD_NOTE_DIALOG, [&](CDialog& running) {
        body(static_cast<CNoteDlg&>(running));
        if (uitest::FindRunningDialog(IDD_NOTE_DIALOG) == &running)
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
    unsigned t = 0, size = 4;
    if (key.QueryValue(name, &t, value, &size) != RegResult::ok || size != 4) return false;
    if (type) *type = t;
    return true;
}

std::filesystem::path NoteWindowTest::HostSaveFolder() const {
    return m_dir / "root" / "My documents" / "Skrivo Doc";
}

std::vector<std::pair<int, int>> PixelsNotEqual(const Surface& s, Pixel p) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) != p) out.emplace_back(x, y);
    return out;
}
