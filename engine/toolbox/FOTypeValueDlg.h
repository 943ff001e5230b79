// The dialog in which the user gives a tool-box item its type code, its
// name and the prompt of its tip.
#pragma once

#include "framework/Dialog.h"
#include "framework/String.h"

class CFOTypeValueDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOTypeValueDlg)
public:
    explicit CFOTypeValueDlg(CWnd* pParent = NULL);

    int m_nType;
    CString m_strName;
    CString m_strPrompt;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
