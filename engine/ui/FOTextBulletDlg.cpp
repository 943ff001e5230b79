/*
 * Runs the bullet dialog: it shows a type picker and a colour button, and on OK hands back both
 * choices and whether they differ from the starting ones. The colour travels through
 * DoDataExchange, while the type is read from the picker whenever it reports and once more on OK.
 */
#include "engine/ui/FOTextBulletDlg.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOTextBulletDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOTextBulletDlg, CDialog)
    ON_MESSAGE(FO_MSG_BULLET_TYPE_BASE, &CFOTextBulletDlg::OnPicked)
    ON_MESSAGE(FO_MSG_BULLET_TYPE_BASE + 1, &CFOTextBulletDlg::OnPickCancelled)
    ON_MESSAGE(WM_NCACTIVATE, &CFOTextBulletDlg::OnNcActivate)
END_MESSAGE_MAP()

CFOTextBulletDlg::CFOTextBulletDlg(CWnd* pParent)
    : CDialog(IDD_FO_BULLETS, pParent), m_crBullet(0), m_nBulletType(0), m_crInitBullet(0), m_nInitBulletType(0),
      m_bChanged(FALSE)
{
}

CFOTextBulletDlg::~CFOTextBulletDlg()
{
    if (m_picker.GetSafeHwnd() != nullptr)
        m_picker.DestroyWindow();
    if (m_btnColor.GetSafeHwnd() != nullptr)
        m_btnColor.DestroyWindow();
}

void CFOTextBulletDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FO_BULLET_COLOR, m_btnColor);
    int nColor = static_cast<int>(m_crBullet);
    DDX_FOPickerValue(pDX, IDC_FO_BULLET_COLOR, nColor);
    m_crBullet = static_cast<COLORREF>(nColor);
    // The first exchange runs inside CDialog::OnInitDialog, before the picker exists, so the type
    // is read only when saving.
    if (pDX->m_bSaveAndValidate && m_picker.GetPickerControl() != nullptr)
        m_nBulletType = m_picker.GetPickerControl()->GetCurrentValue();
}

BOOL CFOTextBulletDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_BULLETS);
    CRect rc(0, 0, 0, 0);
    if (CWnd* pArea = GetDlgItem(IDC_FO_BULLET_AREA)) {
        // The area control marks the picker's place; its screen rectangle is turned into dialog
        // coordinates for the child window.
        pArea->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    if (m_picker.CreateChild(0x50000200, rc.left, rc.top, rc.right, rc.bottom, this, IDC_FO_BULLET_AREA,
                             m_nBulletType, FALSE)) {
        m_picker.GetPickerControl()->m_nFrameKind = 14;
        m_picker.GetPickerControl()->MoveSelection(m_nBulletType);
    }
    return TRUE;
}

LRESULT CFOTextBulletDlg::OnPicked(WPARAM, LPARAM lParam)
{
    // The type comes from the picker itself, not from the message. The OK command is then posted,
    // so the picker's notification returns before the dialog ends.
    OnPickCancelled(0, 0);
    // A double click chooses and confirms.
    if (lParam == 10000)
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
}

LRESULT CFOTextBulletDlg::OnPickCancelled(WPARAM, LPARAM)
{
    if (m_picker.GetPickerControl() != nullptr)
        m_nBulletType = m_picker.GetPickerControl()->GetCurrentValue();
    return 0;
}

void CFOTextBulletDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_crBullet != m_crInitBullet || m_nBulletType != m_nInitBulletType)
        m_bChanged = TRUE;
    EndDialog(IDOK);
}

LRESULT CFOTextBulletDlg::OnNcActivate(WPARAM, LPARAM)
{
    // Answering without Default keeps the title bar from being redrawn as inactive while a popup
    // is being created.
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}
