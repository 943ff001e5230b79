/*
 * Shows the grid settings in a dialog and copies them between members and controls. DoDataExchange
 * serves both directions, and the two spacing edits carry the same 1 to 40 limits as its checks.
 */
#include "engine/ui/FOGridPropDlg.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/PropDialogsRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOGridPropDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOGridPropDlg, CDialog)
    ON_MESSAGE(WM_NCACTIVATE, &CFOGridPropDlg::OnNcActivate)
END_MESSAGE_MAP()

CFOGridPropDlg::CFOGridPropDlg(CWnd* pParent)
    : CDialog(IDD_FO_GRID, pParent), m_nHorzSpacing(0), m_nVertSpacing(0), m_bGridVisible(FALSE), m_bSnapToGrid(TRUE),
      m_bGlueToHandles(TRUE), m_crGrid(0)
{
}

void CFOGridPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FO_GRID_COLOR, m_btnColor);
    DDX_Text(pDX, IDC_FO_GRID_X, m_nHorzSpacing);
    DDV_MinMaxInt(pDX, m_nHorzSpacing, 1, 40);
    DDX_Text(pDX, IDC_FO_GRID_Y, m_nVertSpacing);
    DDV_MinMaxInt(pDX, m_nVertSpacing, 1, 40);
    DDX_Check(pDX, IDC_FO_GRID_VISIBLE, m_bGridVisible);
    DDX_Check(pDX, IDC_FO_GRID_SNAP, m_bSnapToGrid);
    DDX_Check(pDX, IDC_FO_GRID_GLUE, m_bGlueToHandles);
    // The picker exchange works on an int, so the colour passes through a local: loading shows
    // m_crGrid, and saving brings the chosen colour back into it.
    int nColor = static_cast<int>(m_crGrid);
    DDX_FOPickerValue(pDX, IDC_FO_GRID_COLOR, nColor);
    m_crGrid = static_cast<COLORREF>(nColor);
}

BOOL CFOGridPropDlg::OnInitDialog()
{
    LangLocalizeDialog(m_hWnd, IDD_FO_GRID);
    // The edits are attached before the base call, which runs DoDataExchange to show the first
    // values.
    for (CFOSliderEdit* pEdit : {&m_editX, &m_editY}) {
        if (pEdit->Attach(pEdit == &m_editX ? IDC_FO_GRID_X : IDC_FO_GRID_Y, this)) {
            pEdit->m_nMin = 1;
            pEdit->m_nMax = 40;
        }
    }
    CDialog::OnInitDialog();
    return TRUE;
}

LRESULT CFOGridPropDlg::OnNcActivate(WPARAM, LPARAM)
{
    // While a popup is being created, skipping the default handling keeps the caption from being
    // repainted as inactive.
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}
