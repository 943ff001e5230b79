/*
 * Asks for a line width; the edit box and the up-down control each get the limits 0 and 100, so
 * both places must change together.
 */
#include "engine/ui/FOLineWidthDlg.h"

#include "engine/res/EngineRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOLineWidthDlg, CDialog)

CFOLineWidthDlg::CFOLineWidthDlg(CWnd* pParent) : CDialog(IDD_FO_LINE_WIDTH, pParent), m_nWidth(0)
{
}

void CFOLineWidthDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FO_LINE_WIDTH_SPIN, m_spin);
    DDX_Text(pDX, IDC_FO_LINE_WIDTH_EDIT, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 0, 100);
}

BOOL CFOLineWidthDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_spin; the spin calls below depend on it.
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_LINE_WIDTH);
    m_spin.SetBase(10);
    m_spin.SetRange32(0, 100);
    m_spin.SetPos(m_nWidth);
    return TRUE;
}
