/*
 * Covers the working monitor with a layered popup filled in one colour and shapes it with a window
 * region. ApplyLook reads the options afresh and lays out window, spot and region; MoveSpot then
 * only shifts the spot rectangle and has the region rebuilt. m_rcClient and m_rcSpot are both in
 * window coordinates, and vUpdateRgn builds the region from the two, so they must be up to date
 * before it runs.
 */
#include "pointer/effects/PointerSpotlightWnd.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "pointer/app/TessalyOption.h"
#include "pointer/effects/EffectSupport.h"

BEGIN_MESSAGE_MAP(CElePointCircleWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DISPLAYCHANGE()
END_MESSAGE_MAP()

CElePointCircleWnd::CElePointCircleWnd() : m_rcClient(0, 0, 0, 0), m_rcSpot(0, 0, 0, 0) {}

BOOL CElePointCircleWnd::Create()
{
    if (GetSafeHwnd())
        return TRUE;
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, effects::OverlayClass(), L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                  nullptr))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowWindow(SW_HIDE);
    ApplyLook();
    return TRUE;
}

void CElePointCircleWnd::MoveToMonitor()
{
    if (!GetSafeHwnd())
        return;
    const RECT monitor = effects::WorkingMonitorRect();
    // Kept relative to the window, since a region counts from the window's corner: a monitor
    // spanning 1920 to 3840 gives 0 to 1920.
    m_rcClient = CRect(0, 0, monitor.right - monitor.left, monitor.bottom - monitor.top);
    ::SetWindowPos(m_hWnd, nullptr, monitor.left, monitor.top, m_rcClient.Width(), m_rcClient.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CElePointCircleWnd::ApplyLook()
{
    if (!GetSafeHwnd())
        return;
    CTessalyOption& option = effects::Option();
    // Must come before ScreenToClient below, whose result depends on where the window stands.
    MoveToMonitor();
    const int width = option.m_nSpotlightWidth;
    // Shape 0 ignores the height option, so the ellipse drawn by the default case of vUpdateRgn
    // becomes a circle.
    const int height = option.m_nSpotlightShape == 0 ? width : option.m_nSpotlightHeight;
    m_rcSpot = CRect(0, 0, width, height);
    ::SetLayeredWindowAttributes(m_hWnd, 0, effects::PercentToAlpha(option.m_nSpotlightOpacity), LWA_ALPHA);
    Invalidate(TRUE);
    // The spot is placed afresh, so the region is rebuilt even when the
    // cursor happens to be where the new spot's centre is.
    POINT cursor;
    ::GetCursorPos(&cursor);
    if (!effects::IsOnWorkingMonitor(cursor))
        cursor = POINT{0, 0};
    else
        ::ScreenToClient(m_hWnd, &cursor);
    // The spot starts at the origin, so half its size is taken off: 200 by 200 at cursor (500,
    // 300) becomes (400, 200) to (600, 400).
    m_rcSpot.OffsetRect(cursor.x - m_rcSpot.Width() / 2, cursor.y - m_rcSpot.Height() / 2);
    vUpdateRgn();
    effects::KeepTopMost(m_hWnd);
}

void CElePointCircleWnd::MoveSpot()
{
    if (!GetSafeHwnd())
        return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    if (!effects::IsOnWorkingMonitor(cursor))
        return;
    ::ScreenToClient(m_hWnd, &cursor);
    // Halving agrees with ApplyLook for odd sizes too: width 101 at x 500 spans 450 to 551, whose
    // centre is 500 again, so a resting cursor causes no rebuild.
    const CPoint centre((m_rcSpot.left + m_rcSpot.right) / 2, (m_rcSpot.top + m_rcSpot.bottom) / 2);
    if (cursor.x != centre.x || cursor.y != centre.y) {
        m_rcSpot.OffsetRect(cursor.x - centre.x, cursor.y - centre.y);
        vUpdateRgn();
    }
    effects::KeepTopMost(m_hWnd);
}

void CElePointCircleWnd::vUpdateRgn()
{
    Guarded(L"CElePointCircleWnd", L"vUpdateRgn", [&] {
        const int shape = effects::Option().m_nSpotlightShape;
        HRGN region = ::CreateRectRgn(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.bottom);
        HRGN spot = nullptr;
        switch (shape) {
        case 2: spot = ::CreateRectRgn(m_rcSpot.left, m_rcSpot.top, m_rcSpot.right, m_rcSpot.bottom); break;
        case 3:
            spot = ::CreateRoundRectRgn(m_rcSpot.left, m_rcSpot.top, m_rcSpot.right, m_rcSpot.bottom, 20, 20);
            break;
        default: spot = ::CreateEllipticRgn(m_rcSpot.left, m_rcSpot.top, m_rcSpot.right, m_rcSpot.bottom); break;
        }
        // If either region is missing, the other is freed and the window keeps its former region.
        if (!region || !spot) {
            if (region)
                ::DeleteObject(region);
            if (spot)
                ::DeleteObject(spot);
            return;
        }
        ::CombineRgn(region, region, spot, RGN_DIFF);
        ::DeleteObject(spot);
        // The window owns the region from here on.
        if (!::SetWindowRgn(m_hWnd, region, TRUE))
            ::DeleteObject(region);
    });
}

BOOL CElePointCircleWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(effects::Option().m_crSpotlight));
    ::FillRect(pDC->GetSafeHdc(), &client, brush);
    ::DeleteObject(brush);
    return TRUE;
}

void CElePointCircleWnd::OnPaint()
{
    // BeginPaint has the background erased through OnEraseBkgnd and validates the window; without
    // this pair WM_PAINT would keep coming.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

// A new resolution changes the monitor's rectangle, so window, spot and region are laid out again.
void CElePointCircleWnd::OnDisplayChange(UINT, int, int)
{
    if (effects::IsPointerOn() && effects::CurrentPointerType() == PointerSpotlight)
        ApplyLook();
}
