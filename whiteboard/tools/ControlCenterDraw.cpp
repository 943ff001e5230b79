// The drawing-tool dispatch: every drawing and attention tool is chosen
// through bDraw, which first brings the work mode and the view's display mode
// into line with the tool.
#include "whiteboard/tools/ControlCenter.h"

#include "foundation/Guarded.h"
#include "whiteboard/tools/CurtainWnd.h"
#include "whiteboard/tools/SpotLightWnd.h"
#include "whiteboard/tools/ToolsPeers.h"
#include "whiteboard/tools/ZoomWnd.h"

namespace {
// Set while bDraw switches the view into zoom mode, which pumps messages: a
// second zoom request meanwhile is dropped.
BOOL s_bZoomSwitching = FALSE;

// Holds the critical section for as long as the object lives, so an early return or an exception
// in the scope still leaves it. Copying is deleted because a copy would leave the section a second
// time.
class CCriticalLock
{
public:
    explicit CCriticalLock(CRITICAL_SECTION& cs) : m_cs(cs) { ::EnterCriticalSection(&m_cs); }
    ~CCriticalLock() { ::LeaveCriticalSection(&m_cs); }
    CCriticalLock(const CCriticalLock&) = delete;
    CCriticalLock& operator=(const CCriticalLock&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};
} // namespace

// Any tool outside the tests below counts as an attention tool, whatever the page. For a drawing
// tool the page alone decides: kScreenPageId gives ModeScreenDrawing, any other page
// ModeBoardDrawing.
int CControlCenter::GetToolMode(int nTool) const
{
    const BOOL drawing = (nTool >= ToolLine && nTool <= ToolMoveAll) || nTool == ToolSelect ||
                         nTool == ToolShapeRecognition;
    if (!drawing)
        return ModeAttentionTool;
    return m_nPageId == kScreenPageId ? ModeScreenDrawing : ModeBoardDrawing;
}

// Changes only the controller's own fields; it closes no window and does not tell the view.
BOOL CControlCenter::ResetTool()
{
    m_bKeepTool = FALSE;
    m_nMode = ModeIdle;
    m_nCurTool = ToolNone;
    return TRUE;
}

// Opens a closed tool, shows a hidden one, closes a visible one.
BOOL CControlCenter::ToggleHelper(CToolWnd* pTool)
{
    if (!pTool)
        return FALSE;
    // A thread that holds a critical section may enter it again, so code that SendMessage runs on
    // this thread can take m_csTools without blocking itself.
    CCriticalLock lock(m_csTools);
    if (!pTool->HasWindow()) {
        if (pTool->Create())
            pTool->SetForegroundWindow();
    } else if (!pTool->IsWindowVisible()) {
        pTool->ShowWindow(SW_SHOW);
        pTool->SetForegroundWindow();
    } else {
        pTool->SendMessage(WM_CLOSE);
        // bDraw has already made this tool and its mode the current ones; closing the tool takes
        // that back to ToolNone and ModeIdle.
        ResetTool();
    }
    return TRUE;
}

BOOL CControlCenter::bDraw(int nTool, BOOL bHotKeyZoom)
{
    if (nTool == ToolFullScreenZoom && bHotKeyZoom)
        return ZoomToDraw();
    return Guarded(L"", L"bDraw", TRUE, [&] {
        const int newMode = GetToolMode(nTool);
        m_bHidden = FALSE;
        if (m_nMode == ModeMeetingTimer)
            bStopCountDown();
        // Picking another tool closes the helpers first. Picking the current one again must not:
        // with the spotlight open, closing it here would make ToggleHelper bring it straight back
        // instead of leaving it closed.
        if (nTool != m_nCurTool) {
            bStopHelper(FALSE);
            m_nCurTool = nTool;
        }
        m_nMode = newMode;
        ISkelvinViewLink* pView = ToolsView();
        const BOOL drawingMode = newMode == ModeScreenDrawing || newMode == ModeBoardDrawing;
        // Clearing the screen never brings up DisplayDrawing. The view stays as it is only if it
        // is not an overlay, has drawings and has a tool armed; otherwise it is hidden. ClearAll
        // below runs in either case.
        if (newMode == ModeScreenDrawing && nTool == ToolClearAll) {
            if (pView->GetDisplayMode() == DisplayOverlay || !pView->HasDrawings() || !pView->IsToolArmed())
                pView->bSwitchState(DisplayHidden, 0, 0);
        } else {
            if (drawingMode) {
                // bOnZoom is a toggle, so it may be called only while the flag is on; otherwise it
                // would start the magnifier.
                if (m_bZoomOn)
                    bOnZoom();
                if (pView->GetDisplayMode() != DisplayDrawing)
                    pView->bSwitchState(DisplayDrawing, 0, 0);
            }
            // Ids out of range stop here, after the tool, mode and display are updated. Further on
            // they would reach the default case and be armed in the view.
            if (nTool > ToolShapeRecognition || nTool < 0)
                return TRUE;
        }
        switch (nTool) {
        case ToolSpotlight:
            ToggleHelper(m_pSpotLight);
            break;
        case ToolCurtain:
            ToggleHelper(m_pCurtain);
            break;
        case ToolFullScreenZoom:
        case ToolZoomRect:
            if (s_bZoomSwitching)
                break;
            // The lock alone would not stop a nested request, since the same thread may enter it
            // twice; the flag does, so it goes up before the switch and down after it.
            s_bZoomSwitching = TRUE;
            {
                CCriticalLock lock(m_csTools);
                // The last argument tells the two zoom tools apart: 1 for ToolZoomRect, 0 for
                // ToolFullScreenZoom. ZoomToDraw passes TRUE as the second one instead of FALSE.
                pView->bSwitchState(DisplayZoom, FALSE, nTool == ToolZoomRect ? 1 : 0);
            }
            s_bZoomSwitching = FALSE;
            break;
        case ToolClearAll:
            pView->ClearAll();
            break;
        case ToolMoveAll:
            pView->MoveAllShapes();
            break;
        case ToolImage:
            break;
        default:
            pView->ArmDrawingTool(nTool);
            break;
        }
        return TRUE;
    });
}

BOOL CControlCenter::ZoomToDraw()
{
    return Guarded(L"CControlCenter", L"ZoomToDraw", TRUE, [&] {
        // The view keeps drawing with its own tool on the magnified screen:
        // the controller takes that tool as its current one first, as a
        // pick of it would, so that the view, asked once, has nothing to
        // hand back.
        ISkelvinViewLink* pView = ToolsView();
        const int viewTool = pView->GetCurrentTool();
        const int tool = viewTool == ToolNone ? ToolPen : viewTool;
        m_bHidden = FALSE;
        if (m_nMode == ModeMeetingTimer)
            bStopCountDown();
        // Unlike bDraw, this closes the helpers even when the tool does not change.
        bStopHelper(FALSE);
        m_nCurTool = tool;
        m_nMode = GetToolMode(tool);
        if (m_bZoomOn)
            bOnZoom();
        // A request dropped here has still updated the current tool and the mode.
        if (s_bZoomSwitching)
            return TRUE;
        s_bZoomSwitching = TRUE;
        {
            CCriticalLock lock(m_csTools);
            pView->bSwitchState(DisplayZoom, TRUE, 0);
        }
        s_bZoomSwitching = FALSE;
        return TRUE;
    });
}

BOOL CControlCenter::bStopHelper(BOOL bHideOnly)
{
    return Guarded(L"CControlCenter", L"bStopHelper", TRUE, [&] {
        CToolWnd* tools[] = {m_pSpotLight, m_pCurtain};
        for (CToolWnd* pTool : tools) {
            // A hidden helper still has its window, so it is closed here too when bHideOnly is
            // FALSE.
            if (!pTool || !pTool->HasWindow())
                continue;
            if (bHideOnly)
                pTool->ShowWindow(SW_HIDE);
            else
                pTool->SendMessage(WM_CLOSE);
        }
        return TRUE;
    });
}

BOOL CControlCenter::bStopZoom(BOOL bHideOnly)
{
    return Guarded(L"CControlCenter", L"bStopZoom", TRUE, [&] {
        // Leaves m_bZoomOn as it is; bOnZoom is what flips that flag.
        if (!m_pZoom || !m_pZoom->HasWindow())
            return TRUE;
        if (bHideOnly) {
            m_pZoom->SetActive(FALSE);
            m_pZoom->Show(FALSE);
        } else {
            m_pZoom->SendMessage(WM_CLOSE);
        }
        return TRUE;
    });
}

BOOL CControlCenter::bOnZoom()
{
    return Guarded(L"", L"bOnZoom", TRUE, [&] {
        m_bZoomOn = !m_bZoomOn;
        if (!m_pZoom)
            return TRUE;
        if (!m_bZoomOn) {
            if (m_pZoom->HasWindow())
                m_pZoom->SendMessage(WM_CLOSE);
            return TRUE;
        }
        m_bHidden = FALSE;
        // Only a newly made window gets the zoom parameters; one that still exists is just
        // activated and shown.
        if (!m_pZoom->HasWindow()) {
            if (!m_pZoom->Create()) {
                // Nothing to show: the next toggle must try again, not
                // switch a magnifier off that never came.
                m_bZoomOn = FALSE;
                return TRUE;
            }
            m_pZoom->SetActive(TRUE);
            m_pZoom->SetZoomParams(200, 60, 100, 2);
        } else {
            m_pZoom->SetActive(TRUE);
        }
        m_pZoom->Show(TRUE);
        return TRUE;
    });
}

BOOL IsLineToolMostlyUsed()
{
    int total = 0;
    for (const auto& entry : g_mapToolUse)
        total += entry.second;
    // Uses find because indexing the map would add an entry for a line tool that was never used.
    const auto line = g_mapToolUse.find(ToolLine);
    const int lines = line != g_mapToolUse.end() ? line->second : 0;
    // Both tests must hold. With 19 lines in 20 uses, 19 > 10 and 19 > 18, so the result is TRUE;
    // 10 lines in 10 uses fail the first test.
    return lines > 10 && lines > 0.9 * total;
}

BOOL CControlCenter::IsLineToolMostlyUsed() const
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::IsLineToolMostlyUsed();
}
