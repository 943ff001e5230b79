/*
 * Runs a colour choice in which the honeycomb, the eyedropper and the system colour dialog all end
 * in ShowColor, which stores m_crColor and refreshes the sample and both texts. Colours that do
 * not come from the honeycomb are also passed to its MoveSelection, so the two stay in step. Below
 * 8 bits per pixel the system dialog's answer ends this dialog directly, at the start or after a
 * system colour change. The dialog owns m_hPalette and frees it in OnDestroy or the destructor.
 */
#include "engine/ui/FOColorDialog.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/String.h"

#include <commdlg.h>

IMPLEMENT_DYNAMIC(CFOColorButton, CButton)
IMPLEMENT_DYNAMIC(CFOColorDialog, CDialog)

BEGIN_MESSAGE_MAP(CFOColorButton, CButton)
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFOColorButton::OnSysColorChange)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFOColorDialog, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_FO_COLOR_CUSTOM, &CFOColorDialog::OnCustom)
    ON_MESSAGE(FO_MSG_COLOR_BASE, &CFOColorDialog::OnHoneycombColor)
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFOColorDialog::OnSysColorChange)
    ON_MESSAGE(WM_QUERYNEWPALETTE, &CFOColorDialog::OnQueryNewPalette)
    ON_MESSAGE(WM_PALETTECHANGED, &CFOColorDialog::OnPaletteChanged)
END_MESSAGE_MAP()

// --- the sample ---

CFOColorButton::CFOColorButton() : m_crCurrent(RGB(0, 0, 0)), m_crNew(RGB(255, 255, 255))
{
}

BOOL CFOColorButton::Attach(UINT nID, CWnd* pParent, COLORREF crNew, COLORREF crCurrent)
{
    // The colours are stored only once the subclassing has worked, so a failed call leaves both as
    // they were.
    if (pParent == nullptr || !SubclassDlgItem(nID, pParent))
        return FALSE;
    m_crNew = crNew;
    m_crCurrent = crCurrent;
    return TRUE;
}

void CFOColorButton::SetNewColor(COLORREF cr)
{
    m_crNew = cr;
    // Before Attach there is no window to repaint; the stored colour is then simply used by the
    // first DrawItem.
    if (m_hWnd)
        Invalidate(TRUE);
}

void CFOColorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = qvwnd::DCFromHandle(lpDrawItemStruct->hDC);
    const CRect r = lpDrawItemStruct->rcItem;
    DrawSwatches(pDC, r.left, r.top, r.right, r.bottom, m_crNew);
    DrawFrame(pDC, r.left, r.top, r.right, r.bottom);
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
    {
        CRect rcFocus = r;
        // The same inset of 4 as in DrawSwatches, so the focus frame runs along the outer edge of
        // the two swatches.
        rcFocus.DeflateRect(4, 4);
        pDC->DrawFocusRect(&rcFocus);
    }
}

void CFOColorButton::DrawSwatches(CDC* pDC, int left, int top, int right, int bottom, COLORREF crNew)
{
    // The halves meet at mid without a gap: for top 0 and bottom 40 the new colour fills rows 4 to
    // 19 and the opening colour rows 20 to 35.
    const int mid = (top + bottom) / 2;
    pDC->FillSolidRect(CRect(left + 4, top + 4, right - 4, mid), crNew);
    pDC->FillSolidRect(CRect(left + 4, mid, right - 4, bottom - 4), m_crCurrent);
}

void CFOColorButton::DrawFrame(CDC* pDC, int left, int top, int right, int bottom)
{
    DiagramGlobals& g = FOGetGlobals();
    CRect r(left, top, right, bottom);
    pDC->Draw3dRect(&r, RGB(255, 255, 255), RGB(0, 0, 0));
    // The second bevel lies one pixel inside the first, so the frame takes 2 of the 4 pixels that
    // DrawSwatches leaves free.
    r.DeflateRect(1, 1);
    pDC->Draw3dRect(&r, g.clrBtnFace, g.clrBtnShadow);
}

LRESULT CFOColorButton::OnSysColorChange(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    Invalidate(TRUE);
    UpdateWindow();
    return lResult;
}

// --- the dialog ---

CFOColorDialog::CFOColorDialog(CWnd* pParent)
    : CDialog(IDD_FO_COLOR, pParent), m_crColor(RGB(255, 255, 255)), m_dropper(IDC_FO_COLOR_DROPPER),
      m_hPalette(nullptr)
{
}

CFOColorDialog::~CFOColorDialog()
{
    // OnDestroy clears the handle after deleting it, so this frees only a palette that is still
    // held.
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
}

void CFOColorDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CFOColorDialog::RunSystemColorDialog(COLORREF& cr)
{
    // Static, so the custom colours mixed in one call are offered again by the next one, from
    // whichever dialog object it comes.
    static COLORREF s_custom[16] = {};
    CHOOSECOLORW cc = {};
    cc.lStructSize = sizeof(cc);
    // Owned by this dialog, so it stays modal over it.
    cc.hwndOwner = m_hWnd && ::IsWindowVisible(m_hWnd) ? m_hWnd : nullptr;
    cc.rgbResult = cr;
    cc.lpCustColors = s_custom;
    cc.Flags = CC_RGBINIT | CC_ANYCOLOR | CC_FULLOPEN;
    const BOOL bOk = ::ChooseColorW(&cc);
    // cr is written only on OK; after a cancel the caller still has the colour it passed in.
    if (bOk)
        cr = cc.rgbResult;
    return bOk;
}

BOOL CFOColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, static_cast<UINT>(IDD_FO_COLOR));
    if (FOGetGlobals().nBitsPerPixel < 8)
    {
        // Too few colours for the honeycomb: the system's dialog decides.
        COLORREF cr = m_crColor;
        const BOOL bOk = RunSystemColorDialog(cr);
        m_crColor = cr;
        // Ending the dialog during initialisation closes it before it is shown, and DoModal
        // returns the system dialog's result.
        EndDialog(bOk ? IDOK : IDCANCEL);
        return TRUE;
    }
    // Client coordinates, used as they stand when the template has no placeholder control.
    CRect rc(7, 7, 201, 182);
    if (HWND hPlace = ::GetDlgItem(m_hWnd, IDC_FO_COLOR_PLACE))
    {
        ::GetWindowRect(hPlace, &rc);
        // GetWindowRect answers in screen coordinates, while a child window is placed in client
        // coordinates.
        ScreenToClient(&rc);
    }
    if (m_honeycomb.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc.left, rc.top, rc.right, rc.bottom, this,
                           IDC_FO_COLOR_HONEYCOMB, RGB(255, 255, 255), FALSE))
    {
        CFODropPaletteControl* pControl = m_honeycomb.GetControl();
        pControl->m_nFrameKind = FO_FRAME_ETCHED;
        pControl->SetCustomShown(FALSE);
        pControl->FOPickerRelayout();
        pControl->MoveSelection(static_cast<int>(m_crColor));
    }
    // Both halves start with the opening colour; later calls of SetNewColor change only the upper
    // one, which leaves the lower one for comparison.
    m_sample.Attach(IDC_FO_COLOR_SAMPLE, this, m_crColor, m_crColor);
    m_dropper.Attach(m_hWnd);
    ShowColor(m_crColor);
    return TRUE;
}

// Writes the texts red first, unlike the COLORREF's own byte order: RGB(255, 128, 0) gives
// "255,128,0" and "FF8000". The honeycomb's selection is not touched here, so callers with a
// colour from elsewhere move it themselves.
void CFOColorDialog::ShowColor(COLORREF cr)
{
    m_crColor = cr;
    if (m_sample.GetSafeHwnd())
        m_sample.SetNewColor(cr);
    CString s;
    s.Format(L"%u,%u,%u", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    ::SetDlgItemTextW(m_hWnd, IDC_FO_COLOR_RGB, s);
    s.Format(L"%02X%02X%02X", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    ::SetDlgItemTextW(m_hWnd, IDC_FO_COLOR_HEX, s);
}

LRESULT CFOColorDialog::OnHoneycombColor(WPARAM wParam, LPARAM lParam)
{
    ShowColor(static_cast<COLORREF>(wParam));
    // The colour is already in m_crColor at this point, so the caller of DoModal reads the
    // double-clicked one.
    if (lParam == FO_PICKER_DOUBLE_CLICK)
        EndDialog(IDOK);
    return 0;
}

void CFOColorDialog::OnCustom()
{
    // The system dialog works on a copy, so a cancel changes neither m_crColor nor the display.
    COLORREF cr = m_crColor;
    if (!RunSystemColorDialog(cr))
        return;
    if (m_honeycomb.GetControl())
        m_honeycomb.GetControl()->MoveSelection(static_cast<int>(cr));
    ShowColor(cr);
}

void CFOColorDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The dropper decides whether this press starts a drag; OnMouseMove then asks it through
    // IsPicking.
    m_dropper.Begin(point);
    CDialog::OnLButtonDown(nFlags, point);
}

void CFOColorDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dropper.IsPicking())
    {
        const COLORREF cr = CFOEyedropper::ColorUnderCursor();
        // Without a readable pixel under the cursor the last colour stays.
        if (cr != CLR_INVALID)
        {
            if (m_honeycomb.GetControl())
                m_honeycomb.GetControl()->MoveSelection(static_cast<int>(cr));
            ShowColor(cr);
            UpdateData(FALSE);
        }
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CFOColorDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    StopPicking();
    CDialog::OnLButtonUp(nFlags, point);
}

void CFOColorDialog::OnCaptureChanged(CWnd* pWnd)
{
    (void)pWnd;
    StopPicking(); // another window took the mouse: the drag is over
}

void CFOColorDialog::StopPicking()
{
    // Reached on every left button release, with or without a drag, and again when the window is
    // destroyed, so End has to accept being called while nothing is being picked.
    m_dropper.End();
}

void CFOColorDialog::OnCancel()
{
    // The Cancel command is treated like Esc: during a drag it only stops the drag, and the colour
    // picked so far stays. The next one closes the dialog.
    if (m_dropper.IsPicking())
    {
        StopPicking();
        return;
    }
    CDialog::OnCancel();
}

BOOL CFOColorDialog::PreTranslateMessage(MSG* pMsg)
{
    // GetKeyState is negative while Shift is down. The focus test leaves Shift+Tab from the
    // honeycomb itself to the normal dialog order.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0 &&
        m_honeycomb.GetSafeHwnd() && ::GetFocus() != m_honeycomb.GetSafeHwnd())
    {
        // The honeycomb comes first going backwards.
        m_honeycomb.SetFocus();
        return TRUE;
    }
    // Taken here, before the base class can turn Esc into a cancel command.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_dropper.IsPicking())
    {
        StopPicking();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CFOColorDialog::OnDestroy()
{
    StopPicking();
    if (m_hPalette)
    {
        ::DeleteObject(m_hPalette);
        // Cleared so that the destructor does not delete the same handle again.
        m_hPalette = nullptr;
    }
    CDialog::OnDestroy();
}

void CFOColorDialog::CreateColorPalette()
{
    // The new palette is made before the old one is deleted, so a failure keeps the old one in
    // use.
    HPALETTE hPalette = FOCreatePickerPalette();
    if (hPalette == nullptr)
        return;
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
    m_hPalette = hPalette;
    RealizePalette();
}

void CFOColorDialog::RealizePalette()
{
    FORealizePickerPalette(m_hWnd, m_hPalette);
}

LRESULT CFOColorDialog::OnSysColorChange(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    // The globals are refreshed before the depth test and the repaint read them.
    FOGetGlobals().UpdateSysColors();
    if (FOGetGlobals().nBitsPerPixel >= 8)
    {
        CreateColorPalette();
        Invalidate(TRUE);
        UpdateWindow();
        return lResult;
    }
    // A hidden window fails the visibility test in RunSystemColorDialog, so the system dialog
    // opens without an owner.
    ShowWindow(SW_HIDE);
    COLORREF cr = m_crColor;
    const BOOL bOk = RunSystemColorDialog(cr);
    m_crColor = cr;
    EndDialog(bOk ? IDOK : IDCANCEL);
    return lResult;
}

LRESULT CFOColorDialog::OnQueryNewPalette(WPARAM, LPARAM)
{
    RealizePalette();
    // The answer tells Windows whether this window has a palette of its own to realize.
    return m_hPalette != nullptr;
}

LRESULT CFOColorDialog::OnPaletteChanged(WPARAM wParam, LPARAM)
{
    // wParam is the window that caused the change. Answering its own message by realizing again
    // could set off an endless round of palette changes.
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        RealizePalette();
    return 0;
}
