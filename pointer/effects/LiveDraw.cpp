/*
 * Draws strokes, lines and arrows straight onto a top-most overlay window as the mouse moves, with
 * no list of what was drawn, so an erase removes it for good. CScreenDrawImplement creates, shows
 * and hides the window and hands it mouse moves while live draw is on. OnHookMouseMove turns the
 * held keys into a drawing mode and carries on the stroke or line kept in the members between
 * moves. Activate applies the look, which makes the pen, before the window is shown and moves
 * arrive.
 */
#include "pointer/effects/LiveDraw.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "foundation/UiLanguage.h"
#include "pointer/effects/EffectSupport.h"
#include "pointer/app/TessalyOption.h"
#include "pointer/res/TessalyRes.h"

#include <cmath>

namespace {

const UINT_PTR kTopMostTimer = 2;
// White is both the blank background and the see-through colour, so anything drawn in pure white
// does not show.
const COLORREF kColourKey = RGB(255, 255, 255);

} // namespace

BEGIN_MESSAGE_MAP(CScreenDrawWnd, COverlayWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DISPLAYCHANGE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_RBUTTONUP()
    ON_COMMAND(CScreenDrawWnd::kClearCommand, OnClearCommand)
END_MESSAGE_MAP()

CScreenDrawWnd::CScreenDrawWnd()
    : COverlayWnd(kColourKey), m_hPen(nullptr), m_bFreehand(FALSE), m_ptLast{0, 0}, m_bLine(FALSE), m_ptStart{0, 0}, m_ptEnd{0, 0},
      m_nOutlineCount(-1), m_nSpread(0), m_nLength(0)
{
}

CScreenDrawWnd::~CScreenDrawWnd()
{
    if (m_hPen)
        ::DeleteObject(m_hPen);
}

void CScreenDrawWnd::MoveToMonitor()
{
    if (!GetSafeHwnd())
        return;
    const RECT monitor = effects::WorkingMonitorRect();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, monitor.left, monitor.top, monitor.right - monitor.left,
                   monitor.bottom - monitor.top, SWP_NOACTIVATE);
}

// Runs again on every option or display change, so the pen is replaced here rather than made once.
// The old pen can be deleted because OnHookMouseMove selects it out of its device context before
// it returns.
void CScreenDrawWnd::ApplyLook()
{
    if (!GetSafeHwnd())
        return;
    CTessalyOption& option = effects::Option();
    MoveToMonitor();
    SetOpacity(option.m_nLiveDrawOpacity, kColourKey);
    if (m_hPen)
        ::DeleteObject(m_hPen);
    m_hPen = ::CreatePen(PS_SOLID, option.m_nLiveDrawPenSize, static_cast<COLORREF>(option.m_crLiveDraw));
}

void CScreenDrawWnd::Clear()
{
    if (!GetSafeHwnd())
        return;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // What was on show is gone: a line still held starts over from a blank.
    m_outlinePoints.clear();
    // With the outline kept, the next move would draw it a second time to remove it, and on the
    // blank window that would bring it back. m_bLine and m_ptStart stay, so a held line goes on
    // from its old start.
    m_outlineTypes.clear();
    m_nOutlineCount = -1;
}

// Touches only the state, not the picture. Activate calls it after Clear, so that the next move
// begins a new stroke instead of joining up with an old point.
void CScreenDrawWnd::ResetStroke()
{
    m_bFreehand = FALSE;
    m_bLine = FALSE;
    m_outlinePoints.clear();
    m_outlineTypes.clear();
    m_nOutlineCount = -1;
}

// Goes back from the tip by length along the line's direction (ux, uy), then sideways by spread
// along the normal (nx, ny), once to each side. For start (0,0), tip (100,0), spread 10 and length
// 16 the barbs are (84,10) and (84,-10).
void CScreenDrawWnd::ArrowBarbs(POINT start, POINT tip, int spread, int length, POINT& barb1, POINT& barb2)
{
    const double theta = std::atan2(static_cast<double>(tip.y - start.y), static_cast<double>(tip.x - start.x));
    const double ux = std::cos(theta), uy = std::sin(theta);
    const double nx = -uy, ny = ux;
    barb1.x = tip.x + static_cast<int>(-length * ux + spread * nx);
    barb1.y = tip.y + static_cast<int>(-length * uy + spread * ny);
    barb2.x = tip.x + static_cast<int>(-length * ux - spread * nx);
    barb2.y = tip.y + static_cast<int>(-length * uy - spread * ny);
}

// The caller sets the raster operation: under R2_NOTXORPEN the first call shows the outline and a
// second call with the same points removes it.
void CScreenDrawWnd::DrawOutline(HDC dc)
{
    if (m_nOutlineCount > 0)
        ::PolyDraw(dc, m_outlinePoints.data(), m_outlineTypes.data(), m_nOutlineCount);
}

// The first move with the keys held only notes the starting point; later moves draw. Letting the
// keys go ends the stroke at the next move and leaves its last state on the window.
void CScreenDrawWnd::OnHookMouseMove(int flags, int x, int y)
{
    if (!GetSafeHwnd() || !effects::IsLiveDrawOn() || !effects::IsOnWorkingMonitor(POINT{x, y}))
        return;
    try {
        BOOL freehand = FALSE, line = FALSE, arrow = FALSE;
        CTessalyOption& option = effects::Option();
        // Ctrl and Shift as the move came, Alt and Windows as they are now
        // (the move does not carry them).
        int held = 0;
        if ((flags & MK_CONTROL) || ::GetAsyncKeyState(VK_CONTROL) < 0)
            held |= ModifierCtrl;
        if ((flags & MK_SHIFT) || ::GetAsyncKeyState(VK_SHIFT) < 0)
            held |= ModifierShift;
        if (::GetAsyncKeyState(VK_MENU) < 0)
            held |= ModifierAlt;
        if (::GetAsyncKeyState(VK_LWIN) < 0 || ::GetAsyncKeyState(VK_RWIN) < 0)
            held |= ModifierWin;
        option.GetDrawModesOf(held, freehand, line, arrow);
        // The outline is left in the members but m_bLine is now off, so the next line does not
        // erase this one: that is how a finished line stays.
        if (!freehand && !line && !arrow) {
            m_bFreehand = FALSE;
            m_bLine = FALSE;
            return;
        }
        effects::KeepTopMost(m_hWnd);
        // The drawing follows the cursor's present position in client coordinates; x and y served
        // only for the monitor test.
        POINT cursor;
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        HDC dc = ::GetDC(m_hWnd);
        if (!dc)
            return;
        HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(option.m_crLiveDraw));
        HGDIOBJ oldPen = ::SelectObject(dc, m_hPen);
        HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        if (line || arrow) {
            m_bFreehand = FALSE;
            // This mode gives NOT (screen XOR pen). On white it yields the pen colour itself, and
            // applying it twice restores what was there, so the line can stretch over earlier
            // drawing without harming it.
            const int oldRop = ::SetROP2(dc, R2_NOTXORPEN);
            if (m_nOutlineCount > 0 && m_bLine)
                DrawOutline(dc); // drawn twice: gone
            m_outlinePoints.clear();
            m_outlineTypes.clear();
            m_nOutlineCount = -1;
            if (m_bLine) {
                m_ptEnd = cursor;
                // A plain line has 2 points. An arrow adds 4, two strokes that each start at the
                // tip, so the count becomes 6.
                m_outlinePoints = {m_ptStart, m_ptEnd};
                m_outlineTypes = {PT_MOVETO, PT_LINETO};
                if (arrow) {
                    POINT barb1, barb2;
                    ArrowBarbs(m_ptStart, m_ptEnd, m_nSpread, m_nLength, barb1, barb2);
                    m_outlinePoints.insert(m_outlinePoints.end(), {m_ptEnd, barb1, m_ptEnd, barb2});
                    m_outlineTypes.insert(m_outlineTypes.end(), {PT_MOVETO, PT_LINETO, PT_MOVETO, PT_LINETO});
                }
                m_nOutlineCount = static_cast<int>(m_outlinePoints.size());
                DrawOutline(dc);
            } else {
                m_bLine = TRUE;
                m_ptStart = m_ptEnd = cursor;
                // The head grows with the pen: a pen size of 5 gives a spread of 10 and a length
                // of 16. Both are fixed when the line starts and hold until the next one.
                m_nSpread = option.m_nLiveDrawPenSize + 5;
                m_nLength = 2 * option.m_nLiveDrawPenSize + 6;
            }
            ::SetROP2(dc, oldRop);
        } else {
            // Going over to freehand drops the outline without erasing it, so the line becomes
            // part of the drawing.
            m_bLine = FALSE;
            m_outlinePoints.clear();
            m_outlineTypes.clear();
            m_nOutlineCount = -1;
            if (m_bFreehand) {
                if (cursor.x != m_ptLast.x || cursor.y != m_ptLast.y) {
                    ::MoveToEx(dc, m_ptLast.x, m_ptLast.y, nullptr);
                    ::LineTo(dc, cursor.x, cursor.y);
                    m_ptLast = cursor;
                }
            } else {
                m_bFreehand = TRUE;
                m_ptLast = cursor;
            }
        }
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(brush);
        ::ReleaseDC(m_hWnd, dc);
    } catch (...) {
        LogCurrentException(L"CScreenDrawWnd", L"OnHookMouseMove");
        m_bFreehand = FALSE;
        m_bLine = FALSE;
    }
}

// Only validates the window. Strokes are not recorded, so there is nothing to draw again here.
void CScreenDrawWnd::OnPaint()
{
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

void CScreenDrawWnd::OnTimer(UINT_PTR id)
{
    if (id == kTopMostTimer)
        effects::KeepTopMost(m_hWnd);
}

void CScreenDrawWnd::OnDisplayChange(UINT, int, int)
{
    if (effects::IsLiveDrawOn())
        ApplyLook();
}

void CScreenDrawWnd::OnLButtonDblClk(UINT, CPoint)
{
    Clear();
    Default();
}

void CScreenDrawWnd::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_BACK || key == VK_ESCAPE || key == VK_DELETE)
        Clear();
    Default();
}

// The chosen item comes back to this window as a WM_COMMAND, which the message map sends to
// OnClearCommand.
void CScreenDrawWnd::OnRButtonUp(UINT, CPoint)
{
    // The menu's second pop-up holds "&Clear"; a menu resource without it
    // still gets the command.
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TESSALY_MENU));
    HMENU popup = menu ? ::GetSubMenu(menu, 1) : nullptr;
    HMENU own = nullptr;
    if (menu)
        LangLocalizeMenu(menu, IDR_TESSALY_MENU);
    if (!popup) {
        own = ::CreatePopupMenu();
        ::AppendMenuW(own, MF_STRING, kClearCommand, L"&Clear");
        popup = own;
    }
    POINT cursor;
    ::GetCursorPos(&cursor);
    ::TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, m_hWnd, nullptr);
    // Only a pop-up made here needs its own DestroyMenu; one taken from the resource goes with its
    // parent menu.
    if (own)
        ::DestroyMenu(own);
    if (menu)
        ::DestroyMenu(menu);
    Default();
}

void CScreenDrawWnd::OnClearCommand()
{
    Clear();
}

BOOL CScreenDrawImplement::Create()
{
    return m_window.Create();
}

void CScreenDrawImplement::Destroy()
{
    if (m_window.GetSafeHwnd()) {
        m_window.KillTimer(kTopMostTimer);
        m_window.DestroyWindow();
    }
}

void CScreenDrawImplement::ApplyOptions()
{
    m_window.ApplyLook();
}

// Switching either way wipes the drawing and the stroke state, so each session starts blank.
// Clearing comes before ShowWindow, so old strokes do not flash up. The window is shown without
// activation, to leave the keyboard focus where it is.
BOOL CScreenDrawImplement::Activate(BOOL on)
{
    if (!m_window.GetSafeHwnd())
        return FALSE;
    m_window.ApplyLook();
    m_window.Clear();
    m_window.ResetStroke();
    if (on) {
        m_window.ShowWindow(SW_SHOWNOACTIVATE);
        // Every 5 seconds OnTimer lifts the window to the top again, in case another top-most
        // window has come above it.
        m_window.SetTimer(kTopMostTimer, 5000, nullptr);
        effects::KeepTopMost(m_window.GetSafeHwnd());
    } else {
        m_window.ShowWindow(SW_HIDE);
        m_window.KillTimer(kTopMostTimer);
    }
    return TRUE;
}

void CScreenDrawImplement::OnMouseMove(int flags, int x, int y)
{
    if (effects::IsLiveDrawOn())
        m_window.OnHookMouseMove(flags, x, y);
}

void CScreenDrawImplement::ClearDrawing()
{
    m_window.Clear();
}
