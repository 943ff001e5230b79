/*
 * Shows the local time as a topmost popup whose window region is the lit digit bars and colon
 * dots. InitSegments lays out the bars and a bit pattern for each hour and minute. A one-second
 * timer flips the colon flag and rebuilds the region through UpdateTimeRegion or ApplyRegion,
 * while OnPaint draws the same bars with pens. Region and drawing both read the shown hour and
 * minute, so those fields must be set before either runs. The corner position is static and
 * outlives the window and its object.
 */
#include "whiteboard/tools/DesktopClock.h"

#include "framework/DC.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsClock.h"

// Zero in a coordinate means it has no position yet; the constructor and Create then fill in a
// default.
POINT CDesktopClock::s_ptClockPos = {0, 0};

namespace {
const COLORREF kDarkBlue = RGB(0, 0, 192);
const UINT_PTR kTickTimer = 1;
// Left edge of each digit place. A digit is 24 pixels wide, so the last one ends at 92 + 24 = 116,
// which is kWidth. The wider gap from 52 to 64 holds the colon, whose dots cover x 55 to 60.
const int kPlaces[4] = {0, 28, 64, 92};
const POINT kDots[2] = {{55, 14}, {55, 24}};
// Seven-segment encodings of 0-9 (bit 0 = segment a ... bit 6 = g).
const BYTE kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One bar's five lines: offset along the bar where the line starts and ends
// (end exclusive), for the five rows (or columns) across it.
const int kBarStart[5] = {2, 1, 0, 1, 2};
// The ends are exclusive because both users need that: CreateRectRgn leaves out its right and
// bottom edges, and LineTo leaves out its last pixel. Region and pen strokes therefore cover the
// same pixels.
const int kBarEnd[5] = {16, 17, 18, 17, 16};
const int kDotStart[5] = {1, 0, 0, 0, 1};
const int kDotEnd[5] = {5, 6, 6, 6, 5};

// CombineRgn needs an existing destination region, so callers pass one that was created, even if
// empty. The piece is only copied from and must be deleted here.
void AddRect(HRGN hRegion, int l, int t, int r, int b)
{
    HRGN piece = ::CreateRectRgn(l, t, r, b);
    ::CombineRgn(hRegion, hRegion, piece, RGN_OR);
    ::DeleteObject(piece);
}
} // namespace

BEGIN_MESSAGE_MAP(CDesktopClock, CToolWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_DISPLAYCHANGE()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CDesktopClock::CDesktopClock()
    : m_crDigit(kDarkBlue), m_crColon(kDarkBlue), m_hDigitPen(nullptr), m_hColonPen(nullptr), m_segments{},
      m_patterns{}, m_nShownHour(-1), m_nShownMinute(-1), m_bColonShown(TRUE)
{
    if (s_ptClockPos.x == 0)
        s_ptClockPos.x = ::GetSystemMetrics(SM_CXSCREEN) - 150;
    if (s_ptClockPos.y == 0)
        s_ptClockPos.y = ::GetSystemMetrics(SM_CYSCREEN) - 80;
    InitSegments();
}

CDesktopClock::~CDesktopClock()
{
    // Destroying the window here, while the object is still a CDesktopClock, lets OnDestroy save
    // the position and release the pens. It nulls them, so the checks below don't delete them
    // twice.
    if (HasWindow())
        DestroyWindow();
    if (m_hDigitPen)
        ::DeleteObject(m_hDigitPen);
    if (m_hColonPen)
        ::DeleteObject(m_hColonPen);
}

void CDesktopClock::InitSegments()
{
    for (int place = 0; place < 4; ++place) {
        const int p = kPlaces[place];
        // The order must follow the bits of kDigits, from a to g: top, upper right, lower right,
        // bottom, lower left, upper left, middle. The lowest bar starts at y 38 and is 5 thick,
        // which gives kHeight 43.
        const Segment segs[7] = {
            {p + 3, 0, 1}, {p + 19, 3, 2}, {p + 19, 22, 2}, {p + 3, 38, 1},
            {p + 0, 22, 2}, {p + 0, 3, 2}, {p + 3, 19, 1},
        };
        for (int i = 0; i < 7; ++i)
            m_segments[place][i] = segs[i];
    }
    // Tens digit in the high byte, ones digit in the low byte. Hour 17 gives 0x0607, from 0x06 for
    // 1 and 0x07 for 7.
    for (int h = 0; h < 24; ++h)
        m_patterns[h] = static_cast<WORD>((kDigits[h / 10] << 8) | kDigits[h % 10]);
    // Minutes follow the 24 hours, so minute 41 is entry 65 and the last entry is 83.
    for (int m = 0; m < 60; ++m)
        m_patterns[24 + m] = static_cast<WORD>((kDigits[m / 10] << 8) | kDigits[m % 10]);
}

BOOL CDesktopClock::Create()
{
    if (HasWindow())
        return TRUE;
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW, cls, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    InitSegments();
    RECT mon;
    g_ControlCenter.GetWorkMonitorRect(&mon);
    // A position saved on a larger or different monitor is pulled back from the right and bottom
    // edges. With mon.right at 1920, x is at most 1770, which leaves 34 pixels beside the 116 wide
    // clock.
    if (s_ptClockPos.x == 0 || s_ptClockPos.x > mon.right - 150)
        s_ptClockPos.x = mon.right - 150;
    if (s_ptClockPos.y == 0 || s_ptClockPos.y > mon.bottom - 80)
        s_ptClockPos.y = mon.bottom - 80;
    ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, s_ptClockPos.x, s_ptClockPos.y, kWidth, kHeight, SWP_NOACTIVATE);
    m_crDigit = m_crColon = kDarkBlue;
    if (m_hDigitPen)
        ::DeleteObject(m_hDigitPen);
    if (m_hColonPen)
        ::DeleteObject(m_hColonPen);
    m_hDigitPen = ::CreatePen(PS_SOLID, 1, m_crDigit);
    m_hColonPen = ::CreatePen(PS_SOLID, 1, m_crColon);
    // Forgetting the shown time makes UpdateTimeRegion build a region even if the minute is the
    // same as before the window was last closed; a new window has no region of its own.
    m_nShownHour = m_nShownMinute = -1;
    m_bColonShown = TRUE;
    // Runs before ShowWindow, so the window never appears as a full rectangle.
    UpdateTimeRegion(FALSE);
    SetTimer(kTickTimer, 1000, nullptr);
    g_ControlCenter.MoveToWorkMonitor(GetSafeHwnd());
    ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow();
    return TRUE;
}

// Callers pass either a region or a device context and null for the other. Sharing one walk over
// the bits keeps the shape and the painted bars alike.
void CDesktopClock::ForEachLitSegment(int nPlace, BYTE bits, HRGN hRegion, HDC hDC)
{
    for (int i = 0; i < 7; ++i) {
        if (!(bits & (1 << i)))
            continue;
        if (hRegion)
            AddBar(hRegion, m_segments[nPlace][i]);
        if (hDC)
            DrawBar(hDC, m_segments[nPlace][i]);
    }
}

void CDesktopClock::AddBar(HRGN hRegion, const Segment& s)
{
    for (int k = 0; k < 5; ++k) {
        if (s.orientation == 1)
            AddRect(hRegion, s.x + kBarStart[k], s.y + k, s.x + kBarEnd[k], s.y + k + 1);
        else
            AddRect(hRegion, s.x + k, s.y + kBarStart[k], s.x + k + 1, s.y + kBarEnd[k]);
    }
}

void CDesktopClock::DrawBar(HDC hDC, const Segment& s)
{
    for (int k = 0; k < 5; ++k) {
        if (s.orientation == 1) {
            ::MoveToEx(hDC, s.x + kBarStart[k], s.y + k, nullptr);
            ::LineTo(hDC, s.x + kBarEnd[k], s.y + k);
        } else {
            ::MoveToEx(hDC, s.x + k, s.y + kBarStart[k], nullptr);
            ::LineTo(hDC, s.x + k, s.y + kBarEnd[k]);
        }
    }
}

void CDesktopClock::AddDot(HRGN hRegion, int x, int y)
{
    for (int k = 0; k < 5; ++k)
        AddRect(hRegion, x + kDotStart[k], y + k, x + kDotEnd[k], y + k + 1);
}

void CDesktopClock::DrawDot(HDC hDC, int x, int y)
{
    for (int k = 0; k < 5; ++k) {
        ::MoveToEx(hDC, x + kDotStart[k], y + k, nullptr);
        ::LineTo(hDC, x + kDotEnd[k], y + k);
    }
}

void CDesktopClock::UpdateTimeRegion(BOOL bRedraw)
{
    SYSTEMTIME now;
    ToolsLocalTime(&now);
    if (now.wHour == m_nShownHour && now.wMinute == m_nShownMinute)
        return;
    // An hour or minute outside the pattern table leaves the last shown time standing.
    if (now.wHour > 23 || now.wMinute > 59)
        return;
    m_nShownHour = now.wHour;
    m_nShownMinute = now.wMinute;
    ApplyRegion(bRedraw);
}

void CDesktopClock::ApplyRegion(BOOL bRedraw)
{
    if (m_nShownHour < 0 || m_nShownHour > 23 || m_nShownMinute < 0 || m_nShownMinute > 59)
        return;
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    const WORD hour = m_patterns[m_nShownHour], minute = m_patterns[24 + m_nShownMinute];
    ForEachLitSegment(0, HIBYTE(hour), hRegion, nullptr);
    ForEachLitSegment(1, LOBYTE(hour), hRegion, nullptr);
    ForEachLitSegment(2, HIBYTE(minute), hRegion, nullptr);
    ForEachLitSegment(3, LOBYTE(minute), hRegion, nullptr);
    if (m_bColonShown)
        for (const POINT& dot : kDots)
            AddDot(hRegion, dot.x, dot.y);
    // Once set, the region belongs to the system and must not be deleted or reused here. Without a
    // window it is still ours and is freed.
    if (HasWindow())
        ::SetWindowRgn(GetSafeHwnd(), hRegion, bRedraw);
    else
        ::DeleteObject(hRegion);
}

void CDesktopClock::DrawColon(HDC hDC)
{
    HGDIOBJ old = ::SelectObject(hDC, m_hColonPen);
    for (const POINT& dot : kDots)
        DrawDot(hDC, dot.x, dot.y);
    ::SelectObject(hDC, old);
}

void CDesktopClock::OnPaint()
{
    CPaintDC dc(this);
    if (m_nShownHour < 0 || m_nShownHour > 23 || m_nShownMinute < 0 || m_nShownMinute > 59)
        return;
    HDC hDC = dc.GetSafeHdc();
    HGDIOBJ old = ::SelectObject(hDC, m_hDigitPen);
    const WORD hour = m_patterns[m_nShownHour], minute = m_patterns[24 + m_nShownMinute];
    ForEachLitSegment(0, HIBYTE(hour), nullptr, hDC);
    ForEachLitSegment(1, LOBYTE(hour), nullptr, hDC);
    ForEachLitSegment(2, HIBYTE(minute), nullptr, hDC);
    ForEachLitSegment(3, LOBYTE(minute), nullptr, hDC);
    ::SelectObject(hDC, old);
    // The colon is drawn even while hidden: the window region leaves its dots out then and clips
    // the strokes.
    DrawColon(hDC);
}

void CDesktopClock::OnTimer(UINT_PTR /*nIDEvent*/)
{
    const int hour = m_nShownHour, minute = m_nShownMinute;
    // Flipped before the update, so that a region built for a new minute already has the right
    // colon state. Each tick then builds the region once, either in UpdateTimeRegion or below.
    m_bColonShown = !m_bColonShown;
    UpdateTimeRegion(TRUE);
    // The time did not change: the colon alone comes or goes.
    if (hour == m_nShownHour && minute == m_nShownMinute)
        ApplyRegion(TRUE);
}

LRESULT CDesktopClock::OnNcHitTest(CPoint /*point*/)
{
    // Calling every point a caption lets the system move the window when any lit part is dragged.
    return HTCAPTION;
}

BOOL CDesktopClock::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    return TRUE;
}

void CDesktopClock::OnClose()
{
    DestroyWindow();
}

void CDesktopClock::OnDestroy()
{
    RECT rc;
    // The rectangle must be read while the window still exists; this is where the position for the
    // next Create comes from.
    GetWindowRect(&rc);
    s_ptClockPos = POINT{rc.left, rc.top};
    CToolWnd::OnDestroy();
    KillTimer(kTickTimer);
    if (m_hDigitPen)
        ::DeleteObject(m_hDigitPen);
    if (m_hColonPen)
        ::DeleteObject(m_hColonPen);
    // Nulled so that neither the destructor nor a later Create deletes the same pens again.
    m_hDigitPen = m_hColonPen = nullptr;
}

void CDesktopClock::OnDisplayChange(UINT /*nImageDepth*/, int /*cxScreen*/, int /*cyScreen*/)
{
    KeepInsideWorkMonitor(GetSafeHwnd());
}

void CDesktopClock::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/) {}
