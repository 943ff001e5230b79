/*
 * Runs a magnifier: on each timer tick the patch of screen around the cursor is stretched into a
 * topmost pop-up beside it. SetZoomParams has to come before Create, which takes the window's size
 * from it, and SetActive before Show, which otherwise hides. Showing the window saves the user's
 * mouse settings and switches acceleration off; hiding, closing or destroying it puts them back.
 * The show message keeps s_bZoomVisible current, and ticks do nothing while that is FALSE.
 */
#include "whiteboard/tools/ZoomWnd.h"

#include "foundation/Guarded.h"

#include <vector>

BOOL CZoomWnd::s_bZoomVisible = FALSE;

BEGIN_MESSAGE_MAP(CZoomWnd, CToolWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PALETTECHANGED, &CZoomWnd::OnPaletteChanged)
    ON_WM_DISPLAYCHANGE()
END_MESSAGE_MAP()

CZoomWnd::CZoomWnd()
    : m_bActive(FALSE), m_bMouseOffAllowed(TRUE), m_bMouseOff(FALSE), m_savedMouse{0, 0, 0}, m_hPalette(nullptr),
      m_nPeriod(0), m_nSourceWidth(0), m_nSourceHeight(0), m_nFactor(0), m_ptSource{0, 0}, m_rcVirtual{0, 0, 0, 0}
{
}

CZoomWnd::~CZoomWnd()
{
    if (HasWindow())
        DestroyWindow();
    // Does nothing if OnDestroy has already put the settings back, as the flag is then clear.
    RestoreMouse();
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
}

BOOL CZoomWnd::Create()
{
    if (HasWindow())
        return TRUE;
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, nullptr, nullptr, nullptr);
    POINT pt;
    ::GetCursorPos(&pt);
    // The extra 2 is the one-pixel border on both sides: a source width of 100 at factor 3 gives
    // 302.
    const int cx = m_nFactor * m_nSourceWidth + 2, cy = m_nFactor * m_nSourceHeight + 2;
    if (!CreateEx(0, cls, L"", WS_POPUP | WS_BORDER, pt.x, pt.y, cx, cy, nullptr, nullptr))
        return FALSE;
    Show(FALSE);
    return TRUE;
}

void CZoomWnd::SetActive(BOOL bActive)
{
    // Activating only permits showing; the window appears at the next Show(TRUE).
    m_bActive = bActive;
    if (!bActive)
        Show(FALSE);
}

void CZoomWnd::SetZoomParams(int nSourceWidth, int nSourceHeight, int nPeriod, int nFactor)
{
    m_nSourceWidth = nSourceWidth;
    m_nSourceHeight = nSourceHeight;
    m_nFactor = nFactor;
    // The timer restarts only for a new period, so a change of size or factor does not disturb it.
    // Without a window the period is just stored, and OnCreate starts the timer.
    if (nPeriod != m_nPeriod) {
        m_nPeriod = nPeriod;
        if (HasWindow()) {
            KillTimer(kZoomTimer);
            SetTimer(kZoomTimer, static_cast<UINT>(m_nPeriod), nullptr);
        }
    }
}

void CZoomWnd::Show(BOOL bShow)
{
    if (!HasWindow())
        return;
    // A request to show while inactive takes the other branch and hides the window.
    if (bShow && m_bActive) {
        ShowWindow(SW_SHOWNOACTIVATE);
        MouseOff();
    } else {
        ShowWindow(SW_HIDE);
        RestoreMouse();
    }
}

void CZoomWnd::MouseOff()
{
    // A second call while acceleration is off would read the zeros back and overwrite the user's
    // saved settings.
    if (!m_bMouseOffAllowed || m_bMouseOff)
        return;
    if (!::SystemParametersInfoW(SPI_GETMOUSE, 0, m_savedMouse, 0))
        return;
    int off[3] = {0, 0, 0};
    ::SystemParametersInfoW(SPI_SETMOUSE, 0, off, 0);
    m_bMouseOff = TRUE;
}

void CZoomWnd::RestoreMouse()
{
    if (!m_bMouseOff)
        return;
    ::SystemParametersInfoW(SPI_SETMOUSE, 0, m_savedMouse, 0);
    m_bMouseOff = FALSE;
}

void CZoomWnd::BuildPalette()
{
    if (m_hPalette) {
        ::DeleteObject(m_hPalette);
        m_hPalette = nullptr;
    }
    HDC screen = ::GetDC(nullptr);
    if (::GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) {
        // A display of 8 bits per pixel has 256 entries. LOGPALETTE already contains one entry, so
        // the buffer has room for one more than needed.
        const int entries = 1 << ::GetDeviceCaps(screen, BITSPIXEL);
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
        auto* pal = reinterpret_cast<LOGPALETTE*>(buffer.data());
        pal->palVersion = 0x300;
        pal->palNumEntries = static_cast<WORD>(entries);
        ::GetSystemPaletteEntries(screen, 0, entries, pal->palPalEntry);
        m_hPalette = ::CreatePalette(pal);
    }
    ::ReleaseDC(nullptr, screen);
}

int CZoomWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_nPeriod > 0)
        SetTimer(kZoomTimer, static_cast<UINT>(m_nPeriod), nullptr);
    BuildPalette();
    ReadVirtualScreen();
    return 0;
}

void CZoomWnd::ReadVirtualScreen()
{
    // Kept for the placement done on every tick and read again when the display changes. The left
    // and top can be negative.
    m_rcVirtual.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    m_rcVirtual.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    m_rcVirtual.right = m_rcVirtual.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    m_rcVirtual.bottom = m_rcVirtual.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

void CZoomWnd::OnDisplayChange(UINT /*nImageDepth*/, int /*cxScreen*/, int /*cyScreen*/)
{
    ReadVirtualScreen();
}

LRESULT CZoomWnd::OnPaletteChanged(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    BuildPalette();
    return 0;
}


void CZoomWnd::OnTimer(UINT_PTR /*nIDEvent*/)
{
    if (s_bZoomVisible)
        UpdateZoomWindow();
}

void CZoomWnd::OnShowWindow(BOOL bShow, UINT /*nStatus*/)
{
    s_bZoomVisible = bShow;
    if (bShow)
        UpdateZoomWindow();
}

void CZoomWnd::UpdateZoomWindow()
{
    Guarded(L"", L"UpdateZoomWindow", [&] {
        if (!HasWindow() || m_nFactor <= 0)
            return;
        const int vl = m_rcVirtual.left, vt = m_rcVirtual.top, vr = m_rcVirtual.right, vb = m_rcVirtual.bottom;
        const int sw = m_nSourceWidth, sh = m_nSourceHeight, k = m_nFactor;
        HDC display = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
        if (!display)
            return;
        POINT p;
        ::GetCursorPos(&p);
        // The patch starts 10 pixels up and left of the cursor, then is held inside the virtual
        // screen: with a right edge of 1920 and a width of 100, a cursor at 1900 gives 1890, cut
        // back to 1820.
        int sx = p.x - 10, sy = p.y - 10;
        sx = sx < vl ? vl : (sx > vr - sw ? vr - sw : sx);
        sy = sy < vt ? vt : (sy > vb - sh ? vb - sh : sy);
        // The window starts at the patch's bottom right corner, so that it does not cover the
        // patch and magnify itself.
        int x = sx + sw, y = sy + sh;
        const int xmax = vr - k * sw - 2, ymax = vb - k * sh - 2;
        // With no room on the right the window slides left, which is fine while it still fits
        // below the patch. If it does not, it goes above. On a 1920 x 1080 screen with a 100 x 100
        // patch at factor 3, the limits are 1618 and 778; a patch at (1820, 980) puts the window
        // at (1618, 678), ending at 980 where the patch begins.
        if (x > xmax) {
            x = xmax;
            if (y > ymax)
                y = sy - k * sh - 2;
        }
        // Reached with y still too large when the window fits on the right: it moves up beside the
        // patch.
        if (y > ymax)
            y = ymax;
        m_ptSource = POINT{sx, sy};
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, x, y, k * sw + 2, k * sh + 2, SWP_NOACTIVATE);
        HDC window = ::GetDC(GetSafeHwnd());
        HPALETTE oldWindowPal = nullptr, oldDisplayPal = nullptr;
        if (m_hPalette) {
            oldWindowPal = ::SelectPalette(window, m_hPalette, FALSE);
            oldDisplayPal = ::SelectPalette(display, m_hPalette, FALSE);
            ::RealizePalette(display);
        }
        ::StretchBlt(window, 0, 0, k * sw, k * sh, display, sx, sy, sw, sh, SRCCOPY);
        // The former palettes go back before the contexts are released, as a palette still
        // selected cannot be deleted properly.
        if (m_hPalette) {
            ::SelectPalette(window, oldWindowPal, FALSE);
            ::SelectPalette(display, oldDisplayPal, FALSE);
        }
        ::ReleaseDC(GetSafeHwnd(), window);
        ::DeleteDC(display);
    });
}

void CZoomWnd::OnClose()
{
    DestroyWindow();
}

void CZoomWnd::OnDestroy()
{
    KillTimer(kZoomTimer);
    // The object outlives its window, so the palette is released and cleared here; the destructor
    // then finds nothing to delete, and the next OnCreate builds a new one.
    if (m_hPalette) {
        ::DeleteObject(m_hPalette);
        m_hPalette = nullptr;
    }
    RestoreMouse();
    s_bZoomVisible = FALSE;
    CToolWnd::OnDestroy();
}
