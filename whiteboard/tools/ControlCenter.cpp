/*
 * Coordinates the presentation tools: it creates and deletes their window objects, keeps the work
 * mode and page, and lays everything out on the working monitor. CreateToolWindows fills the tool
 * pointers and vEnd empties them, so the methods between test a pointer and its window before use.
 * Changing pages or starting the timer first stops what was running and then records the new mode
 * in m_nMode, which bSwitchMode reads to restore the right windows after hiding them. Methods that
 * need the monitor go through m_WorkMonitor, mostly after RevalidateWorkMonitor has replaced a
 * lost one with the primary.
 */
#include "whiteboard/tools/ControlCenter.h"

#include "foundation/Guarded.h"
#include "foundation/MonitorApi.h"
#include "framework/WinApp.h"
#include "framework/WinThread.h"
#include "whiteboard/app/AppWiring.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/tools/ArrowToolWnd.h"
#include "whiteboard/tools/ClockWnd.h"
#include "whiteboard/tools/CurtainWnd.h"
#include "whiteboard/tools/DesktopClock.h"
#include "whiteboard/tools/LightWnd.h"
#include "whiteboard/tools/SpotLightWnd.h"
#include "whiteboard/tools/ToolsPeers.h"
#include "whiteboard/tools/WindowCapture.h"
#include "whiteboard/tools/ZoomWnd.h"

// Constructed before the program's entry point runs, so the constructor makes no tool objects;
// that waits for CreateToolWindows.
CControlCenter g_ControlCenter;

CControlCenter::CControlCenter()
    : m_nPageId(kScreenPageId), m_nMode(ModeIdle), m_nCurTool(ToolNone), m_bKeepTool(FALSE), m_bZoomOn(FALSE),
      m_bHidden(FALSE), m_hKeyboard(nullptr), m_dwKeyboardPid(0), m_WorkMonitor(CMonitors::GetPrimaryMonitor()),
      m_pDesktopClock(nullptr), m_pArrow(nullptr), m_pSpotLight(nullptr), m_pCurtain(nullptr), m_pZoom(nullptr),
      m_pBlank(nullptr), m_pClock(nullptr), m_pTimerWnd(nullptr)
{
    ::InitializeCriticalSection(&m_csTools);
}

CControlCenter::~CControlCenter()
{
    // Cleared only when it still points here, so a link that has since been set to another object
    // is left alone.
    if (g_pToolsLink == this)
        g_pToolsLink = nullptr;
    ::DeleteCriticalSection(&m_csTools);
    // The tools change the pointer's look; the system's cursors come back.
    ::SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, SPIF_SENDCHANGE);
}

// --- life ---

BOOL CControlCenter::CreateToolWindows()
{
    // Each object is made only while its pointer is null, so a repeated call keeps the existing
    // tools and their windows.
    if (!m_pSpotLight)
        m_pSpotLight = new CSpotLightWnd;
    if (!m_pCurtain)
        m_pCurtain = new CCurtainWnd;
    if (!m_pDesktopClock)
        m_pDesktopClock = new CDesktopClock;
    if (!m_pArrow)
        m_pArrow = new CArrowToolWnd;
    if (!m_pZoom)
        m_pZoom = new CZoomWnd;
    // The timer display: the program's own unless a stand-in is wired.
    if (!IsWired(g_pTimerDisplayLink) && !m_pTimerWnd) {
        m_pTimerWnd = new CClockWnd;
        WireTimerDisplay(m_pTimerWnd);
    }
    // Callers use this interface pointer whether the display is the controller's own or was wired
    // from elsewhere; m_pTimerWnd alone says which object has to be deleted.
    m_pClock = g_pTimerDisplayLink;
    if (!m_pBlank)
        m_pBlank = new CLightWnd;
    CCoreVantor::GetInstance().m_option.RegisterHotKeys();
    // The capture library learns the product's name once, as the program
    // starts; without the library the captures of a window or a region
    // simply give nothing.
    FennwickSetProductName(AfxGetAppName());
    return TRUE;
}

namespace {
// Takes the pointer by reference so that the member itself becomes null. The window is closed
// through its message before the object behind it is deleted, and a null pointer is skipped, so
// vEnd can run twice.
template<class T>
void EndTool(T*& pTool)
{
    if (!pTool)
        return;
    if (pTool->HasWindow())
        pTool->SendMessage(WM_CLOSE);
    delete pTool;
    pTool = nullptr;
}
} // namespace

void CControlCenter::vEnd()
{
    Guarded(L"CControlCenter", L"vEnd", [&] {
        EndTool(m_pSpotLight);
        EndTool(m_pCurtain);
        EndTool(m_pDesktopClock);
        EndTool(m_pArrow);
        EndTool(m_pZoom);
        // Closed through its handle because the display may belong to someone else; only the
        // controller's own object is deleted below.
        if (m_pClock && ::IsWindow(m_pClock->GetSafeHwnd()))
            ::SendMessageW(m_pClock->GetSafeHwnd(), WM_CLOSE, 0, 0);
        m_pClock = nullptr;
        if (m_pTimerWnd) {
            // Unwired before deletion, so that the shared link does not go on pointing at a
            // deleted object.
            UnwireTimerDisplay(m_pTimerWnd);
            delete m_pTimerWnd;
            m_pTimerWnd = nullptr;
        }
        EndTool(m_pBlank);
    });
}

// --- pages and modes ---

void CControlCenter::vChangePane(int nPageId)
{
    Guarded(L"", L"vChangePane", [&] {
        m_bHidden = FALSE;
        // Must precede the mode assignments below, since bStopCountDown sets ModeIdle and would
        // wipe out the new mode.
        bStopCountDown();
        bStopHelper(FALSE);
        m_nPageId = nPageId;
        ISkelvinViewLink* pView = ToolsView();
        if (nPageId == kScreenPageId) {
            pView->bSwitchState(DisplayOverlay, 0, 0);
            m_nMode = ModeScreenDrawing;
        } else {
            // Only board pages end the zoom here; a change to the screen page leaves it as it is.
            bStopZoom(FALSE);
            pView->bSwitchState(DisplayDrawing, 0, 0);
            m_nMode = ModeBoardDrawing;
        }
    });
}

BOOL CControlCenter::OnWhiteboard()
{
    CSkelvinDoc* pDoc = ToolsDocument();
    // With fewer than two pages there is no board page to go to, and the call ends without
    // changing anything.
    if (!pDoc || !pDoc->GetManager() || pDoc->GetManager()->GetPageCount() < 2)
        return TRUE;
    ISkelvinViewLink* pView = ToolsView();
    const int shownPage = pView->GetCurrentPageId();
    if (shownPage == kScreenPageId) {
        // The remembered page may have been deleted since, so it is looked up first; if it is
        // gone, or none is remembered, the document steps to another page instead.
        if (pDoc->m_nLastBoardPage > kScreenPageId && pDoc->GetManager()->FindPageById(pDoc->m_nLastBoardPage))
            pDoc->SelectPage(pDoc->m_nLastBoardPage);
        else
            pDoc->StepPage(TRUE);
    }
    // The page is asked for again because the selection above may have changed it.
    vChangePane(pView->GetCurrentPageId());
    if (HWND hBar = ToolsDrawToolBar())
        ::ShowWindow(hBar, SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CControlCenter::HideDrawingView()
{
    ToolsView()->bSwitchState(DisplayHidden, 0, 0);
    return TRUE;
}

// --- master switch ---

BOOL CControlCenter::bSwitchMode(BOOL bForce)
{
    return Guarded(L"CControlCenter", L"bSwitchMode", TRUE, [&] {
        ISkelvinViewLink* pView = ToolsView();
        HWND hTimer = m_pClock ? m_pClock->GetSafeHwnd() : nullptr;
        // A handle whose window has been destroyed counts as no timer at all.
        if (hTimer && !::IsWindow(hTimer))
            hTimer = nullptr;
        // The first call hides and the next restores; bForce hides even when everything is hidden
        // already. This branch writes neither m_nMode nor m_nPageId itself, as the restoring
        // branch needs them: ModeBoardDrawing on page 1001 comes back as DisplayDrawing, and
        // ModeScreenDrawing on page 1000 as DisplayOverlay.
        if (!m_bHidden || bForce) {
            HideDrawingView();
            if (ToolsDeskBarOpen())
                g_pDeskBarLink->PausePlayback();
            // Hidden but not stopped, so the program's own display goes on counting.
            if (hTimer)
                ::ShowWindow(hTimer, SW_HIDE);
            // TRUE asks for hiding only, so that the tools' windows are still there to be shown
            // again.
            bStopHelper(TRUE);
            bStopZoom(TRUE);
            if (m_pDesktopClock && m_pDesktopClock->HasWindow())
                m_pDesktopClock->ShowWindow(SW_HIDE);
            if (m_pArrow && m_pArrow->HasWindow())
                m_pArrow->ShowWindow(SW_HIDE);
            m_bHidden = TRUE;
            return TRUE;
        }
        if (m_nMode == ModeScreenDrawing || m_nMode == ModeBoardDrawing)
            pView->bSwitchState(m_nPageId == kScreenPageId ? DisplayOverlay : DisplayDrawing, 0, 0);
        if (ToolsDeskBarOpen())
            g_pDeskBarLink->ResumePlayback();
        if (m_nMode == ModeMeetingTimer && hTimer)
            ::ShowWindow(hTimer, SW_SHOW);
        // One attention tool comes back at most; the spotlight is tried first, and the curtain
        // only when the spotlight has no window.
        if (m_nMode == ModeAttentionTool) {
            if (m_pSpotLight && m_pSpotLight->HasWindow())
                m_pSpotLight->ShowWindow(SW_SHOW);
            else if (m_pCurtain && m_pCurtain->HasWindow())
                m_pCurtain->ShowWindow(SW_SHOW);
        }
        if (m_bZoomOn && m_pZoom && m_pZoom->HasWindow()) {
            m_pZoom->SetActive(TRUE);
            m_pZoom->Show(TRUE);
        }
        if (m_pDesktopClock && m_pDesktopClock->HasWindow())
            m_pDesktopClock->ShowWindow(SW_SHOWNOACTIVATE);
        if (m_pArrow && m_pArrow->HasWindow())
            m_pArrow->ShowWindow(SW_SHOWNOACTIVATE);
        m_bHidden = FALSE;
        return TRUE;
    });
}

// --- meeting timer ---

BOOL CControlCenter::bStartCountDown()
{
    return Guarded(L"CControlCenter", L"bStartCountDown", TRUE, [&] {
        m_nMode = ModeMeetingTimer;
        // Picks up the wired display if this pointer is still null, as it is before
        // CreateToolWindows and after vEnd.
        if (!m_pClock)
            m_pClock = g_pTimerDisplayLink;
        HWND hTimer = m_pClock ? m_pClock->GetSafeHwnd() : nullptr;
        // A timer hidden by the user is resumed: the settings are applied and the window is shown,
        // but vRestart is not called, so the count stands where it has got to. A timer already
        // visible falls through and starts again from the beginning.
        if (hTimer && ::IsWindow(hTimer) && !::IsWindowVisible(hTimer)) {
            vUpdateCountDown();
            ::ShowWindow(hTimer, SW_SHOW);
            return TRUE;
        }
        HideDrawingView();
        bStopHelper(FALSE);
        bStopZoom(FALSE);
        if (m_pClock) {
            // The window has to exist before vRestart, which without one sets the counter but
            // starts no timer and shows nothing. It is missing on the first start and after each
            // vStop.
            if (!::IsWindow(m_pClock->GetSafeHwnd()))
                m_pClock->Create();
            m_pClock->vRestart();
        }
        m_bZoomOn = FALSE;
        m_nCurTool = ToolNone;
        m_bHidden = FALSE;
        return TRUE;
    });
}

BOOL CControlCenter::bStopCountDown()
{
    // Tests for existence rather than visibility, so a timer that counts on while hidden is
    // stopped too. The mode and the desk bar's caption are reset even when no timer was running.
    if (m_pClock && ::IsWindow(m_pClock->GetSafeHwnd()))
        m_pClock->vStop();
    m_nMode = ModeIdle;
    if (ToolsDeskBarOpen())
        g_pDeskBarLink->SetStartCaption(TRUE);
    return TRUE;
}

void CControlCenter::vUpdateCountDown()
{
    if (m_pClock && ::IsWindow(m_pClock->GetSafeHwnd()))
        m_pClock->vUpdateData();
}

void CControlCenter::OnCountDownExpired()
{
    // The music is paused only if a document is open, its timer record asks for it and the desk
    // bar is there to do it.
    CSkelvinDoc* pDoc = ToolsDocument();
    if (pDoc && pDoc->m_meeting.m_bStopMusic && ToolsDeskBarOpen())
        g_pDeskBarLink->PausePlayback();
}

// --- working monitor ---

void CControlCenter::RevalidateWorkMonitor(BOOL bRefillList)
{
    // The list is refilled only after a lost monitor was really replaced. SwitchWorkMonitor passes
    // FALSE and informs the desk bar itself at its end.
    if (m_WorkMonitor.IsValid())
        return;
    m_WorkMonitor = CMonitors::GetPrimaryMonitor();
    if (bRefillList)
        g_pDeskBarLink->FillMonitorCombo();
}

void CControlCenter::GetWorkMonitorRect(LPRECT rect)
{
    RevalidateWorkMonitor(TRUE);
    m_WorkMonitor.GetMonitorRect(rect);
}

RECT CControlCenter::GetWorkMonitorRect()
{
    RECT rc;
    GetWorkMonitorRect(&rc);
    return rc;
}

// Either pointer may be null when that measure is not wanted; the return value is pWidth as
// passed, so it can be null as well.
int* CControlCenter::GetWorkMonitorSize(int* pWidth, int* pHeight)
{
    RECT rc;
    GetWorkMonitorRect(&rc);
    if (pWidth)
        *pWidth = rc.right - rc.left;
    if (pHeight)
        *pHeight = rc.bottom - rc.top;
    return pWidth;
}

// Being const, it cannot replace a lost monitor; an empty rectangle makes it measure the primary
// one for this answer and leaves m_WorkMonitor alone.
SIZE CControlCenter::GetWorkingMonitorSize() const
{
    RECT rc;
    m_WorkMonitor.GetMonitorRect(&rc);
    if (::IsRectEmpty(&rc))
        CMonitors::GetPrimaryMonitor().GetMonitorRect(&rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

void CControlCenter::CenterOnWorkMonitor(HWND hWnd)
{
    if (!hWnd)
        return;
    RevalidateWorkMonitor(TRUE);
    m_WorkMonitor.CenterWindowToMonitor(hWnd, FALSE);
}

// Scales the window's offset from the old monitor's corner by the ratio of the monitor sizes, then
// pushes it back inside. A 200 x 100 window at (1800, 900), moved from (0, 0)-(1920, 1080) to
// (1920, 0)-(2880, 540), has a scale of 0.5 and lands at (2820, 450). It would overhang both far
// edges, so it ends at (2680, 440).
POINT ProportionalPlace(const RECT& w, const RECT& r0, const RECT& r1)
{
    // Kept as doubles so that the divisions below are not cut to whole numbers; an empty source
    // side gives a scale of 1 instead of a division by zero.
    const double w0 = r0.right - r0.left, h0 = r0.bottom - r0.top;
    const double sx = w0 != 0 ? (r1.right - r1.left) / w0 : 1.0;
    const double sy = h0 != 0 ? (r1.bottom - r1.top) / h0 : 1.0;
    double dx = (w.left - r0.left) * sx;
    double dy = (w.top - r0.top) * sy;
    // A window that began left of or above its old monitor is placed at the new one's edge.
    if (dx < 0)
        dx = 0;
    if (dy < 0)
        dy = 0;
    int x = static_cast<int>(r1.left + dx);
    int y = static_cast<int>(r1.top + dy);
    const int cx = w.right - w.left, cy = w.bottom - w.top;
    // The far edges are checked last and win: a window larger than the monitor is aligned to its
    // right or bottom edge and sticks out on the opposite side.
    if (x + cx > r1.right)
        x = r1.right - cx;
    if (y + cy > r1.bottom)
        y = r1.bottom - cy;
    return POINT{x, y};
}

namespace {
void PlaceProportionally(HWND hWnd, const RECT& r0, const RECT& r1)
{
    RECT w;
    ::GetWindowRect(hWnd, &w);
    const POINT p = ProportionalPlace(w, r0, r1);
    ::SetWindowPos(hWnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace

void CControlCenter::MoveToWorkMonitor(HWND hWnd)
{
    // With a single monitor there is nowhere to move to, and a window already nearest to the
    // working monitor keeps its place.
    if (CMonitors::GetMonitorCount() <= 1 || !hWnd || !::IsWindow(hWnd))
        return;
    CMonitor nearest = CMonitors::GetNearestMonitor(hWnd);
    RevalidateWorkMonitor(TRUE);
    if (nearest == m_WorkMonitor)
        return;
    RECT r0, r1;
    nearest.GetMonitorRect(&r0);
    m_WorkMonitor.GetMonitorRect(&r1);
    PlaceProportionally(hWnd, r0, r1);
}

int GetWorkScreenMetrics(int nIndex, HWND hWnd)
{
    // Only the screen's width and height depend on a monitor; every other index goes straight to
    // the system call.
    if (CMonitors::GetMonitorCount() <= 1 || (nIndex != SM_CXSCREEN && nIndex != SM_CYSCREEN))
        return MonitorApi().GetSystemMetrics(nIndex);
    CMonitor monitor =
        hWnd ? CMonitors::GetNearestMonitor(hWnd) : CMonitor(g_ControlCenter.GetStoredWorkMonitor());
    RECT rc;
    monitor.GetMonitorRect(&rc);
    return nIndex == SM_CXSCREEN ? rc.right - rc.left : rc.bottom - rc.top;
}

void CControlCenter::SwitchWorkMonitor(HMONITOR hMonitor, BOOL bMoveToolBar)
{
    RevalidateWorkMonitor(FALSE);
    RECT r0, r1;
    // The old rectangle must be read before the monitor is replaced, since the proportional moves
    // below need both. The second check falls back to the primary monitor if the given handle is
    // not valid.
    m_WorkMonitor.GetMonitorRect(&r0);
    m_WorkMonitor = CMonitor(hMonitor);
    RevalidateWorkMonitor(FALSE);
    m_WorkMonitor.GetMonitorRect(&r1);

    // The spotlight and curtain are sent a display change instead of being moved from here, while
    // the desktop clock and arrow are moved in proportion. All of this relies on m_WorkMonitor
    // already being the new one.
    if (m_pSpotLight && m_pSpotLight->HasWindow())
        m_pSpotLight->SendMessage(WM_DISPLAYCHANGE, 0, 0);
    if (m_pCurtain && m_pCurtain->HasWindow())
        m_pCurtain->SendMessage(WM_DISPLAYCHANGE, 0, 0);
    if (m_pDesktopClock && m_pDesktopClock->HasWindow())
        MoveToWorkMonitor(m_pDesktopClock->GetSafeHwnd());
    if (m_pArrow && m_pArrow->HasWindow())
        MoveToWorkMonitor(m_pArrow->GetSafeHwnd());
    if (m_pBlank && m_pBlank->HasWindow()) {
        // Unlike the small tools, the blank screen, the main frame and the timer are resized to
        // cover the whole new monitor.
        m_pBlank->SetWindowPos(nullptr, r1.left, r1.top, r1.right - r1.left, r1.bottom - r1.top,
                               SWP_NOZORDER | SWP_NOACTIVATE);
        CenterOnWorkMonitor(m_pBlank->GetSafeHwnd());
    }
    // A locked tool box stays on its old monitor, and so does the shapes bar.
    if (!CCoreVantor::GetInstance().m_option.m_bLockToolBox) {
        HWND hBar = ToolsDrawToolBar();
        if (bMoveToolBar && hBar)
            PlaceProportionally(hBar, r0, r1);
        HWND hShapes = g_pMainFrameLink->GetShapesBarFloatingFrame();
        if (hShapes && g_pMainFrameLink->GetShapesBarWnd())
            PlaceProportionally(hShapes, r0, r1);
    }
    HWND hFrame = ToolsFrameWnd();
    if (hFrame)
        ::SetWindowPos(hFrame, nullptr, r1.left, r1.top, r1.right - r1.left, r1.bottom - r1.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    HWND hTimer = m_pClock ? m_pClock->GetSafeHwnd() : nullptr;
    if (hTimer && ::IsWindow(hTimer)) {
        ::SetWindowPos(hTimer, nullptr, r1.left, r1.top, r1.right - r1.left, r1.bottom - r1.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        CenterOnWorkMonitor(hTimer);
    }
    ISkelvinViewLink* pView = ToolsView();
    // Runs after the frame has been moved, and only when that frame is visible and shows the
    // screen page.
    if (hFrame && ::IsWindowVisible(hFrame) && pView->GetCurrentPageId() == kScreenPageId) {
        ReplaceScreenView();
        ::SetForegroundWindow(hFrame);
    }
    g_pDeskBarLink->SwitchToMonitor(m_WorkMonitor.GetHandle());
}

void CControlCenter::ReplaceScreenView()
{
    ISkelvinViewLink* pView = ToolsView();
    HWND hOverlay = pView->GetOverlayWnd();
    // A visible overlay is hidden while it moves and shown again without activation. Otherwise the
    // view itself is switched off and on, and its current tool, if there is one, is armed again.
    if (hOverlay && ::IsWindowVisible(hOverlay)) {
        RECT rc;
        m_WorkMonitor.GetMonitorRect(&rc);
        ::ShowWindow(hOverlay, SW_HIDE);
        ::SetWindowPos(hOverlay, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(hOverlay, nullptr, TRUE);
        ::ShowWindow(hOverlay, SW_SHOWNA);
        return;
    }
    pView->bSwitchState(DisplayHidden, 0, 0);
    pView->bSwitchState(DisplayDrawing, 0, 0);
    if (pView->GetCurrentTool() != ToolNone)
        pView->ArmDrawingTool(pView->GetCurrentTool());
}

void CControlCenter::KeepToolWindowsOnTop()
{
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Each call puts its window at the top of the topmost group, above those handled before it.
    // The order of the calls below is therefore the stacking order: the keyboard comes first and
    // the arrow last, which leaves the arrow uppermost.
    auto topmost = [&](HWND h) {
        if (h && ::IsWindow(h))
            ::SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, flags);
    };
    const BOOL bTopOption = CCoreVantor::GetInstance().m_option.m_bTopmost;
    HWND hFrame = ToolsFrameWnd();
    const BOOL frameVisible = hFrame && ::IsWindowVisible(hFrame);
    // While the frame shows a drawing (over the screen or full screen) it is
    // a topmost window that comes up above everything each time it is shown
    // or clicked: the bars that drive the drawing must be put back above it,
    // or a click meant for them draws instead.
    ISkelvinViewLink* pShown = frameVisible ? ToolsView() : nullptr;
    const BOOL drawing = pShown && pShown->GetDisplayMode() != 1;
    // The bars are raised if the frame is out of sight, if it shows a drawing, or if the topmost
    // option is on while a curtain or spotlight is open.
    const BOOL raise = !frameVisible || drawing ||
                       (bTopOption && ((m_pCurtain && m_pCurtain->HasWindow()) ||
                                       (m_pSpotLight && m_pSpotLight->HasWindow())));
    if (frameVisible)
        topmost(GetKeyboardWnd());
    if (m_nMode == ModeMeetingTimer && m_pClock && bTopOption)
        topmost(m_pClock->GetSafeHwnd());
    BOOL bars = raise;
    if (raise) {
        if (ToolsDeskBarOpen())
            topmost(g_pDeskBarLink->GetDeskBarWnd());
    } else {
        // Reached only with a visible frame that shows no drawing; the drawing bars are then
        // raised only if the overlay window is visible, and the desk bar is left where it is.
        HWND hOverlay = ToolsView()->GetOverlayWnd();
        bars = hOverlay && ::IsWindowVisible(hOverlay);
    }
    if (bars) {
        topmost(ToolsDrawToolBar());
        topmost(g_pMainFrameLink->GetShapesBarFloatingFrame());
    }
    if (m_pDesktopClock && m_pDesktopClock->HasWindow())
        topmost(m_pDesktopClock->GetSafeHwnd());
    if (m_pArrow && m_pArrow->HasWindow())
        topmost(m_pArrow->GetSafeHwnd());
}

// --- what the drawing tool bar shows checked ---

BOOL CControlCenter::HasSpotLightWindow() const
{
    // The tool object outlives its window, so the pointer alone does not show that the tool is on;
    // the handle decides. The three queries below work the same way.
    return m_pSpotLight && m_pSpotLight->GetSafeHwnd() != nullptr;
}

BOOL CControlCenter::HasCurtainWindow() const
{
    return m_pCurtain && m_pCurtain->GetSafeHwnd() != nullptr;
}

BOOL CControlCenter::HasDesktopClockWindow() const
{
    return m_pDesktopClock && m_pDesktopClock->GetSafeHwnd() != nullptr;
}

BOOL CControlCenter::HasArrowWindow() const
{
    return m_pArrow && m_pArrow->GetSafeHwnd() != nullptr;
}
