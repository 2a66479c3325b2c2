// The Setting dialog (181): the paper's opacity, the page number's corner, the save folder, and
// a hardware button to start the program with. It writes its values to the settings store on OK
// and hands nothing back itself; Cancel writes nothing and assigns no button.
#pragma once

#include <string>

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CSliderCtrl.h"

class CSettingsDlg : public CDialog {
  public:
    explicit CSettingsDlg(CWnd* pParent = nullptr);

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    CSliderCtrl m_sliderOpacity;
    CComboBox m_comboPageNoPos;
    CComboBox m_comboButton;
    // ": %d" of the slider's position, shown in the box beside "Opacity".
    std::u16string m_strOpacity;
    std::u16string m_strSavePath;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Asks about the chosen button, then stores opacity, corner and save path and makes the
    // folder.
    void OnOK() override;
    // Each paint of the slider, moved or not, shows its position and the save path anew.
    void OnCustomDrawOpacity(NMHDR* pNMHDR, LRESULT* pResult);
    // "...": the folder chosen in the browser, with the note folder's name appended directly.
    void OnBrowse();
};
