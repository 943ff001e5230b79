/*
 * Runs a dialog as a shell app bar that docks at a screen edge, floats, or hides at its edge until
 * only a strip shows. SetState changes the state and informs the shell through AppBarMessage; a
 * drag proposes a state in OnMoving and commits it in OnExitSizeMove. SlideAutohideBar shows or
 * hides the bar through SlideWindow, whose steps a timer plays. FinishSlide completes a running
 * slide before new work measures the window, as a rectangle taken halfway would be wrong.
 * InitAppBar needs an existing window and comes before the docking calls.
 */
#include "whiteboard/deskbar/DeskBarDlg.h"

#include "foundation/Guarded.h"
#include "foundation/MonitorApi.h"
#include "foundation/Monitors.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/deskbar/AppBarShell.h"

#include <cmath>
#include <cstdlib>

namespace {

const wchar_t kClass[] = L"CDeskBarDlg";
// A registered message number is unique in the session, so it cannot collide with a WM_USER
// message of a derived dialog.
const UINT g_nShellNoticesMessage = ::RegisterWindowMessageW(L"QuorvinAppBarShellNotices");
// Bits, so that both notices can wait together in m_uPendingShellNotices.
const UINT kNoticeActivate = 1, kNoticePosChanged = 2;

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

void SetPosition(RECT& r, int x, int y)
{
    ::OffsetRect(&r, x - r.left, y - r.top);
}

} // namespace

// Returns the corners between the two ends, leaving out both: the bar is already at the first, and
// FinishSlide sets the last exactly. Movement is along one axis, horizontal as soon as the left
// edges differ, with the other coordinate taken from the target. A later slide from 0 to -200
// takes 10 steps of 20 and gives nine corners, -20 to -180.
std::vector<POINT> AppBarSlidePositions(const RECT& from, const RECT& to, BOOL bFirstSlide)
{
    std::vector<POINT> positions;
    const BOOL bHorizontal = from.left != to.left;
    const int distance = bHorizontal ? std::abs(from.left - to.left) : std::abs(from.top - to.top);
    int steps = bFirstSlide ? 40 : 10;
    double step = static_cast<double>(distance) / steps;
    // Short ways get whole-pixel steps: a distance of 6 in 10 steps would move 0.6 at a time, so
    // it becomes 6 steps of 1. A distance of 0 or 1 gives no corners, and the caller jumps.
    if (step < 1.0) {
        step = 1.0;
        steps = distance;
    }
    for (int i = 1; i < steps; ++i) {
        // Computed from the step number rather than added up, so that truncation errors do not
        // accumulate.
        const int shift = static_cast<int>(i * step);
        POINT p = {to.left, to.top};
        if (bHorizontal)
            p.x = from.left + (to.left > from.left ? shift : -shift);
        else
            p.y = from.top + (to.top > from.top ? shift : -shift);
        positions.push_back(p);
    }
    return positions;
}

// Shared by all bars: the first hide of one of them uses up the tip until a bar is undocked.
BOOL CDeskBarDlg::s_bFirstHideNotified = FALSE;

IMPLEMENT_DYNAMIC(CDeskBarDlg, CDialog)

BEGIN_MESSAGE_MAP(CDeskBarDlg, CDialog)
    ON_WM_ENTERSIZEMOVE()
    ON_MESSAGE(WM_MOVING, &CDeskBarDlg::OnMoving)
    ON_WM_EXITSIZEMOVE()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_NCMOUSEMOVE, &CDeskBarDlg::OnNcMouseMove)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_REGISTERED_MESSAGE(g_nShellNoticesMessage, &CDeskBarDlg::OnShellNotices)
END_MESSAGE_MAP()

CDeskBarDlg::CDeskBarDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_bDocked(TRUE), m_bAutoHideArmed(TRUE),
      m_nStripWidth(::GetSystemMetrics(SM_CXDLGFRAME)), m_nStripHeight(::GetSystemMetrics(SM_CYDLGFRAME)),
      m_bClickMode(FALSE), m_hEdgeCursor{}, m_bFirstSlide(TRUE), m_nLastDockedEdge(AppBarLeft), m_bInTaskBar(TRUE),
      m_bRegistered(FALSE), m_bFirstDeactivationPending(FALSE), m_uCallbackMsg(0), m_uLastShellState(0),
      m_nState(AppBarNone), m_bAutoHide(TRUE), m_uOptionFlags(AppBarAllowLeftRight | AppBarAllowTopBottom | AppBarAllowFloat),
      m_nProposedState(AppBarNone), m_bShown(FALSE), m_nSlideStep(-1), m_rcSlideTarget{}, m_dropTarget(this)
{
    m_rcFloat.SetRectEmpty();
    m_rcSaved.SetRectEmpty();
}

CDeskBarDlg::~CDeskBarDlg()
{
    m_dropTarget.Revoke();
}

// Fills a fresh APPBARDATA for each call. The rectangle goes both ways, since the shell adjusts it
// for ABM_QUERYPOS and ABM_SETPOS. What the result means depends on the message: a window handle
// for ABM_GETAUTOHIDEBAR, success or failure for ABM_SETAUTOHIDEBAR.
UINT_PTR CDeskBarDlg::AppBarMessage(DWORD dwMessage, int nEdge, LPARAM lParam, LPRECT pRect)
{
    APPBARDATA abd = {};
    abd.cbSize = sizeof(abd);
    abd.hWnd = m_hWnd;
    abd.uCallbackMessage = m_uCallbackMsg;
    abd.uEdge = static_cast<UINT>(nEdge);
    if (pRect)
        abd.rc = *pRect;
    abd.lParam = lParam;
    const UINT_PTR result = AppBarShell().Message(dwMessage, &abd);
    if (pRect)
        *pRect = abd.rc;
    return result;
}

void CDeskBarDlg::InitAppBar(int nLastEdge, BOOL bDocked)
{
    m_nLastDockedEdge = nLastEdge;
    m_bDocked = bDocked;
    m_bFirstDeactivationPending = TRUE;
    m_dropTarget.Register(m_hWnd);
    // A bar that docks leaves the task bar straight away: putting it there
    // first would show and hide the window once for nothing.
    if (!bDocked)
        ShowInTaskBar(TRUE);
    // For a bar that is not docked this ends early, because nothing is registered yet.
    AppBarDocking(bDocked);
}

// Registers the bar with the shell or takes it out. Repeating the same request does nothing beyond
// finishing a slide. A newly registered bar starts out floating at its present place.
void CDeskBarDlg::AppBarDocking(BOOL bRegister)
{
    Guarded(kClass, L"AppBarDocking", [&] {
        FinishSlide();
        if (bRegister) {
            if (m_bRegistered)
                return;
            // Set before the window is touched, because the handlers those calls trigger test it.
            m_bRegistered = TRUE;
            WINDOWPLACEMENT wp = {sizeof(wp)};
            if (::GetWindowPlacement(m_hWnd, &wp) && wp.showCmd == SW_SHOWMINIMIZED) {
                // A minimized window reports a parked position off the screen. It is restored
                // first so that m_rcFloat below receives a usable rectangle.
                wp.showCmd = SW_RESTORE;
                ::SetWindowPlacement(m_hWnd, &wp);
            }
            if (!m_bClickMode)
                SetTimer(kAppBarHideTimer, 500, nullptr);
            // The starting point against which a later ABN_STATECHANGE is compared.
            m_uLastShellState = static_cast<UINT>(AppBarMessage(ABM_GETSTATE, 0, 0));
            // The shell takes position requests from registered bars, so this precedes SetState.
            AppBarMessage(ABM_NEW, 0, 0);
            MimicState(ABS_AUTOHIDE | ABS_ALWAYSONTOP, m_uLastShellState);
            ::GetWindowRect(m_hWnd, &m_rcFloat);
            SetState(AppBarFloat);
            // A floating bar is out. Counted as hidden, its first activation
            // would slide it "in" and so cancel the hide at its edge that the
            // first deactivation is waiting for.
            m_bShown = TRUE;
            // Made topmost while still hidden: restacking the bar once it is
            // on the screen cost the start some 5 ms, and its first
            // activation (OnActivate) asks for the topmost band as well.
            ShowInTaskBar(FALSE, HWND_TOPMOST);
        } else {
            if (!m_bRegistered)
                return;
            KillTimer(kAppBarHideTimer);
            SetState(AppBarNone);
            // Cleared after SetState has sent ABM_REMOVE. The activation notice that SetState
            // queued is then dropped in OnShellNotices.
            m_bRegistered = FALSE;
            ShowInTaskBar(TRUE);
            ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            ::UpdateWindow(m_hWnd);
            s_bFirstHideNotified = FALSE;
        }
    });
}

// The task bar looks at these styles as a window is shown, hence hide, restyle, show. The bar
// therefore ends up visible even if it was hidden before the call.
void CDeskBarDlg::ShowInTaskBar(BOOL bShow, HWND hWndInsertAfter)
{
    Guarded(kClass, L"ShowInTaskBar", [&] {
        m_bInTaskBar = bShow;
        ::ShowWindow(m_hWnd, SW_HIDE);
        LONG_PTR ex = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
        if (bShow)
            ex = (ex & ~static_cast<LONG_PTR>(WS_EX_TOOLWINDOW)) | WS_EX_APPWINDOW;
        else
            ex = (ex & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW)) | WS_EX_TOOLWINDOW;
        ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ex);
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED;
        // Null is also the value of HWND_TOP: without SWP_NOZORDER the call would raise the bar
        // instead of leaving its place in the stack.
        if (hWndInsertAfter == nullptr)
            flags |= SWP_NOZORDER;
        ::SetWindowPos(m_hWnd, hWndInsertAfter, 0, 0, 0, 0, flags);
        ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    });
}

// Brings the bar to an edge, to floating or out of the shell. Its own auto-hide edge is released
// before a new one is claimed, since the shell would otherwise still list the bar at the old edge.
// A refused edge returns early, without the notice and OnAppBarStateChange at the end.
void CDeskBarDlg::SetState(int nNewState)
{
    Guarded(kClass, L"SetState", [&] {
        // The rectangles below start from where the bar is, not from a step
        // of a slide still on its way.
        FinishSlide();
        // An edge that another bar holds is refused before anything changes:
        // giving up this bar's own auto-hide registration first would leave
        // it hidden at its edge with no registration to bring it back.
        if (nNewState >= AppBarLeft && nNewState <= AppBarBottom) {
            const HWND holder = reinterpret_cast<HWND>(AppBarMessage(ABM_GETAUTOHIDEBAR, nNewState, 0));
            if (holder != nullptr && holder != m_hWnd)
                return;
        }
        // The shell is asked which edge the bar holds rather than trusting m_nState. The flag
        // spares these queries when no edge has been claimed.
        for (int edge = AppBarLeft; m_bMayHoldAutoHideEdge && edge <= AppBarBottom; ++edge) {
            if (reinterpret_cast<HWND>(AppBarMessage(ABM_GETAUTOHIDEBAR, edge, 0)) == m_hWnd) {
                AppBarMessage(ABM_SETAUTOHIDEBAR, edge, FALSE);
                break;
            }
        }
        m_bMayHoldAutoHideEdge = FALSE;
        if (nNewState == AppBarFloat) {
            m_nState = AppBarFloat;
            RECT empty = {};
            // An empty rectangle asks for no reserved screen space.
            AppBarMessage(ABM_SETPOS, AppBarFloat, 0, &empty);
            ::SetWindowPos(m_hWnd, nullptr, m_rcFloat.left, m_rcFloat.top, m_rcFloat.Width(), m_rcFloat.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (nNewState == AppBarNone) {
            m_nState = AppBarNone;
            AppBarMessage(ABM_REMOVE, 0, 0);
        } else {
            // Applies to a bar without auto-hide too: it does not dock where an auto-hidden one is
            // registered.
            if (AppBarMessage(ABM_GETAUTOHIDEBAR, nNewState, 0) != 0)
                return;
            const int nOld = m_nState;
            m_nState = nNewState;
            // The shell grants one auto-hidden bar per edge. If it refuses, the old state returns,
            // the user is told, and auto-hide stays off for later docking.
            if (m_bAutoHide && !AppBarMessage(ABM_SETAUTOHIDEBAR, GetState(), TRUE)) {
                m_bAutoHide = FALSE;
                m_nState = nOld;
                ShowAutohideConflict();
                return;
            }
            m_bMayHoldAutoHideEdge = m_bAutoHide;
            m_nLastDockedEdge = m_nState;
            RECT rc;
            ::GetWindowRect(m_hWnd, &rc);
            GetRect(GetState(), &rc);
            if (m_bAutoHide) {
                // An auto-hidden bar lies over other windows and reserves nothing. A bar that
                // stays out reserves its rectangle, which the shell may change before the bar
                // moves there.
                RECT empty = {};
                AppBarMessage(ABM_SETPOS, AppBarLeft, 0, &empty);
            } else {
                AppBarMessage(ABM_SETPOS, GetState(), 0, &rc);
            }
            // GetRect gave the place of a bar that is out; this shifts it to the strip position if
            // the bar counts as hidden.
            AdjustLocationForAutohide(m_bShown, &rc);
            SlideWindow(rc);
        }
        NoteShellNotice(ABM_ACTIVATE);
        OnAppBarStateChange(FALSE, nNewState);
    });
}

// Sets the two sides that the edge determines and leaves the others as passed in, so the caller
// must fill the rectangle first. The size comes from the window itself: 300 wide at the right of a
// 1920 screen gives 1620 to 1920. Floating accepts the rectangle unchanged.
BOOL CDeskBarDlg::GetRect(int nEdge, LPRECT pRect)
{
    return Guarded(kClass, L"GetRect", FALSE, [&] {
        if (nEdge == AppBarFloat)
            return TRUE;
        CMonitorApi& api = MonitorApi();
        const int W = api.GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int H = GetScreenHeight();
        RECT window;
        ::GetWindowRect(m_hWnd, &window);
        const int cx = Width(window), cy = Height(window);
        switch (nEdge) {
        case AppBarLeft: pRect->left = 0; pRect->right = cx; break;
        case AppBarTop: pRect->top = 0; pRect->bottom = cy; break;
        case AppBarRight: pRect->right = W; pRect->left = W - cx; break;
        case AppBarBottom: pRect->bottom = H; pRect->top = H - cy; break;
        default: return FALSE;
        }
        // The shell moves the proposal clear of the task bar and other bars. An auto-hidden bar
        // skips this because it may overlap them.
        if (!m_bAutoHide)
            AppBarMessage(ABM_QUERYPOS, nEdge, 0, pRect);
        return TRUE;
    });
}

int CDeskBarDlg::GetScreenHeight()
{
    return MonitorApi().GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

void CDeskBarDlg::GetAllowedSideEdges(BOOL* pRight, BOOL* pLeft)
{
    *pRight = TRUE;
    *pLeft = TRUE;
}

// Chooses a docking state for a pointer position. With floating allowed, the interior of the
// desktop means floating, and a border as wide as a scroll bar means docking. There the nearer
// edge is found from the diagonals, within the directions that uFlags allows.
int CDeskBarDlg::GetEdgeFromPoint(UINT uFlags, int x, int y)
{
    return Guarded(kClass, L"GetEdgeFromPoint", static_cast<int>(AppBarFloat), [&] {
        BOOL bRight = TRUE, bLeft = TRUE;
        GetAllowedSideEdges(&bRight, &bLeft);
        CMonitorApi& api = MonitorApi();
        if (uFlags & AppBarAllowFloat) {
            RECT virt;
            CMonitors::GetVirtualDesktopRect(&virt); // right and bottom hold width and height
            RECT inner = {virt.left, virt.top, virt.left + virt.right, virt.top + virt.bottom};
            ::InflateRect(&inner, -::GetSystemMetrics(SM_CXVSCROLL), -::GetSystemMetrics(SM_CYHSCROLL));
            const POINT pt = {x, y};
            if (::PtInRect(&inner, pt) || !(uFlags & (AppBarAllowLeftRight | AppBarAllowTopBottom)))
                return static_cast<int>(AppBarFloat);
        }
        const int W = api.GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int H = GetScreenHeight();
        const long long dx = x - W / 2, dy = y - H / 2;
        int edge;
        // Compares the point with the screen's diagonals without dividing, in 64 bits so that the
        // products fit. At (100, 300) on 1920 by 1080, dx is -860 and dy -240; 460800 is not above
        // 928800, so the left edge wins.
        if (std::llabs(dy) * W <= std::llabs(dx) * H && (uFlags & AppBarAllowLeftRight))
            edge = dx < 0 ? AppBarLeft : AppBarRight;
        else if (uFlags & AppBarAllowTopBottom)
            edge = dy < 0 ? AppBarTop : AppBarBottom;
        else
            edge = dx < 0 ? AppBarLeft : AppBarRight;
        // A side that the bar does not permit turns into floating instead of another edge.
        if ((edge == AppBarRight && !bRight) || (edge == AppBarLeft && !bLeft))
            edge = AppBarFloat;
        return edge;
    });
}

// Moves the rectangle between the shown and the hidden place, keeping its size. FALSE means that
// there is nothing to move, either because it is there already or because the bar is not
// auto-hidden at an edge. A left bar 300 wide with a strip of 3 hides at x = -297.
BOOL CDeskBarDlg::AdjustLocationForAutohide(BOOL bShow, LPRECT pRect)
{
    return Guarded(kClass, L"AdjustLocationForAutohide", FALSE, [&] {
        const int edge = GetState();
        if (!m_bAutoHide || edge < AppBarLeft || edge > AppBarBottom)
            return FALSE;
        const int W = MonitorApi().GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int H = GetScreenHeight();
        const int cx = Width(*pRect), cy = Height(*pRect);
        int x = pRect->left, y = pRect->top;
        switch (edge) {
        case AppBarLeft: x = bShow ? 0 : m_nStripWidth - cx; break;
        case AppBarTop: y = bShow ? 0 : m_nStripHeight - cy; break;
        case AppBarRight: x = bShow ? W - cx : W - m_nStripWidth; break;
        default: y = bShow ? H - cy : H - m_nStripHeight; break;
        }
        if (x == pRect->left && y == pRect->top)
            return FALSE;
        SetPosition(*pRect, x, y);
        return TRUE;
    });
}

// Shows or hides a registered bar, animated on request. For a floating bar or one without
// auto-hide no movement results, but the end work still runs.
void CDeskBarDlg::SlideAutohideBar(BOOL bShow, BOOL bSlide)
{
    if (!m_bRegistered)
        return;
    // A bar that is not auto-hidden at an edge is always out; one that is
    // stays where it was asked to be, also when it was there already (a
    // second hide must not count a hidden bar as out).
    const int edge = GetState();
    m_bShown = (m_bAutoHide && edge >= AppBarLeft && edge <= AppBarBottom) ? bShow : TRUE;
    // A show or hide from whatever cause uses up the special first deactivation.
    m_bFirstDeactivationPending = FALSE;
    // The pointer on the strip asks again with every move while the bar
    // slides out: that slide already goes there and keeps its steps.
    RECT rcRunning = m_rcSlideTarget;
    if (IsSliding() && bShow && bSlide && !AdjustLocationForAutohide(TRUE, &rcRunning))
        return;
    // Any other show or hide asked while a slide runs starts where that
    // slide ends.
    FinishSlide();
    // The first hide's tip points at the strip: told once the bar is there.
    auto then = [this, bShow] {
        if (!bShow && !s_bFirstHideNotified) {
            s_bFirstHideNotified = TRUE;
            OnHiddenAtEdge(GetState());
        }
    };
    RECT rc;
    ::GetWindowRect(m_hWnd, &rc);
    if (AdjustLocationForAutohide(bShow, &rc)) {
        // An invisible bar is moved directly, as nobody would see the steps.
        if (bSlide && ::IsWindowVisible(m_hWnd)) {
            SlideWindow(rc, then);
            return;
        }
        ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        ::UpdateWindow(m_hWnd);
    }
    // Reached when the bar jumped or was in place already; a slide runs this work itself on
    // arriving.
    then();
}

void CDeskBarDlg::MoveSlideStep(int x, int y)
{
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(m_hWnd);
}

// Starts a slide and normally returns before the bar has arrived, so work that depends on the
// arrival belongs in pfnThen. That function is kept after the call and must not refer to the
// caller's locals.
void CDeskBarDlg::SlideWindow(const RECT& target, std::function<void()> pfnThen)
{
    Guarded(kClass, L"SlideWindow", [&] {
        // The earlier slide's target and end work are still needed here; the assignments below
        // would overwrite them.
        FinishSlide();
        RECT current;
        ::GetWindowRect(m_hWnd, &current);
        m_rcSlideTarget = target;
        m_pfnSlideThen = std::move(pfnThen);
        m_slideSteps.clear();
        // Zero marks a slide as running and -1 means none. FinishSlide needs the mark even when no
        // steps are found.
        m_nSlideStep = 0;
        // While the page view draws over the screen the bar jumps: an
        // animation would show through the drawing.
        const int mode = g_pViewLink->GetDisplayMode();
        if (::IsWindowVisible(m_hWnd) && !::EqualRect(&current, &target) && mode != 2 && mode != 3) {
            // The first animated slide of a bar takes 40 steps, later ones 10. Jumps do not use up
            // the first one.
            const BOOL bFirst = m_bFirstSlide;
            m_bFirstSlide = FALSE;
            m_slideSteps = AppBarSlidePositions(current, target, bFirst);
        }
        // Without steps or without a timer the bar goes straight to the target, and the end work
        // still runs.
        if (m_slideSteps.empty() || !SetTimer(kAppBarSlideTimer, kAppBarSlideInterval, nullptr))
            FinishSlide();
    });
}

void CDeskBarDlg::StepSlide()
{
    // KillTimer leaves timer messages that are already queued, so one can arrive after the slide
    // has ended.
    if (!IsSliding()) {
        KillTimer(kAppBarSlideTimer);
        return;
    }
    if (m_nSlideStep < static_cast<int>(m_slideSteps.size())) {
        // Counted before the move: the move's own messages may ask for
        // another slide, which must not take this step again.
        const POINT p = m_slideSteps[m_nSlideStep++];
        MoveSlideStep(p.x, p.y);
        return;
    }
    // The tick after the last corner sets the exact target, including its size.
    FinishSlide();
}

void CDeskBarDlg::FinishSlide()
{
    // The end work may start the next slide: that one is finished too.
    while (IsSliding()) {
        KillTimer(kAppBarSlideTimer);
        // The slide is marked as over and its end work taken out before the window moves. Messages
        // raised by that move can call back into here, and would otherwise run the work twice.
        m_nSlideStep = -1;
        m_slideSteps.clear();
        std::function<void()> then = std::move(m_pfnSlideThen);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly.
        m_pfnSlideThen = nullptr;
        // Copied because the end work may start a slide with another target.
        const RECT target = m_rcSlideTarget;
        ::SetWindowPos(m_hWnd, nullptr, target.left, target.top, Width(target), Height(target),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::UpdateWindow(m_hWnd);
        if (then)
            then();
    }
}

// Abandons a slide where it stands and drops its end work, whereas FinishSlide would complete
// both.
void CDeskBarDlg::StopSlide()
{
    KillTimer(kAppBarSlideTimer);
    m_nSlideStep = -1;
    m_slideSteps.clear();
    m_pfnSlideThen = nullptr;
}

// Receives the shell's notifications, with the code in wParam and a flag in lParam.
LRESULT CDeskBarDlg::OnAppBarCallbackMsg(WPARAM wParam, LPARAM lParam)
{
    Guarded(kClass, L"OnAppBarCallbackMsg", [&] {
        switch (wParam) {
        case ABN_STATECHANGE: {
            const UINT state = static_cast<UINT>(AppBarMessage(ABM_GETSTATE, 0, 0));
            // Bit 2 reports a change of always-on-top and bit 1 one of auto-hide, measured against
            // the state last seen.
            UINT changed = 0;
            if ((state & ABS_ALWAYSONTOP) != (m_uLastShellState & ABS_ALWAYSONTOP))
                changed |= 2;
            if ((state & ABS_AUTOHIDE) != (m_uLastShellState & ABS_AUTOHIDE))
                changed |= 1;
            OnShellStateChange(changed, state);
            // Stored after the handler, which can still compare with the old value.
            m_uLastShellState = state;
            break;
        }
        case ABN_POSCHANGED: OnPosChanged(); break;
        case ABN_FULLSCREENAPP: OnFullScreenApp(static_cast<BOOL>(lParam)); break;
        case ABN_WINDOWARRANGE: OnWindowArrange(static_cast<BOOL>(lParam)); break;
        default: break;
        }
    });
    return 0;
}

// Docks again at the same edge so that the rectangle is agreed anew with the shell. Floating and
// auto-hidden bars reserve no space and need no such adjustment.
void CDeskBarDlg::OnPosChanged()
{
    if (GetState() != AppBarFloat && !m_bAutoHide)
        SetState(GetState());
}

void CDeskBarDlg::MimicState(UINT, UINT)
{
    // The bars keep their own auto-hide and topmost settings: none of them
    // asks to follow the taskbar's.
}

void CDeskBarDlg::ShowAutohideConflict()
{
    AfxMessageBox(L"There is already an auto hidden window on this edge. \nOnly one auto hidden window is allowed on "
                  L"each edge",
                  MB_OK);
}

// Leaves the shell without the restyling and showing that AppBarDocking(FALSE) adds, which a
// window being destroyed has no use for.
void CDeskBarDlg::UndockBar()
{
    KillTimer(kAppBarHideTimer);
    if (m_bRegistered)
        SetState(AppBarNone);
}

void CDeskBarDlg::RestoreBar()
{
    ::ShowWindow(m_hWnd, SW_RESTORE);
    SlideAutohideBar(TRUE, TRUE);
    ::SetForegroundWindow(m_hWnd);
    if (m_bDocked)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Brings a hidden bar out under a drag, so that its contents can be reached with the mouse button
// held down.
void CDeskBarDlg::ShowOnDragEnter()
{
    if (m_bDocked && m_bRegistered)
        SlideAutohideBar(TRUE, TRUE);
}

// A bar in the foreground stays out, and so does one that is closing, because OnClose disarms
// hiding.
BOOL CDeskBarDlg::ShouldAutoHide() const
{
    return m_bRegistered && m_bAutoHideArmed && ::GetForegroundWindow() != m_hWnd;
}

void CDeskBarDlg::OnEnterSizeMove()
{
    FinishSlide();
    // The proposal starts from the present state, so a drag that ends without a move message
    // changes nothing.
    if (m_bRegistered)
        m_nProposedState = GetState();
    Default();
}

LRESULT CDeskBarDlg::OnMoving(WPARAM, LPARAM lParam)
{
    Guarded(kClass, L"OnMoving", [&] {
        if (!m_bRegistered)
            return;
        POINT cursor;
        ::GetCursorPos(&cursor);
        const int x = cursor.x, y = cursor.y;
        // The key as it is now: the drag's own loop holds the keyboard.
        if ((::GetAsyncKeyState(VK_CONTROL) & 0x8000) && (m_uOptionFlags & AppBarAllowFloat))
            m_nProposedState = AppBarFloat;
        else
            m_nProposedState = GetEdgeFromPoint(m_uOptionFlags, x, y);
        // lParam points to the drag rectangle. Changing it and returning TRUE makes Windows use
        // the new one, so the bar snaps to the edge while the button is still down. For a floating
        // proposal it stays as dragged.
        GetRect(m_nProposedState, reinterpret_cast<LPRECT>(lParam));
        OnAppBarStateChange(TRUE, m_nProposedState);
    });
    return TRUE;
}

void CDeskBarDlg::OnExitSizeMove()
{
    Default();
    Guarded(kClass, L"OnExitSizeMove", [&] {
        if (!m_bRegistered)
            return;
        const int proposed = m_nProposedState;
        m_nProposedState = AppBarNone;
        // Recorded before SetState, which places a floating bar at m_rcFloat; without this the bar
        // would jump back to its previous floating place.
        if (proposed == AppBarFloat)
            ::GetWindowRect(m_hWnd, &m_rcFloat);
        SetState(proposed);
    });
}

void CDeskBarDlg::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CDialog::OnWindowPosChanged(lpwndpos);
    if (m_bRegistered)
        NoteShellNotice(ABM_WINDOWPOSCHANGED);
}

// Gathers shell notices instead of sending them from inside window messages. The first one posts a
// message and later ones just add their bit, so ten moves in a row lead to a single
// ABM_WINDOWPOSCHANGED. If posting fails, the notice is sent directly.
void CDeskBarDlg::NoteShellNotice(DWORD dwMessage)
{
    const UINT notice = dwMessage == ABM_ACTIVATE ? kNoticeActivate : kNoticePosChanged;
    if (m_uPendingShellNotices == 0 && !::PostMessageW(m_hWnd, g_nShellNoticesMessage, 0, 0)) {
        AppBarMessage(dwMessage, 0, 0);
        return;
    }
    m_uPendingShellNotices |= notice;
}

LRESULT CDeskBarDlg::OnShellNotices(WPARAM, LPARAM)
{
    const UINT pending = m_uPendingShellNotices;
    // Cleared before the shell is called, so that a notice arising meanwhile posts a new message.
    m_uPendingShellNotices = 0;
    // A bar that left the shell meanwhile has nothing more to tell it.
    if (!m_bRegistered)
        return 0;
    if (pending & kNoticeActivate)
        AppBarMessage(ABM_ACTIVATE, 0, 0);
    if (pending & kNoticePosChanged)
        AppBarMessage(ABM_WINDOWPOSCHANGED, 0, 0);
    return 0;
}

LRESULT CDeskBarDlg::OnNcMouseMove(WPARAM, LPARAM)
{
    // A hidden bar's strip is part of its frame: touching it brings the bar out.
    if (m_bRegistered && !m_bClickMode)
        SlideAutohideBar(TRUE, TRUE);
    return Default();
}

void CDeskBarDlg::OnSize(UINT nType, int cx, int cy)
{
    // A minimized bar is hidden completely; RestoreBar shows it again.
    if (nType == SIZE_MINIMIZED)
        ::ShowWindow(m_hWnd, SW_HIDE);
    CDialog::OnSize(nType, cx, cy);
}

// Serves two timers: one plays the slide, the other checks whether the pointer has left a bar that
// is out.
void CDeskBarDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAppBarSlideTimer) {
        Guarded(kClass, L"StepSlide", [&] { StepSlide(); });
        return;
    }
    if (nIDEvent != kAppBarHideTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    if (!m_bShown || !ShouldAutoHide())
        return;
    const DWORD pos = ::GetMessagePos();
    // The casts keep the sign, as monitors left of or above the primary one have negative
    // coordinates: 0xFF38 must read as -200, not 65336.
    const POINT pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    // A bar still sliding out is judged by where it is going.
    RECT rc = m_rcSlideTarget;
    if (!IsSliding())
        ::GetWindowRect(m_hWnd, &rc);
    ::InflateRect(&rc, 2 * ::GetSystemMetrics(SM_CXDOUBLECLK), 2 * ::GetSystemMetrics(SM_CYDOUBLECLK));
    // The rectangle was widened by twice the double-click size, so a pointer straying slightly
    // over the border does not hide the bar.
    if (!::PtInRect(&rc, pt))
        SlideAutohideBar(FALSE, TRUE);
}

void CDeskBarDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    Guarded(kClass, L"", [&] {
        if (!m_bRegistered)
            return;
        // Activation by a mouse click arrives as WA_CLICKACTIVE and takes neither branch; just the
        // notice at the end follows.
        if (nState == WA_ACTIVE) {
            if (m_bDocked && !m_bInTaskBar) {
                ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                if (!m_bShown) {
                    ::ShowWindow(m_hWnd, SW_RESTORE);
                    SlideAutohideBar(TRUE, TRUE);
                    ::SetForegroundWindow(m_hWnd);
                }
            }
        } else if (nState == WA_INACTIVE && m_bAutoHideArmed) {
            // Windows passes no window when the activated one belongs to another thread;
            // GetActiveWindow knows this thread's windows only and may return null as well.
            HWND hActivated = pWndOther ? pWndOther->GetSafeHwnd() : ::GetActiveWindow();
            DeactivateToEdge(hActivated);
        }
        NoteShellNotice(ABM_ACTIVATE);
    });
}

void CDeskBarDlg::DeactivateToEdge(HWND hActivated)
{
    // Walks up through parents and owners, so that a dialog or menu window belonging to the bar
    // does not make it hide. A null handle skips the walk and the bar hides.
    for (HWND h = hActivated; h != nullptr; h = ::GetParent(h)) {
        if (h == m_hWnd)
            return;
    }
    if (m_bFirstDeactivationPending) {
        m_nProposedState = m_nLastDockedEdge;
        RECT rc;
        ::GetWindowRect(m_hWnd, &rc);
        GetRect(m_nProposedState, &rc);
        m_bFirstDeactivationPending = FALSE;
    }
    SlideAutohideBar(FALSE, TRUE);
}

void CDeskBarDlg::OnClose()
{
    // Closing takes the activation away, and the bar must not start a hide on that account.
    m_bAutoHideArmed = FALSE;
    Default();
}

void CDeskBarDlg::OnDestroy()
{
    // A closing bar does no more of a slide's work.
    StopSlide();
    // Needs the window handle, by which the shell knows the bar. With the slide stopped above, the
    // FinishSlide inside SetState finds no end work to run.
    UndockBar();
    m_dropTarget.Revoke();
    CDialog::OnDestroy();
}

// In click mode the strip of a hidden bar shows a cursor of its own for the edge. Returning TRUE
// keeps Windows from setting another.
BOOL CDeskBarDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    const int edge = GetState();
    if (m_bClickMode && !m_bShown && edge >= AppBarLeft && edge <= AppBarBottom) {
        // Indexed by edge in the order left, top, right, bottom. The entry is the border facing
        // the screen, so a bar hidden at the left shows its right border.
        static const UINT kVisibleSide[4] = {HTRIGHT, HTBOTTOM, HTLEFT, HTTOP};
        // Tests bits rather than equality, so codes containing the side's bits pass too: for HTTOP
        // (12) also the top corners, 13 and 14.
        if ((nHitTest & kVisibleSide[edge]) == kVisibleSide[edge] && m_hEdgeCursor[edge]) {
            ::SetCursor(m_hEdgeCursor[edge]);
            return TRUE;
        }
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}
