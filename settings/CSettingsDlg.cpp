// The Setting dialog: starting values from the settings store, the slider's value text, and
// what OK stores.
#include "settings/CSettingsDlg.h"

#include <string>

#include "browser/CFolderDlg.h"
#include "platform/files/Folder.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "res/resource.h"
#include "settings/CAppSettings.h"

namespace {

constexpr int kTickEvery = 20;

std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace

CSettingsDlg::CSettingsDlg(CWnd* pParent, SaveFolder saveFolder)
    : CDialog(IDD_SETTINGS, pParent), m_saveFolder(saveFolder) {}

const EventTable& CSettingsDlg::GetThisEventTable() {
    using E = EventEntries<CSettingsDlg>;
    static const EventTable table(
        &CDialog::GetThisEventTable,
        {
            E::Notify(NM_CUSTOMDRAW, IDC_OPACITY_SLIDER, &CSettingsDlg::OnCustomDrawOpacity),
            E::Command(IDC_BROWSE, &CSettingsDlg::OnBrowse),
        });
    return table;
}

void CSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BUTTON_COMBO, m_comboButton);
    DDX_Control(pDX, IDC_OPACITY_SLIDER, m_sliderOpacity);
    DDX_Control(pDX, IDC_PAGENO_COMBO, m_comboPageNoPos);
    DDX_Text(pDX, IDC_OPACITY_TEXT, m_strOpacity);
    DDX_Text(pDX, IDC_SAVE_PATH, m_strSavePath);
}

BOOL CSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_sliderOpacity.SetRange(0, 100, TRUE);
    m_sliderOpacity.SetTicFreq(kTickEvery);
    m_sliderOpacity.SetPos(CAppSettings().ReadOpacity());
    m_comboPageNoPos.SetCurSel(CAppSettings().ReadPageNoPos() - 1);
    // Shown at the slider's first paint, which transfers the strings into the boxes.
    m_strSavePath = CAppSettings().ReadSavePath();
    return TRUE;
}

void CSettingsDlg::OnCustomDrawOpacity(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    m_strOpacity = u": " + Widen(std::to_string(m_sliderOpacity.GetPos()));
    UpdateData(FALSE);
    *pResult = 0;
}

// The browser's path ends in "\\" (or is empty when nothing was chosen, which gives "Skrivo Doc"
// alone: no device path, so the store reads it as the default folder).
void CSettingsDlg::OnBrowse() {
    CFolderDlg browser;
    if (browser.DoModal() != IDOK) return;
    m_strSavePath = browser.m_strPath + CAppSettings().GetNoteFolderName();
    UpdateData(FALSE);
}

void CSettingsDlg::OnOK() {
    const int button = m_comboButton.GetCurSel();
    if (button >= 0) {
        std::u16string item;
        m_comboButton.GetLBText(button, item);
        if (MessageBox(u"Are you sure to assign the Skrivo to " + item + u"?",
                       u"Assign Skrivo to " + item, MB_YESNO) != IDNO) {
            CAppSettings().AssignHardwareButton(button + 1);
        }
    }
    CAppSettings settings;
    m_bStored = settings.WriteOpacity(m_sliderOpacity.GetPos());
    m_bStored = settings.WritePageNoPos(m_comboPageNoPos.GetCurSel() + 1) && m_bStored;
    // A path that is no device path (a browser result of "" gives "Skrivo Doc" alone) reads as
    // the default folder, and that is the one chosen.
    m_strChosenFolder = settings.SavePathOrDefault(m_strSavePath);
    if (m_saveFolder == SaveFolder::stored) {
        m_bStored = settings.WriteSavePath(m_strSavePath) && m_bStored;
        // False for a folder that is there already; one that cannot be made shows as the file
        // error of the first save into it.
        static_cast<void>(Folder::Create(m_strChosenFolder));
    }
    CDialog::OnOK();
}
