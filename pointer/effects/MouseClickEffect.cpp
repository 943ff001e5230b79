/*
 * Shows rings around the cursor when a mouse button is released. The button handlers check that
 * the effect is on and pass the flags to ShowClickAt, which moves the window to the cursor,
 * rebuilds the rings, picks the pen and starts the timers. After that OnTimer drives the display,
 * advancing the step and repainting or hiding the window, and OnPaint draws from the members these
 * two leave behind. The pens come from ApplyLook, so it has to run before the first paint.
 */
#include "pointer/effects/MouseClickEffect.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "pointer/app/TessalyOption.h"
#include "pointer/effects/EffectSupport.h"

#include <mmsystem.h>

namespace {

const UINT_PTR kHideTimer = 1;
const UINT_PTR kStepTimer = 2;
const UINT_PTR kDurationTimer = 3;
// The background is erased in this colour and the layered window keys it out, so what is seen is
// the rings alone.
const COLORREF kColourKey = RGB(255, 255, 255);

} // namespace

BEGIN_MESSAGE_MAP(CDrawClickWnd, COverlayWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CDrawClickWnd::CDrawClickWnd()
    : COverlayWnd(kColourKey), m_hLeftPen(nullptr), m_hRightPen(nullptr), m_bLeftPen(TRUE), m_nStep(1), m_bBlink(FALSE),
      m_bLastSoundPlayed(FALSE)
{
}

CDrawClickWnd::~CDrawClickWnd()
{
    if (m_hLeftPen)
        ::DeleteObject(m_hLeftPen);
    if (m_hRightPen)
        ::DeleteObject(m_hRightPen);
}

int CDrawClickWnd::SideForRadius(int radius)
{
    // A radius of 50 gives a side of 120: the outer ring is 100 across, which leaves 10 pixels on
    // each side for the half of the 8-wide pen that falls outside the outline.
    return static_cast<int>(2 * radius * 1.2);
}

std::vector<CRect> CDrawClickWnd::BuildRings(int side, int radius)
{
    std::vector<CRect> rings;
    const int cx = side / 2, cy = side / 2;
    CRect ring(cx - radius, cy - radius, cx + radius, cy + radius);
    rings.push_back(ring);
    // Radius 50 gives rings 100, 70 and 40 wide. A radius of 25 or less gives a single ring, which
    // blinks instead of expanding.
    while (ring.Width() > 50) {
        ring.DeflateRect(15, 15);
        rings.push_back(ring);
    }
    return rings;
}

void CDrawClickWnd::ApplyLook()
{
    if (!GetSafeHwnd())
        return;
    CTessalyOption& option = effects::Option();
    SetOpacity(option.m_nClickOpacity, kColourKey);
    if (m_hLeftPen)
        ::DeleteObject(m_hLeftPen);
    if (m_hRightPen)
        ::DeleteObject(m_hRightPen);
    // At this width the system draws a dotted pen solid.
    m_hLeftPen = ::CreatePen(PS_DOT, 8, static_cast<COLORREF>(option.m_crLeftClick));
    m_hRightPen = ::CreatePen(PS_DOT, 8, static_cast<COLORREF>(option.m_crRightClick));
    const int side = SideForRadius(option.m_nClickRadius);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, side, side, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDrawClickWnd::ShowClickAt(int flags)
{
    if (!GetSafeHwnd())
        return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    if (!effects::IsOnWorkingMonitor(cursor))
        return;
    // A timer of an earlier click could otherwise hide the new rings early, for instance the
    // one-second timer after the option has changed to expanding clicks.
    KillTimer(kHideTimer);
    KillTimer(kStepTimer);
    KillTimer(kDurationTimer);
    ::PlaySoundW(nullptr, nullptr, 0);

    CTessalyOption& option = effects::Option();
    const int radius = option.m_nClickRadius;
    const int side = SideForRadius(radius);
    ::SetWindowPos(m_hWnd, nullptr, cursor.x - side / 2, cursor.y - side / 2, side, side,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    m_rings = BuildRings(side, radius);
    m_nStep = 1;

    if (option.m_bClickSound)
        PlayClickSound();
    else
        m_strLastSound.Empty();

    m_bLeftPen = (flags & MK_LBUTTON) != 0;
    // OnPaint flips this at each paint of a single ring, so it starts TRUE to have the first paint
    // draw the ring.
    m_bBlink = TRUE;
    Invalidate(TRUE);
    UpdateWindow();
    ShowWindow(SW_SHOWNOACTIVATE);
    effects::KeepTopMost(m_hWnd);
    if (!option.m_bExpandClicks) {
        SetTimer(kHideTimer, 1000, nullptr);
    } else {
        SetTimer(kStepTimer, 500, nullptr);
        // The duration option counts seconds: 3 gives 3000 ms, with a step every 500 ms until
        // then.
        SetTimer(kDurationTimer, static_cast<UINT>(option.m_nClickDuration) * 1000, nullptr);
    }
}

void CDrawClickWnd::PlayClickSound()
{
    const CString& file = effects::Option().m_strClickSound;
    if (!file.IsEmpty() && ::GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES) {
        m_strLastSound = file;
        m_bLastSoundPlayed = ::PlaySoundW(file, nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT);
    } else {
        m_strLastSound = L"MouseClick";
        m_bLastSoundPlayed = ::PlaySoundW(L"MouseClick", nullptr, SND_ASYNC | SND_ALIAS | SND_NODEFAULT);
    }
}

void CDrawClickWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Guarded(L"CDrawClickWnd", L"OnPaint", [&] {
        HGDIOBJ oldPen = ::SelectObject(dc, m_bLeftPen ? m_hLeftPen : m_hRightPen);
        // The ellipses must stay hollow: the expanding animation draws the smallest ring first,
        // and a filled larger one would paint over it.
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        const int count = static_cast<int>(m_rings.size());
        if (!effects::Option().m_bExpandClicks) {
            for (const CRect& ring : m_rings)
                ::Ellipse(dc, ring.left, ring.top, ring.right, ring.bottom);
        } else if (count == 1) {
            // A single ring blinks.
            if (m_bBlink)
                ::Ellipse(dc, m_rings[0].left, m_rings[0].top, m_rings[0].right, m_rings[0].bottom);
            m_bBlink = !m_bBlink;
        } else {
            // With three rings, step 1 draws the innermost, step 2 the inner two and step 3 all of
            // them.
            for (int i = count - 1, drawn = 0; i >= 0 && drawn < m_nStep; --i, ++drawn)
                ::Ellipse(dc, m_rings[i].left, m_rings[i].top, m_rings[i].right, m_rings[i].bottom);
        }
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
    });
    ::EndPaint(m_hWnd, &ps);
}

void CDrawClickWnd::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kHideTimer:
        KillTimer(kHideTimer);
        ShowWindow(SW_HIDE);
        break;
    case kStepTimer:
        // The repaint erases too, because going from the last step back to 1 has to clear the
        // outer rings.
        if (++m_nStep > static_cast<int>(m_rings.size()))
            m_nStep = 1;
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        break;
    case kDurationTimer:
        KillTimer(kStepTimer);
        KillTimer(kDurationTimer);
        ShowWindow(SW_HIDE);
        break;
    default:
        break;
    }
}

void CDrawClicksImplement::OnLButtonUp(int flags, int, int)
{
    if (m_window.GetSafeHwnd() && effects::IsClicksOn())
        m_window.ShowClickAt(flags);
}

void CDrawClicksImplement::OnRButtonUp(int flags, int, int)
{
    if (m_window.GetSafeHwnd() && effects::IsClicksOn() && effects::Option().m_bRightClickColor)
        m_window.ShowClickAt(flags);
}
