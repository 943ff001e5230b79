/*
 * Exchanges the three members with the dialog's controls, filling the controls when it opens and
 * reading them back when it is confirmed.
 */
#include "engine/toolbox/FOTypeValueDlg.h"

#include "engine/res/ToolBoxRes.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOTypeValueDlg, CDialog)

CFOTypeValueDlg::CFOTypeValueDlg(CWnd* pParent) : CDialog(IDD_FO_TYPE_VALUE, pParent), m_nType(0) {}

void CFOTypeValueDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FO_TYPE_VALUE, m_nType);
    DDX_Text(pDX, IDC_FO_TYPE_NAME, m_strName);
    DDX_Text(pDX, IDC_FO_TYPE_PROMPT, m_strPrompt);
}
