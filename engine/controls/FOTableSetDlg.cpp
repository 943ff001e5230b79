/*
 * Asks for the size and the visible parts of a new table. One DoDataExchange serves both
 * directions: it fills the controls when the dialog opens and reads them back, with the limits
 * checked, on OK.
 */
#include "engine/controls/FOTableSetDlg.h"

#include "engine/res/TableDialogsRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOTableSetDlg, CDialog)

namespace {
const int kMaxColumns = 20;
const int kMaxRows = 40;
}

CFOTableSetDlg::CFOTableSetDlg(CWnd* pParent)
    : CDialog(IDD_FO_TABLE_INSERT, pParent), m_nColumns(2), m_nRows(2), m_bColumnHeader(FALSE), m_bRowHeader(FALSE),
      m_bGridLine(TRUE)
{
}

void CFOTableSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FO_TABLE_COLUMNS_SPIN, m_spinColumns);
    DDX_Control(pDX, IDC_FO_TABLE_ROWS_SPIN, m_spinRows);
    DDX_Text(pDX, IDC_FO_TABLE_COLUMNS, m_nColumns);
    // Has to follow its own DDX_Text directly, because a failed check returns the focus to the
    // control exchanged last.
    DDV_MinMaxInt(pDX, m_nColumns, 1, kMaxColumns);
    DDX_Text(pDX, IDC_FO_TABLE_ROWS, m_nRows);
    DDV_MinMaxInt(pDX, m_nRows, 1, kMaxRows);
    DDX_Check(pDX, IDC_FO_TABLE_COLUMN_HEADER, m_bColumnHeader);
    DDX_Check(pDX, IDC_FO_TABLE_ROW_HEADER, m_bRowHeader);
    DDX_Check(pDX, IDC_FO_TABLE_GRID_LINE, m_bGridLine);
}

BOOL CFOTableSetDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the spin controls; the range and position
    // calls below need that.
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_TABLE_INSERT);
    m_spinRows.SetBase(10);
    m_spinRows.SetRange32(1, kMaxRows);
    m_spinRows.SetPos(m_nRows);
    m_spinColumns.SetBase(10);
    m_spinColumns.SetRange32(1, kMaxColumns);
    m_spinColumns.SetPos(m_nColumns);
    return TRUE;
}
