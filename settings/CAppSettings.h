// The settings store: every value that outlives a run, under one registry key of the current
// user. It holds no setting itself: every read and write goes straight to the registry.
#pragma once

#include <string>

#include "settings/StoredCodes.h"

class CRegKey;

class CAppSettings {
  public:
    CAppSettings();
    virtual ~CAppSettings() = default;

    int ReadSize();
    bool WriteSize(int size);
    int ReadInk();
    bool WriteInk(int ink);
    int ReadNote();
    bool WriteNote(int note);
    int ReadOpacity();
    bool WriteOpacity(int opacity);
    int ReadCurrTool();
    bool WriteCurrTool(int tool);
    int ReadRecentPage();
    bool WriteRecentPage(int page);
    int ReadPageNoPos();
    bool WritePageNoPos(int pos);
    std::u16string ReadSavePath();
    // The folder a stored "savepath" of this text reads as: the text, or the default folder when
    // it is no device path.
    std::u16string SavePathOrDefault(const std::u16string& text) const;
    bool WriteSavePath(const std::u16string& path);
    int CountRun();
    std::u16string GetNoteFolderName() const;
    std::u16string GetModulePath() const;
    // The settings file as a person finds it on the host, for messages.
    static std::u16string FileName();
    // Has the handheld's application button nButton (1 to 4) start this program.
    void AssignHardwareButton(int nButton);

    const int m_nPen = int(Tool::Pen);
    const int m_nEraser = int(Tool::Eraser);
    const int m_nHand = int(Tool::Hand);
    const int m_nTopLeft = int(Corner::TopLeft);
    const int m_nTopRight = int(Corner::TopRight);
    const int m_nBottomLeft = int(Corner::BottomLeft);
    const int m_nBottomRight = int(Corner::BottomRight);
    const std::u16string m_strSizeName = u"size";
    const std::u16string m_strInkName = u"ink";
    const std::u16string m_strNoteName = u"note";
    const std::u16string m_strOpacityName = u"opacity";
    const std::u16string m_strCurrToolName = u"currtool";
    const std::u16string m_strRecentPgName = u"recentpg";
    const std::u16string m_strPgNoPosName = u"pgnopos";
    const std::u16string m_strSavePathName = u"savepath";
    const std::u16string m_strRunName = u"run";
    const std::u16string m_strKey;

  private:
    int ReadIntValue(const std::u16string& name, int preset, bool* ok = nullptr);
    // Each write tells whether the value reached the settings file: the Setting dialog and the
    // folder change report one that did not; elsewhere it is simply not made.
    bool WriteIntValue(const std::u16string& name, int value);
    static bool WriteStringValue(CRegKey& key, const std::u16string& name,
                                 const std::u16string& text);
};
