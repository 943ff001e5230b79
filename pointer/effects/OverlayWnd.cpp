/*
 * Creates the shared overlay window, applies its opacity and paints its plain background; the
 * derived class supplies the look through ApplyLook.
 */
#include "pointer/effects/OverlayWnd.h"

#include "framework/DC.h"
#include "pointer/effects/EffectSupport.h"

BEGIN_MESSAGE_MAP(COverlayWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL COverlayWnd::Create()
{
    if (GetSafeHwnd())
        return TRUE;
    if (!CreateEx(0, effects::OverlayClass(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    effects::KeepTopMost(m_hWnd);
    // The layered style must be set before ApplyLook, because SetLayeredWindowAttributes fails on
    // a window without it.
    ModifyStyleEx(0, WS_EX_LAYERED);
    ApplyLook();
    return TRUE;
}

void COverlayWnd::SetOpacity(int percent)
{
    ::SetLayeredWindowAttributes(m_hWnd, 0, effects::PercentToAlpha(percent), LWA_ALPHA);
}

void COverlayWnd::SetOpacity(int percent, COLORREF seeThrough)
{
    ::SetLayeredWindowAttributes(m_hWnd, seeThrough, effects::PercentToAlpha(percent), LWA_COLORKEY | LWA_ALPHA);
}

BOOL COverlayWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(m_crBackground);
    ::FillRect(pDC->GetSafeHdc(), &client, brush);
    ::DeleteObject(brush);
    // TRUE tells the system that the background is already erased.
    return TRUE;
}
