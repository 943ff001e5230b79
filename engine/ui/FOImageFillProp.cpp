/*
 * Lets the user turn a transparent colour on or off and choose it from a drop button or from the
 * screen. Both routes write m_crTransparent at once, and m_crShown remembers the colour last
 * exchanged with the button, so closing the dialog can tell a new button choice from an old one.
 * The mouse handlers drive the dropper, whose drag ends on button release, loss of capture or
 * cancel.
 */
#include "engine/ui/FOImageFillProp.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"

BEGIN_MESSAGE_MAP(CFOImageFillProp, CDialog)
    ON_BN_CLICKED(IDC_FO_IMAGE_TRANSPARENT, OnTransparent)
    ON_MESSAGE(FO_MSG_COLOR_BASE, &CFOImageFillProp::OnColorNotify)
    ON_MESSAGE(FO_MSG_COLOR_BASE + 3, &CFOImageFillProp::OnColorNotify)
    ON_MESSAGE(WM_NCACTIVATE, &CFOImageFillProp::OnNcActivate)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CFOImageFillProp::CFOImageFillProp(CWnd* pParent)
    : CDialog(IDD_FO_IMAGE_FILL, pParent), m_bTransparent(FALSE), m_crTransparent(RGB(255, 255, 255)),
      m_dropper(IDC_FO_IMAGE_DROPPER), m_crShown(RGB(255, 255, 255))
{
}

CFOImageFillProp::~CFOImageFillProp() = default;

void CFOImageFillProp::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FO_IMAGE_TRANSPARENT, m_bTransparent);
    DDX_Control(pDX, IDC_FO_IMAGE_COLOR, m_btnColor);
    int nColor = static_cast<int>(pDX->m_bSaveAndValidate ? m_crShown : m_crTransparent);
    DDX_FOPickerValue(pDX, IDC_FO_IMAGE_COLOR, nColor);
    // With white shown and the member since set to red, the button still returns white; that
    // equals m_crShown, so red stays.
    if (pDX->m_bSaveAndValidate) {
        if (static_cast<COLORREF>(nColor) != m_crShown)
            m_crTransparent = static_cast<COLORREF>(nColor);
    } else {
        m_crShown = m_crTransparent;
        m_btnColor.Invalidate(FALSE);
    }
}

BOOL CFOImageFillProp::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, static_cast<UINT>(IDD_FO_IMAGE_FILL));
    m_dropper.Attach(m_hWnd);
    ShowTransparentControls();
    return TRUE;
}

void CFOImageFillProp::ShowTransparentControls()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FO_IMAGE_COLOR), m_bTransparent);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_FO_IMAGE_DROPPER), m_bTransparent ? SW_SHOW : SW_HIDE);
}

// The flag must follow the check box here, because UpdateData(FALSE) during a drag writes it back
// to the box.
void CFOImageFillProp::OnTransparent()
{
    m_bTransparent = !m_bTransparent;
    ShowTransparentControls();
}

LRESULT CFOImageFillProp::OnColorNotify(WPARAM, LPARAM)
{
    // A colour chosen from the button's palette or colour dialog.
    m_crTransparent = m_btnColor.GetColor();
    m_crShown = m_crTransparent;
    return 0;
}

LRESULT CFOImageFillProp::OnNcActivate(WPARAM, LPARAM)
{
    // Returning TRUE without default handling keeps the caption drawn as active while the popup is
    // being created.
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}

void CFOImageFillProp::OnLButtonDown(UINT, CPoint point)
{
    if (m_bTransparent)
        m_dropper.Begin(point);
}

void CFOImageFillProp::OnMouseMove(UINT, CPoint)
{
    if (!m_dropper.IsPicking())
        return;
    const COLORREF cr = CFOEyedropper::ColorUnderCursor();
    if (cr == CLR_INVALID)
        return;
    m_crTransparent = cr;
    // Passes the colour to the button and m_crShown; the direct update then paints it, as queued
    // mouse moves would otherwise delay WM_PAINT.
    UpdateData(FALSE);
    ::UpdateWindow(::GetDlgItem(m_hWnd, IDC_FO_IMAGE_COLOR));
}

void CFOImageFillProp::OnLButtonUp(UINT, CPoint)
{
    // Also reached on a release with no drag running.
    m_dropper.End();
}

void CFOImageFillProp::OnCaptureChanged(CWnd*)
{
    // Another window took the mouse: the drag is over.
    m_dropper.End();
}

void CFOImageFillProp::OnCancel()
{
    if (m_dropper.IsPicking())
    {
        m_dropper.End();
        return;
    }
    CDialog::OnCancel();
}
