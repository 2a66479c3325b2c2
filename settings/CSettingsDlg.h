// The Setting dialog (181): the paper's opacity, the page number's corner, the save folder, and
// a hardware button to start the program with. It writes its values to the settings store on OK;
// Cancel writes nothing and assigns no button. An owner that moves the pages itself has the
// chosen folder handed back instead of stored, since the folder a start opens may change only
// once the pages are safe to find there.
#pragma once

#include <string>

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CSliderCtrl.h"

class CSettingsDlg : public CDialog {
  public:
    enum class SaveFolder { stored, handedBack };
    explicit CSettingsDlg(CWnd* pParent = nullptr, SaveFolder saveFolder = SaveFolder::stored);

    // After OK: the folder chosen, as the settings store reads it (the default folder for a text
    // that is no device path), and whether every value OK wrote reached the settings file.
    const std::u16string& GetChosenFolder() const { return m_strChosenFolder; }
    bool WasStored() const { return m_bStored; }

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    CSliderCtrl m_sliderOpacity;
    CComboBox m_comboPageNoPos;
    CComboBox m_comboButton;
    // ": %d" of the slider's position, shown in the box beside "Opacity".
    std::u16string m_strOpacity;
    std::u16string m_strSavePath;

  private:
    SaveFolder m_saveFolder;
    std::u16string m_strChosenFolder;
    bool m_bStored = false;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Asks about the chosen button, then stores opacity and corner, and the save path (making
    // the folder) unless it is handed back.
    void OnOK() override;
    // Each paint of the slider, moved or not, shows its position and the save path anew.
    void OnCustomDrawOpacity(NMHDR* pNMHDR, LRESULT* pResult);
    // "...": the folder chosen in the browser, with the note folder's name appended directly.
    void OnBrowse();
};
