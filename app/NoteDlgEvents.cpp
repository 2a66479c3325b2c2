// The note window's event table.
#include "app/CNoteDlg.h"
#include "res/resource.h"

// Binds window messages and command ids to the member functions that handle them, in one table
// shared by every CNoteDlg. GetEventTable hands this table to the window layer, and the link to
// CDialog's table ties in the base class's entries. Declaring a handler in the class does not bind
// it: it also needs an entry here. Menu and tool bar ids for the same action name the same
// handler, so both ways in behave alike.
const EventTable& CNoteDlg::GetThisEventTable() {
    using E = EventEntries<CNoteDlg>;
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The base table is passed as a function pointer, not as a table. The entries
    // hold member pointers and no window, which is why one table can serve any instance.
    // WM_AUTOSAVED is the class's own message, numbered from WM_APP, the range the platform leaves
    // to applications.
    static const EventTable table(&CDialog::GetThisEventTable,
                                  {
                                      E::Message<WM_LBUTTONDOWN>(&CNoteDlg::OnLButtonDown),
                                      E::Message<WM_MOUSEMOVE>(&CNoteDlg::OnMouseMove),
                                      E::Message<WM_LBUTTONUP>(&CNoteDlg::OnLButtonUp),
                                      E::Message<WM_PAINT>(&CNoteDlg::OnPaint),
                                      E::Message<WM_TIMER>(&CNoteDlg::OnTimer),
                                      E::Message<WM_KEYDOWN>(&CNoteDlg::OnKeyDown),
                                      E::Message<WM_KEYUP>(&CNoteDlg::OnKeyUp),
                                      E::Message<WM_MOUSEWHEEL>(&CNoteDlg::OnMouseWheel),
                                      E::Message<WM_CLOSE>(&CNoteDlg::OnClose),
                                      E::Message<WM_QUERYENDSESSION>(&CNoteDlg::OnQueryEndSession),
                                      E::Message<WM_ENDSESSION>(&CNoteDlg::OnEndSession),
                                      E::Message<WM_AUTOSAVED>(&CNoteDlg::OnAutosaved),
                                      E::Command(ID_NEW_NOTE, &CNoteDlg::OnNewNote),
                                      E::Command(ID_TOOLBAR_NEW, &CNoteDlg::OnNewNote),
                                      E::Command(ID_FIRST_PAGE, &CNoteDlg::OnFirstPage),
                                      E::Command(ID_PREV_PAGE, &CNoteDlg::OnPrevPage),
                                      E::Command(ID_NEXT_PAGE, &CNoteDlg::OnNextPage),
                                      E::Command(ID_LAST_PAGE, &CNoteDlg::OnLastPage),
                                      E::Command(ID_CLEAR_NOTE, &CNoteDlg::OnClearNote),
                                      E::Command(ID_DELETE_NOTE, &CNoteDlg::OnDeleteNote),
                                      E::Command(ID_MOVE_NOTE, &CNoteDlg::OnMoveNote),
                                      E::Command(ID_REVERT_NOTE, &CNoteDlg::OnRevertNote),
                                      E::Command(ID_TOOLS, &CNoteDlg::OnTools),
                                      E::Command(ID_TOOLBAR_TOOLS, &CNoteDlg::OnTools),
                                      E::Command(ID_SETTINGS, &CNoteDlg::OnSettings),
                                      E::Command(ID_ABOUT, &CNoteDlg::OnAbout),
                                      E::Command(ID_EXIT, &CNoteDlg::OnExit),
                                  });
    return table;
}
