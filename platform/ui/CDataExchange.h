// The data exchange of a dialog: binding control handles to the template's controls.
#pragma once

#include <string>

#include "platform/ui/UiTypes.h"

class CDialog;
class CWnd;

class CDataExchange {
  public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: from the controls into the members
    CDialog* m_pDlgWnd;
};

// Makes rControl stand for the dialog's control nIDC. A handle of another kind than the control,
// or an id the template lacks, is a fault of the program: std::logic_error.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The text of the dialog's control nIDC: into value when saving, else from it. An id the template
// lacks is a fault of the program: std::logic_error.
void DDX_Text(CDataExchange* pDX, int nIDC, std::u16string& value);
