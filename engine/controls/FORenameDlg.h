// The engine's one-line rename dialog ("Rename"): the caller sets the name,
// runs it modally and, after OK, reads the new name back. OK is enabled only
// while the name is not empty.
#pragma once

#include "framework/Dialog.h"
#include "framework/String.h"

class CFORenameDlg : public CDialog
{
    DECLARE_DYNAMIC(CFORenameDlg)
public:
    explicit CFORenameDlg(CWnd* pParent = NULL);

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnNameChange();

    DECLARE_MESSAGE_MAP()
};
