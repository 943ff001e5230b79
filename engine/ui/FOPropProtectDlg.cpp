/*
 * Edits eight protection flags through check boxes. The caller sets each flag and its initial
 * copy; DoDataExchange carries the flags to and from the boxes, the two buttons set them together
 * through SetAll, and OnOK raises m_bChanged if a flag differs from its copy.
 */
#include "engine/ui/FOPropProtectDlg.h"

#include "engine/res/PropDialogsRes.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOPropProtectDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOPropProtectDlg, CDialog)
    ON_BN_CLICKED(IDC_FO_PROTECT_ALL, &CFOPropProtectDlg::OnAll)
    ON_BN_CLICKED(IDC_FO_PROTECT_NONE, &CFOPropProtectDlg::OnNone)
END_MESSAGE_MAP()

CFOPropProtectDlg::CFOPropProtectDlg(CWnd* pParent)
    : CDialog(IDD_FO_PROTECT, pParent), m_bNoCopy(FALSE), m_bNoDelete(FALSE), m_bNoMove(FALSE), m_bNoPrint(FALSE),
      m_bNoResize(FALSE), m_bNoRotate(FALSE), m_bNoSelect(FALSE), m_bAspect(FALSE), m_bInitNoCopy(FALSE),
      m_bInitNoDelete(FALSE), m_bInitNoMove(FALSE), m_bInitNoPrint(FALSE), m_bInitNoResize(FALSE),
      m_bInitNoRotate(FALSE), m_bInitNoSelect(FALSE), m_bInitAspect(FALSE), m_bChanged(FALSE)
{
}

void CFOPropProtectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FO_PROTECT_COPY, m_bNoCopy);
    DDX_Check(pDX, IDC_FO_PROTECT_DELETE, m_bNoDelete);
    DDX_Check(pDX, IDC_FO_PROTECT_MOVE, m_bNoMove);
    DDX_Check(pDX, IDC_FO_PROTECT_PRINT, m_bNoPrint);
    DDX_Check(pDX, IDC_FO_PROTECT_RESIZE, m_bNoResize);
    DDX_Check(pDX, IDC_FO_PROTECT_ROTATE, m_bNoRotate);
    DDX_Check(pDX, IDC_FO_PROTECT_SELECT, m_bNoSelect);
    DDX_Check(pDX, IDC_FO_PROTECT_ASPECT, m_bAspect);
}

void CFOPropProtectDlg::SetAll(BOOL b)
{
    // Overwrites the members at once, so the boxes need not be read first. The new values stay in
    // the members even if the dialog is then cancelled, but m_bChanged is not touched here.
    m_bNoCopy = m_bNoDelete = m_bNoMove = m_bNoPrint = m_bNoResize = m_bNoRotate = m_bNoSelect = m_bAspect = b;
    UpdateData(FALSE);
}

void CFOPropProtectDlg::OnAll()
{
    SetAll(TRUE);
}

void CFOPropProtectDlg::OnNone()
{
    SetAll(FALSE);
}

void CFOPropProtectDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Plain BOOL values are compared, so the initial copies should be 0 or 1, as a two-state check
    // box returns.
    if (m_bNoCopy != m_bInitNoCopy || m_bNoDelete != m_bInitNoDelete || m_bNoMove != m_bInitNoMove ||
        m_bNoPrint != m_bInitNoPrint || m_bNoResize != m_bInitNoResize || m_bNoRotate != m_bInitNoRotate ||
        m_bNoSelect != m_bInitNoSelect || m_bAspect != m_bInitAspect)
        m_bChanged = TRUE;
    EndDialog(IDOK);
}
