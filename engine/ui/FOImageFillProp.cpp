#include "engine/ui/FOImageFillProp.h"

#include "engine/res/EngineRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"

#include <commdlg.h>

BEGIN_MESSAGE_MAP(CFOImageFillProp, CDialog)
    ON_BN_CLICKED(IDC_FO_IMAGE_TRANSPARENT, OnTransparent)
    ON_BN_CLICKED(IDC_FO_IMAGE_COLOR, OnChooseColor)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CFOImageFillProp::CFOImageFillProp(CWnd* pParent)
    : CDialog(IDD_FO_IMAGE_FILL, pParent), m_bTransparent(FALSE), m_crTransparent(RGB(255, 255, 255)),
      m_dropper(IDC_FO_IMAGE_DROPPER)
{
}

CFOImageFillProp::~CFOImageFillProp() = default;

void CFOImageFillProp::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FO_IMAGE_TRANSPARENT, m_bTransparent);
    // The colour lives in the member; the button only shows it.
    if (!pDX->m_bSaveAndValidate)
        ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_FO_IMAGE_COLOR), nullptr, FALSE);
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

void CFOImageFillProp::OnTransparent()
{
    m_bTransparent = !m_bTransparent;
    ShowTransparentControls();
}

void CFOImageFillProp::OnChooseColor()
{
    static COLORREF s_custom[16] = {};
    CHOOSECOLORW cc = {};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = m_hWnd;
    cc.rgbResult = m_crTransparent;
    cc.lpCustColors = s_custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (::ChooseColorW(&cc))
    {
        m_crTransparent = cc.rgbResult;
        UpdateData(FALSE);
    }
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
    UpdateData(FALSE);
    ::UpdateWindow(::GetDlgItem(m_hWnd, IDC_FO_IMAGE_COLOR));
}

void CFOImageFillProp::OnLButtonUp(UINT, CPoint)
{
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

void CFOImageFillProp::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDraw)
{
    if (nIDCtl != IDC_FO_IMAGE_COLOR || !pDraw)
        return;
    HDC hdc = pDraw->hDC;
    RECT rc = pDraw->rcItem;
    const BOOL bDisabled = (pDraw->itemState & ODS_DISABLED) != 0;
    ::DrawFrameControl(hdc, &rc, DFC_BUTTON,
                       DFCS_BUTTONPUSH | ((pDraw->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    // A swatch of the colour on the left, the button's text beside it.
    RECT swatch = {rc.left + 5, rc.top + 4, rc.left + 5 + (rc.bottom - rc.top - 8) * 2, rc.bottom - 4};
    HBRUSH hBrush = ::CreateSolidBrush(bDisabled ? ::GetSysColor(COLOR_BTNFACE) : m_crTransparent);
    ::FillRect(hdc, &swatch, hBrush);
    ::DeleteObject(hBrush);
    ::FrameRect(hdc, &swatch, static_cast<HBRUSH>(::GetStockObject(bDisabled ? GRAY_BRUSH : BLACK_BRUSH)));
    wchar_t text[64] = {};
    ::GetWindowTextW(pDraw->hwndItem, text, 64);
    RECT rcText = {swatch.right + 6, rc.top, rc.right - 4, rc.bottom};
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(bDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    ::DrawTextW(hdc, text, -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (pDraw->itemState & ODS_FOCUS)
    {
        RECT rcFocus = rc;
        ::InflateRect(&rcFocus, -3, -3);
        ::DrawFocusRect(hdc, &rcFocus);
    }
}
