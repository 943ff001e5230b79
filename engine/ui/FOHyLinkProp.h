// The Event dialog ("Hylink"): what a shape does when it is clicked (nothing,
// send mail, open a web address, open a file, run a program), the text the
// action uses and the cursor shown over the shape.
#pragma once

#include "framework/Dialog.h"
#include "framework/String.h"

class CFOHyLinkProp : public CDialog
{
    DECLARE_DYNAMIC(CFOHyLinkProp)
public:
    explicit CFOHyLinkProp(CWnd* pParent = NULL);

    int m_nAction; // 0 none, 1 mail, 2 web address, 3 open file, 4 run program
    CString m_strAction;
    int m_nCursor; // 0 the shape's own, 1-4 a custom cursor
    int m_nInitAction;
    CString m_strInitAction;
    int m_nInitCursor;
    BOOL m_bChanged;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnActionRadio(UINT nId);
    afx_msg void OnActualCursor();
    afx_msg void OnCustomCursor();
    afx_msg void OnBrowse(UINT nId);
    // The edit of the kind's text, and its "..." button; 0 for none.
    static UINT EditOf(int nAction);
    static UINT BrowseOf(int nAction);
    void EnableActionControls();
    // Asks for a file to open or a program to run; FALSE on Cancel. Tests
    // replace it.
    virtual BOOL AskFile(int nAction, CString& strPath);

    DECLARE_MESSAGE_MAP()
};
