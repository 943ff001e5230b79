/*
 * Magnifies the screen by copying it into a cache bitmap and stretching the part in m_rcSource
 * over its own window. Create fills the cache before the window exists, then SetZoom arranges the
 * window as full screen (mode 0), as a lens at the cursor (mode 1) or as a framed window (mode 2).
 * A frame timer drives RenderFrame, which chooses the source, refreshes the cache in modes 1 and
 * 2, and calls Render. Full screen goes on showing the cached copy and moves its source when
 * OnCursorMove finds the cursor at an edge. The cache outlives the window and is freed by the
 * destructor.
 */
#include "pointer/effects/LiveZoomHostWnd.h"

#include "foundation/Guarded.h"
#include "pointer/app/MainPaneLink.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/app/TessalyOption.h"
#include "pointer/effects/EffectSupport.h"

#include <initializer_list>

namespace {

const UINT_PTR kFrameTimer = 1;

// The origin can be negative when a monitor lies left of or above the primary one, so cache
// positions are screen positions less the cache's own left and top.
CRect VirtualScreen()
{
    const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return CRect(x, y, x + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), y + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

// The lower bound is tested last and wins when the range is empty: Clamp(5, 10, 3) gives 10.
// SourceAround relies on this when the source is larger than its bounds.
int Clamp(int value, int low, int high)
{
    if (value > high)
        value = high;
    if (value < low)
        value = low;
    return value;
}

// The old object goes back in first, because a bitmap still selected cannot be deleted. All three
// handles are then nulled, so a second call does nothing and callers can test the device context
// to see whether the pair exists.
void DeleteDCWithBitmap(HDC& dc, HBITMAP& bitmap, HGDIOBJ& old)
{
    if (dc) {
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    if (bitmap)
        ::DeleteObject(bitmap);
    dc = nullptr;
    bitmap = nullptr;
    old = nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CLiveZoomHostWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DISPLAYCHANGE()
END_MESSAGE_MAP()

CLiveZoomHostWnd::CLiveZoomHostWnd()
    : m_rcScreen(0, 0, 0, 0), m_rcView(0, 0, 0, 0), m_nLevel(200), m_nMode(0), m_rcSource(0, 0, 0, 0),
      m_bInverted(FALSE), m_bClosingOnRequest(FALSE), m_bArranging(FALSE),
      m_rcLastWindow(0, 0, 0, 0), m_hCacheDC(nullptr), m_hCacheBitmap(nullptr), m_hCacheOld(nullptr),
      m_rcCache(0, 0, 0, 0), m_hHoleDC(nullptr), m_hHoleBitmap(nullptr), m_hHoleOld(nullptr), m_szHole(0, 0),
      m_rcDrawn(0, 0, 0, 0), m_ptDrawn{0, 0}, m_bDrawnInverted(FALSE), m_nFrame(0), m_hCursor(nullptr),
      m_ptHotSpot{0, 0}, m_szCursor{0, 0}
{
    const CTessalyOption& option = effects::Option();
    m_nLevel = option.m_nZoomLevel;
    m_nMode = option.m_nZoomMode;
}

CLiveZoomHostWnd::~CLiveZoomHostWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
    DeleteDCWithBitmap(m_hCacheDC, m_hCacheBitmap, m_hCacheOld);
    DeleteDCWithBitmap(m_hHoleDC, m_hHoleBitmap, m_hHoleOld);
}

CRect CLiveZoomHostWnd::MonitorRect() const
{
    return CRect(effects::WorkingMonitorRect());
}

// Also serves a window that is already open: then only the view rectangle is checked, and level
// and mode are set.
BOOL CLiveZoomHostWnd::Create(int level, int mode)
{
    return Guarded(L"CLiveZoomHostWnd", L"Create", FALSE, [&] {
        const CRect monitor = MonitorRect();
        m_rcScreen = monitor;
        const int w = monitor.Width(), h = monitor.Height();
        if (m_rcView.IsRectEmpty()) {
            // The first view is a quarter of the monitor each way, at the top and 30 pixels from
            // the right edge. On a 1920 by 1080 monitor at (0,0) that is (1410, 0) to (1890, 270).
            m_rcView = CRect(monitor.right - w / 4 - 30, monitor.top, monitor.right - 30, monitor.top + h / 4);
        } else {
            const POINT centre = {(m_rcView.left + m_rcView.right) / 2, (m_rcView.top + m_rcView.bottom) / 2};
            // A view whose centre is no longer on the working monitor keeps its size and moves to
            // the same top right place.
            if (!effects::IsOnWorkingMonitor(centre))
                m_rcView.OffsetRect(monitor.right - 30 - m_rcView.right, monitor.top - m_rcView.top);
        }
        if (!GetSafeHwnd()) {
            // The screen as it is before anything of the zoom covers it.
            EnsureCache();
            if (m_hCacheDC)
                RefreshCache(m_rcCache);
            LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                              reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
            // Made without WS_VISIBLE; the set-up methods show it once its styles and place are
            // right.
            if (!CreateEx(WS_EX_LAYERED | WS_EX_TOPMOST, cls, L"Tessaly LiveZoom",
                          WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, m_rcView.left, m_rcView.top,
                          m_rcView.Width(), m_rcView.Height(), nullptr, nullptr))
                return FALSE;
            ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
            m_bClosingOnRequest = FALSE;
        }
        SetZoom(level, mode);
        return TRUE;
    });
}

// The one way to change level or mode. It stores the values even without a window, and otherwise
// arranges everything anew, even when both arguments are -1.
void CLiveZoomHostWnd::SetZoom(int level, int mode)
{
    // Replaces the monitor rectangle set by Create: lens and window may show any part of the whole
    // desktop.
    m_rcScreen = VirtualScreen();
    if (level != -1)
        m_nLevel = Clamp(level, 100, 1000);
    if (mode != -1)
        m_nMode = mode;
    if (!GetSafeHwnd())
        return;
    // SetWindowPos sends WM_SIZE before it returns. The flag keeps OnSize from storing a size set
    // here as if the user had dragged it.
    m_bArranging = TRUE;
    if (m_nMode == 0)
        SetupFullScreen();
    else
        SetupLensOrWindow();
    m_bArranging = FALSE;
    ApplyColorEffect();
}

// WS_VISIBLE is carried over because writing the style without it would mark a shown window as
// hidden. Callers follow with SWP_FRAMECHANGED, without which the new frame styles would not take
// effect.
void CLiveZoomHostWnd::ApplyStyles(DWORD style, DWORD exStyle)
{
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style | (GetStyle() & WS_VISIBLE)));
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
}

// The part of the screen that fills the client area at this level: 1920 by 1080 at 200 percent
// needs 960 by 540.
CSize CLiveZoomHostWnd::SourceSize() const
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const double s = m_nLevel / 100.0;
    return CSize(static_cast<int>(client.Width() / s), static_cast<int>(client.Height() / s));
}

// Centres the source on the point, then pushes it back inside the bounds. With a 960 by 540 source
// on a 1920 by 1080 monitor at (0,0), the point (1900, 600) gives left 1420, cut to 960, and top
// 330.
CRect CLiveZoomHostWnd::SourceAround(POINT centre, const CRect& bounds) const
{
    const CSize size = SourceSize();
    int left = centre.x - size.cx / 2, top = centre.y - size.cy / 2;
    left = Clamp(left, bounds.left, bounds.right - size.cx);
    top = Clamp(top, bounds.top, bounds.bottom - size.cy);
    if (left < bounds.left)
        left = bounds.left;
    if (top < bounds.top)
        top = bounds.top;
    return CRect(left, top, left + size.cx, top + size.cy);
}

void CLiveZoomHostWnd::SetupFullScreen()
{
    // Layered and transparent together let mouse clicks pass through to the windows beneath, which
    // the presenter goes on using.
    ApplyStyles(WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST);
    const CRect monitor = MonitorRect();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, monitor.left, monitor.top, monitor.Width(), monitor.Height(),
                   SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    // The source starts around the cursor, so the first frame already shows
    // what the presenter pointed at.
    POINT cursor;
    ::GetCursorPos(&cursor);
    m_rcSource = SourceAround(cursor, monitor);
    // Must follow the SetWindowPos above, which has just put the picture over the pane.
    PlaceMainPane();
    SetTimer(kFrameTimer, kFrameMs, nullptr);
    // Forced, since an unchanged source and cursor would otherwise skip the frame although the
    // window has changed.
    RenderFrame(TRUE);
}

void CLiveZoomHostWnd::SetupLensOrWindow()
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    if (m_nMode == 2) {
        // No WS_EX_TRANSPARENT here: this window must receive the mouse itself to be moved, sized
        // and closed.
        ApplyStyles(WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_LAYERED | WS_EX_TOPMOST);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, m_rcView.left, m_rcView.top, m_rcView.Width(), m_rcView.Height(),
                       SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    } else {
        ApplyStyles(WS_POPUP | WS_DLGFRAME, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, cursor.x - m_rcView.Width() / 2, cursor.y - m_rcView.Height() / 2,
                       m_rcView.Width(), m_rcView.Height(), SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    }
    SetTimer(kFrameTimer, kFrameMs, nullptr);
    RenderFrame(TRUE);
}

// The repaint goes through OnPaint and Render, so the new colours show even when neither the
// cursor nor the source moves.
void CLiveZoomHostWnd::ApplyColorEffect()
{
    m_bInverted = effects::Option().m_bZoomInvert != 0;
    if (GetSafeHwnd())
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CLiveZoomHostWnd::PlaceMainPane()
{
    // The pane and its tool bar are not part of the copy of the screen the
    // full-screen picture is made from: they stay where the user left them,
    // above the picture, rather than where a magnified image of them would
    // be.
    if (!g_pMainPaneLink)
        return;
    for (HWND window : {g_pMainPaneLink->GetPaneWindow(), g_pMainPaneLink->GetToolBarWindow()})
        if (window && ::IsWindowVisible(window))
            effects::KeepTopMost(window);
}

void CLiveZoomHostWnd::OnCursorMove()
{
    if (!GetSafeHwnd())
        return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    // Only the lens window moves here; its picture follows with the next timer frame.
    if (m_nMode == 1) {
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, cursor.x - m_rcView.Width() / 2, cursor.y - m_rcView.Height() / 2, 0,
                       0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    if (m_nMode != 0)
        return;
    // Full screen: pushing against an edge pans the source, and the cursor
    // goes back inside the margin.
    const CRect monitor = MonitorRect();
    const double s = m_nLevel / 100.0;
    const CSize size = SourceSize();
    const int maxLeft = monitor.right - size.cx, maxTop = monitor.bottom - size.cy;
    int left = m_rcSource.left, top = m_rcSource.top;
    POINT moved = cursor;
    bool panned = false;
    if (cursor.x < monitor.left + kEdgeMargin && left > monitor.left) {
        // The pan grows with the push into the margin and with the zoom: 3 pixels in at 200
        // percent moves the source by 4 * 3 * 2 = 24 pixels. Each axis is handled on its own, so a
        // corner pans both ways.
        left -= static_cast<int>(4 * (monitor.left + kEdgeMargin - cursor.x) * s);
        // Exactly on the margin the strict comparison fails, so the mouse move that SetCursorPos
        // brings about does not pan again. Once the source has reached the monitor's edge the
        // cursor is left free to go there.
        moved.x = monitor.left + kEdgeMargin;
        panned = true;
    } else if (cursor.x > monitor.right - kEdgeMargin && left < maxLeft) {
        left += static_cast<int>(4 * (cursor.x - (monitor.right - kEdgeMargin)) * s);
        moved.x = monitor.right - kEdgeMargin;
        panned = true;
    }
    if (cursor.y < monitor.top + kEdgeMargin && top > monitor.top) {
        top -= static_cast<int>(4 * (monitor.top + kEdgeMargin - cursor.y) * s);
        moved.y = monitor.top + kEdgeMargin;
        panned = true;
    } else if (cursor.y > monitor.bottom - kEdgeMargin && top < maxTop) {
        top += static_cast<int>(4 * (cursor.y - (monitor.bottom - kEdgeMargin)) * s);
        moved.y = monitor.bottom - kEdgeMargin;
        panned = true;
    }
    if (!panned)
        return;
    left = Clamp(left, monitor.left, maxLeft);
    top = Clamp(top, monitor.top, maxTop);
    m_rcSource = CRect(left, top, left + size.cx, top + size.cy);
    PlaceMainPane();
    ::SetCursorPos(moved.x, moved.y);
}

// Rebuilds the cache when the desktop's place or size has changed. After a failure the handles are
// null, so Render draws nothing and the next frame tries again.
void CLiveZoomHostWnd::EnsureCache()
{
    const CRect screen = VirtualScreen();
    if (m_hCacheDC && screen == m_rcCache)
        return;
    DeleteDCWithBitmap(m_hCacheDC, m_hCacheBitmap, m_hCacheOld);
    HDC display = ::GetDC(nullptr);
    m_hCacheDC = ::CreateCompatibleDC(display);
    // Made from the display, not from the new memory device context, whose default bitmap is
    // monochrome and would give a monochrome cache.
    m_hCacheBitmap = ::CreateCompatibleBitmap(display, screen.Width(), screen.Height());
    ::ReleaseDC(nullptr, display);
    if (!m_hCacheDC || !m_hCacheBitmap) {
        DeleteDCWithBitmap(m_hCacheDC, m_hCacheBitmap, m_hCacheOld);
        return;
    }
    m_hCacheOld = ::SelectObject(m_hCacheDC, m_hCacheBitmap);
    m_rcCache = screen;
}

// Copies the wanted part of the screen into the cache, except where the zoom's own window lies or
// has just been. Those pixels keep their earlier content.
void CLiveZoomHostWnd::RefreshCache(const CRect& wanted)
{
    CRect area;
    if (!m_hCacheDC || !area.IntersectRect(&wanted, &m_rcCache))
        return;
    // Our own window (and where it was a frame ago, which the windows
    // beneath may not have repainted yet) would only show the zoom itself.
    CRect covered(0, 0, 0, 0);
    if (GetSafeHwnd() && ::IsWindowVisible(m_hWnd)) {
        CRect window;
        GetWindowRect(&window);
        // An empty last rectangle, as OnClose leaves it, adds nothing to the union.
        covered.UnionRect(&window, &m_rcLastWindow);
        m_rcLastWindow = window;
    }
    CRect hole;
    const BOOL holed = hole.IntersectRect(&area, &covered);
    // All of the wanted area is covered, so there is nothing new to read.
    if (holed && hole == area)
        return;
    // The screen is read in one piece (each read is a round trip to the
    // display); the covered part of the copy is put back afterwards.
    const int hx = hole.left - m_rcCache.left, hy = hole.top - m_rcCache.top;
    if (holed) {
        // The buffer is kept between frames and remade only when the hole no longer fits in it. If
        // that fails, the method returns before reading the screen, as the zoom's own picture
        // could not be taken out of the copy afterwards.
        if (!m_hHoleDC || m_szHole.cx < hole.Width() || m_szHole.cy < hole.Height()) {
            DeleteDCWithBitmap(m_hHoleDC, m_hHoleBitmap, m_hHoleOld);
            m_hHoleDC = ::CreateCompatibleDC(m_hCacheDC);
            m_hHoleBitmap = ::CreateCompatibleBitmap(m_hCacheDC, hole.Width(), hole.Height());
            if (!m_hHoleDC || !m_hHoleBitmap) {
                DeleteDCWithBitmap(m_hHoleDC, m_hHoleBitmap, m_hHoleOld);
                return;
            }
            m_hHoleOld = ::SelectObject(m_hHoleDC, m_hHoleBitmap);
            m_szHole = CSize(hole.Width(), hole.Height());
        }
        ::BitBlt(m_hHoleDC, 0, 0, hole.Width(), hole.Height(), m_hCacheDC, hx, hy, SRCCOPY);
    }
    HDC display = ::GetDC(nullptr);
    ::BitBlt(m_hCacheDC, area.left - m_rcCache.left, area.top - m_rcCache.top, area.Width(), area.Height(), display,
             area.left, area.top, SRCCOPY);
    ::ReleaseDC(nullptr, display);
    if (holed)
        ::BitBlt(m_hCacheDC, hx, hy, hole.Width(), hole.Height(), m_hHoleDC, 0, 0, SRCCOPY);
}

// One step of the picture: choose the source, refresh the cache as the mode needs, draw, and
// remember what was drawn for the next comparison. Without force, a full-screen frame equal to the
// last one is skipped.
void CLiveZoomHostWnd::RenderFrame(BOOL force)
{
    if (!GetSafeHwnd())
        return;
    Guarded(L"CLiveZoomHostWnd", L"RenderFrame", [&] {
        POINT cursor;
        ::GetCursorPos(&cursor);
        if (m_nMode != 0)
            m_rcSource = SourceAround(cursor, m_rcScreen);
        else if (m_rcSource.IsRectEmpty())
            m_rcSource = SourceAround(cursor, MonitorRect());
        EnsureCache();
        if (m_nMode == 2) {
            RefreshCache(m_rcSource);
        } else if (m_nMode == 1 && m_nFrame % kLensRefreshFrames == 0) {
            // The lens covers its own source: it reads the screen around
            // itself, so that where it moves to is fresh.
            CRect around = m_rcSource;
            // Adds one source width and height on every side, so a source of 200 by 100 reads an
            // area of 600 by 300.
            around.InflateRect(m_rcSource.Width(), m_rcSource.Height());
            RefreshCache(around);
        }
        ++m_nFrame;
        // Full screen covers the screen it shows: the picture changes only
        // with the source, the cursor or the colours.
        if (m_nMode == 0 && !force && m_rcDrawn == m_rcSource && m_ptDrawn.x == cursor.x && m_ptDrawn.y == cursor.y
            && m_bDrawnInverted == m_bInverted)
            return;
        HDC dc = ::GetDC(m_hWnd);
        Render(dc);
        ::ReleaseDC(m_hWnd, dc);
        m_rcDrawn = m_rcSource;
        m_ptDrawn = cursor;
        m_bDrawnInverted = m_bInverted;
        // Not done in full screen, where it would lift the picture above the pane and tool bar
        // that PlaceMainPane put on top.
        if (m_nMode != 0)
            effects::KeepTopMost(m_hWnd);
    });
}

// Draws from the cache alone, without reading the screen, so OnPaint can use it at any moment.
// NOTSRCCOPY inverts the colours during the same stretch.
void CLiveZoomHostWnd::Render(HDC dc)
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    if (client.IsRectEmpty() || !m_hCacheDC || m_rcSource.IsRectEmpty())
        return;
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, 0, 0, client.Width(), client.Height(), m_hCacheDC, m_rcSource.left - m_rcCache.left,
                 m_rcSource.top - m_rcCache.top, m_rcSource.Width(), m_rcSource.Height(),
                 m_bInverted ? NOTSRCCOPY : SRCCOPY);
    DrawCursor(dc, static_cast<double>(client.Width()) / m_rcSource.Width());
}

void CLiveZoomHostWnd::DrawCursor(HDC dc, double scale)
{
    // The cursor, magnified where it points, as a magnifier shows it.
    CURSORINFO info = {sizeof info};
    if (!::GetCursorInfo(&info) || !(info.flags & CURSOR_SHOWING) || !info.hCursor)
        return;
    // Size and hot spot are looked up again only when the cursor's handle changes. GetIconInfo
    // hands over new bitmaps on each call, which must be deleted here.
    if (info.hCursor != m_hCursor) {
        ICONINFO icon = {};
        if (!::GetIconInfo(info.hCursor, &icon))
            return;
        BITMAP bm = {};
        ::GetObjectW(icon.hbmMask, sizeof bm, &bm);
        m_hCursor = info.hCursor;
        m_ptHotSpot = POINT{static_cast<LONG>(icon.xHotspot), static_cast<LONG>(icon.yHotspot)};
        // A cursor without a colour bitmap stacks two masks in one, so a mask of 32 by 64 means a
        // cursor of 32 by 32.
        m_szCursor = SIZE{bm.bmWidth, icon.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
        if (icon.hbmMask)
            ::DeleteObject(icon.hbmMask);
        if (icon.hbmColor)
            ::DeleteObject(icon.hbmColor);
    }
    // Taking off the hot spot before scaling keeps the magnified tip on the magnified point. With
    // the cursor at 500, the source at 400, a hot spot of 4 and scale 2, x is 192, and the tip
    // lands at 192 + 8 = 200.
    const int x = static_cast<int>((info.ptScreenPos.x - m_rcSource.left - m_ptHotSpot.x) * scale);
    const int y = static_cast<int>((info.ptScreenPos.y - m_rcSource.top - m_ptHotSpot.y) * scale);
    ::DrawIconEx(dc, x, y, info.hCursor, static_cast<int>(m_szCursor.cx * scale),
                 static_cast<int>(m_szCursor.cy * scale), 0, nullptr, DI_NORMAL);
}

// Render covers the whole client area, so erasing first would only make it flicker.
BOOL CLiveZoomHostWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLiveZoomHostWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Render(dc);
    ::EndPaint(m_hWnd, &ps);
}

void CLiveZoomHostWnd::OnTimer(UINT_PTR id)
{
    if (id == kFrameTimer)
        RenderFrame();
}

// Stores the size the user gives the framed window, for the next time it is arranged.
void CLiveZoomHostWnd::OnSize(UINT, int, int)
{
    if (m_nMode == 2 && !m_bArranging && ::IsWindowVisible(m_hWnd))
        GetWindowRect(&m_rcView);
}

// SendMessage returns after OnClose has run, so the window is gone when this method returns.
void CLiveZoomHostWnd::CloseOnRequest()
{
    if (!GetSafeHwnd())
        return;
    m_bClosingOnRequest = TRUE;
    SendMessage(WM_CLOSE);
}

void CLiveZoomHostWnd::OnClose()
{
    // Read and reset before anything else, so that a later close by the close box is not taken for
    // a requested one.
    const BOOL requested = m_bClosingOnRequest;
    m_bClosingOnRequest = FALSE;
    // Takes in a plain move too, which OnSize does not see. It has to come before DestroyWindow,
    // while there is still a rectangle to read.
    if (m_nMode == 2)
        GetWindowRect(&m_rcView);
    KillTimer(kFrameTimer);
    m_rcLastWindow.SetRectEmpty();
    DestroyWindow();
    // Closed by its close box: the main window turns live zoom off.
    if (!requested && g_pTessalyMain)
        g_pTessalyMain->CloseLiveZoom();
}

void CLiveZoomHostWnd::OnDisplayChange(UINT, int, int)
{
    if (effects::IsLiveZoomOn())
        SetZoom(-1, -1);
}
