// The note window: the one main window of the program. It owns the note book (and through it the
// canvas), the paper, the pens and the command bar; it turns stylus, key, timer, paint and
// command events into work on them.
#pragma once

#include <memory>
#include <string>

#include "app/CNotePrompt.h"
#include "app/COverview.h"
#include "canvas/CInkHistory.h"
#include "canvas/CInkPens.h"
#include "canvas/CPaper.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/EventTable.h"
#include "settings/StoredCodes.h"
#include "store/CNoteBook.h"

class CComboBox;

class CNoteDlg : public CDialog {
  public:
    // The autosave's timer and the message its write's wake-up brings.
    static constexpr UINT_PTR kAutosaveTimer = 2;
    static constexpr UINT kAutosaveMillis = 1000;
    static constexpr UINT WM_AUTOSAVED = WM_APP;
    // How a run ended for the exit status: 1 when the note book could not be opened here.
    enum class Outcome { ok, bookInUse };

    CNoteDlg();
    ~CNoteDlg() override;

    static const EventTable& GetThisEventTable();
    const EventTable& GetEventTable() const override { return GetThisEventTable(); }

    BOOL DestroyWindow() override;

    // For tests and the application object: what the window shows and holds.
    CNoteBook* GetBook() { return m_pBook.get(); }
    // The book's canvas: the one the window shows and draws on; null only before set-up.
    CInkCanvas* GetCanvas() { return m_pBook ? m_pBook->GetCanvas() : nullptr; }
    CPaper* GetPaper() { return m_pPaper.get(); }
    int GetTool() const { return int(m_nTool); }
    CComboBox* GetToolCombo() { return m_pToolCombo; }
    Outcome GetOutcome() const { return m_outcome; }
    // The display has gone and the process is ending under the window: the page is saved through
    // the note book alone, since nothing of the window layer may be used any more.
    void SaveForHostLost();
    // The page overview while it is shown, else null.
    COverview* GetOverview() { return m_pOverview.get(); }
    const CInkHistory& GetHistory() const { return m_history; }

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Stylus
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    // Screen, keys and timer
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnClose();
    // The desktop session: unsaved work saved now, and the end of the program as "ok" ends it.
    void OnQueryEndSession();
    void OnEndSession();
    // The autosave's write has ended (its thread's wake-up).
    void OnAutosaved();
    void ShowPageNumber(CDC* pDC);
    // Shows the current canvas and the page number on a window context.
    void ShowPage();

    // Commands
    void OnNewNote();
    void OnFirstPage();
    void OnPrevPage();
    void OnNextPage();
    void OnLastPage();
    void OnClearNote();
    void OnDeleteNote();
    void OnMoveNote();
    void OnRevertNote();
    void OnTools();
    void OnSettings();
    void OnAbout();
    void OnExit();
    void OnUndo();
    void OnRedo();

  private:
    // What the window needs to run, made before anything that reads or writes a file.
    void MakeParts();
    // The settings, the paper, the save folder and the page to open. A failure here ends the
    // window: it must never run on a book that did not open.
    // False, with nothing written, when another program holds the note book's lock.
    bool OpenNoteBook();
    // The tool in force is the selector's, kept in m_nTool; returns the tool for this stylus
    // event, which is the Eraser for a stroke of a tablet pen's eraser end (MK_ERASER).
    Tool TakeToolFromSelector(UINT nFlags);
    // Saves a modified page before the window ends; false when the user chose to stay.
    bool SaveBeforeClosing();
    // The autosave, about a second after the page last changed (the pen lifted, a clear, a
    // revert); restarted by each change, stopped while the pen is down.
    void ArmAutosave();
    void StartAutosave();
    // With nobody to ask: the page saved, a page shown blank because its file could not be read
    // going to a new page, and the settings written.
    void SaveWithoutAsking();
    // A change of the current page's ink, for undo: begun before its first pixel, ended after
    // its last. A change still open when anything else acts on the pages (a key while the
    // stylus is held) is ended first, so that it is a step of the page it was made on.
    void BeginInkChange();
    void EndInkChange();

    // The page overview (Ctrl+G), shown in the page area in place of the page; while it is shown
    // it takes the stylus, the wheel and the keys it knows.
    void ShowOverview();
    // Back to the page shown before.
    void CloseOverview();
    // The page opened as a page command opens one, with its number.
    void OpenFromOverview(int page);
    void DrawOverview();
    // False for a key the overview leaves to the window.
    bool OverviewKeyDown(UINT nChar);
    void OverviewStylus(UINT message, UINT nFlags, CPoint point);
    void OverviewWheel(int notches);

    HICON m_hIcon = nullptr;
    UINT_PTR m_nTimer = 0;
    std::u16string m_strSavePath;
    Corner m_nPgNoPos = Corner::TopLeft;
    CComboBox* m_pToolCombo = nullptr;
    Tool m_nTool = Tool::Pen;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CNotePrompt m_prompt;
    std::unique_ptr<CPaper> m_pPaper;
    CCommandBar m_cmdBar;
    std::unique_ptr<CNoteBook> m_pBook;
    std::unique_ptr<CInkPens> m_pPens;
    CPoint m_ptLast;
    bool m_bPenDown = false;
    Outcome m_outcome = Outcome::ok;
    std::unique_ptr<COverview> m_pOverview;
    // Every page's undo and redo steps, for as long as the window runs.
    CInkHistory m_history;
    int m_nChangePage = -1;  // the page of the change open, or -1
};
