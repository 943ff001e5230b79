/*
 * Passes the name between m_strName and the edit field, and sets OK's state from the field's text
 * length at the start and after each change.
 */
#include "engine/controls/FORenameDlg.h"

#include "engine/res/EngineRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFORenameDlg, CDialog)

BEGIN_MESSAGE_MAP(CFORenameDlg, CDialog)
    ON_EN_CHANGE(IDC_FO_RENAME_EDIT, &CFORenameDlg::OnNameChange)
END_MESSAGE_MAP()

CFORenameDlg::CFORenameDlg(CWnd* pParent) : CDialog(IDD_FO_RENAME, pParent)
{
}

void CFORenameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FO_RENAME_EDIT, m_strName);
}

BOOL CFORenameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_RENAME);
    // The base call has already filled the field, so OK's first state follows the caller's name.
    OnNameChange();
    return TRUE;
}

void CFORenameDlg::OnNameChange()
{
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(GetDlgItem(IDC_FO_RENAME_EDIT)->GetWindowTextLength() > 0);
}
