/*
 * Fills two edit boxes from the dialog's two strings when it opens and copies them back on OK.
 */
#include "whiteboard/deskbar/DlgAddURL.h"

#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"
#include "whiteboard/res/NavPanesRes.h"

CDlgAddURL::CDlgAddURL(CWnd* pParent) : CDialog(IDD_ADD_URL, pParent), m_strURL(L"http://")
{
}

BOOL CDlgAddURL::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_ADD_URL);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgAddURL::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_URL_EDIT, m_strURL);
    DDX_Text(pDX, IDC_URL_TITLE_EDIT, m_strTitle);
}

void CDlgAddURL::OnOK()
{
    // Read before EndDialog, while the edit boxes are still there to be read.
    UpdateData(TRUE);
    EndDialog(IDOK);
}
