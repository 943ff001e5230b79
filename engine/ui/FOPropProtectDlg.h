// The Protection dialog: which edits a shape refuses (selection, resizing,
// moving, rotating, printing, copying, deletion) and whether it keeps its
// aspect ratio. It always shows its template's texts.
#pragma once

#include "framework/Dialog.h"

class CFOPropProtectDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOPropProtectDlg)
public:
    explicit CFOPropProtectDlg(CWnd* pParent = NULL);

    BOOL m_bNoCopy;
    BOOL m_bNoDelete;
    BOOL m_bNoMove;
    BOOL m_bNoPrint;
    BOOL m_bNoResize;
    BOOL m_bNoRotate;
    BOOL m_bNoSelect;
    BOOL m_bAspect;
    BOOL m_bInitNoCopy;
    BOOL m_bInitNoDelete;
    BOOL m_bInitNoMove;
    BOOL m_bInitNoPrint;
    BOOL m_bInitNoResize;
    BOOL m_bInitNoRotate;
    BOOL m_bInitNoSelect;
    BOOL m_bInitAspect;
    BOOL m_bChanged;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnAll();
    afx_msg void OnNone();
    void SetAll(BOOL b);

    DECLARE_MESSAGE_MAP()
};
