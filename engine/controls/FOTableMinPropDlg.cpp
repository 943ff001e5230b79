/*
 * Moves three flags to and from the check boxes; a caller sets them between construction and
 * DoModal, or the dialog opens with just the grid lines ticked.
 */
#include "engine/controls/FOTableMinPropDlg.h"

#include "engine/res/TableDialogsRes.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOTableMinPropDlg, CDialog)

CFOTableMinPropDlg::CFOTableMinPropDlg(CWnd* pParent)
    : CDialog(IDD_FO_TABLE_SETTING, pParent), m_bColumnHeader(FALSE), m_bRowHeader(FALSE), m_bGridLine(TRUE)
{
}

void CFOTableMinPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FO_TABLE_COLUMN_HEADER, m_bColumnHeader);
    DDX_Check(pDX, IDC_FO_TABLE_ROW_HEADER, m_bRowHeader);
    DDX_Check(pDX, IDC_FO_TABLE_GRID_LINE, m_bGridLine);
}
