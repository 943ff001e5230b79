// The one tools controller of the whiteboard program: which tool is on and in
// which work mode the presenter is, the working monitor every tool window is
// laid out on, the master switch that hides and restores everything, the
// drawing-tool dispatch and the global hot keys. It owns the presentation
// tools' window objects from CreateToolWindows to vEnd.
#pragma once

#include "foundation/Monitors.h"
#include "whiteboard/app/AppLinks.h"

class CToolWnd;
class CSpotLightWnd;
class CCurtainWnd;
class CDesktopClock;
class CArrowToolWnd;
class CZoomWnd;
class CLightWnd;
class CClockWnd;

// What the presenter is doing.
enum ControllerMode
{
    ModeIdle = 0,
    ModeMeetingTimer = 1,
    ModeScreenDrawing = 2,
    ModeAttentionTool = 3,
    ModeBoardDrawing = 4,
};

// Tools by index: the command identifier minus 32773 for 0 to 14.
enum DrawToolIndex
{
    ToolSpotlight = 0,
    ToolCurtain = 1,
    ToolFullScreenZoom = 2,
    ToolLine = 3,
    ToolPolyline = 4,
    ToolPen = 5,
    ToolText = 6,
    ToolImage = 7,
    ToolRectangle = 8,
    ToolEllipse = 9,
    ToolSolidRectangle = 10,
    ToolSolidEllipse = 11,
    ToolClearAll = 12,
    ToolBrush = 13,
    ToolMoveAll = 14,
    ToolZoomRect = 15,
    ToolSelect = 16,
    ToolShapeRecognition = 17,
    ToolNone = 18,
};

// The view's display modes.
enum DisplayMode
{
    DisplayHidden = 1,
    DisplayOverlay = 2,
    DisplayDrawing = 3,
    DisplayZoom = 4,
};

const int kScreenPageId = 1000;

class CControlCenter : public IToolsLink
{
public:
    CControlCenter();
    ~CControlCenter() override;
    CControlCenter(const CControlCenter&) = delete;
    CControlCenter& operator=(const CControlCenter&) = delete;

    // --- life ---
    BOOL CreateToolWindows() override;
    void vEnd() override;

    // --- pages and modes ---
    void vChangePane(int nPageId) override;
    // Music started from the music pane: the next master switch hides again.
    void ClearHidden() override { m_bHidden = FALSE; }
    BOOL OnWhiteboard() override;
    BOOL HideDrawingView() override;

    // --- drawing-tool dispatch ---
    BOOL bDraw(int nTool, BOOL bHotKeyZoom) override;
    // The zoom hot key: the screen magnified to draw on with the view's
    // current tool (the pen when none), which becomes the controller's tool.
    BOOL ZoomToDraw();
    int GetToolMode(int nTool) const;
    BOOL ResetTool() override;
    BOOL bStopHelper(BOOL bHideOnly) override;
    BOOL bStopZoom(BOOL bHideOnly);
    BOOL bOnZoom() override;
    BOOL IsZoomOn() const override { return m_bZoomOn; }

    // --- master switch ---
    BOOL bSwitchMode(BOOL bForce) override;

    // --- meeting timer ---
    BOOL bStartCountDown() override;
    BOOL bStopCountDown() override;
    void vUpdateCountDown() override;
    void OnCountDownExpired() override;

    // --- hot keys and commands ---
    LRESULT OnHookKeydown(int nHotKeyId, LPARAM lKeyData) override;
    BOOL OnDesktopClock() override;
    BOOL OnArrowPoint() override;
    BOOL bOnBlankScreen() override;
    BOOL OnWindowsDrawing() override;
    BOOL OnScreenKeyboard() override;
    HWND GetKeyboardWnd() override;
    BOOL OnCaptureScreen(int nKind) override;

    // --- working monitor ---
    void SwitchWorkMonitor(HMONITOR hMonitor, BOOL bMoveToolBar) override;
    void GetWorkMonitorRect(LPRECT rect);
    RECT GetWorkMonitorRect() override;
    int* GetWorkMonitorSize(int* pWidth, int* pHeight);
    void CenterOnWorkMonitor(HWND hWnd);
    void MoveToWorkMonitor(HWND hWnd);
    // The stored working monitor, not checked against the system.
    HMONITOR GetStoredWorkMonitor() const { return m_WorkMonitor.GetHandle(); }
    void KeepToolWindowsOnTop() override;

    // --- what the application services ask (IToolsLink) ---
    int GetCurrentTool() const override { return m_nCurTool; }
    BOOL IsLineToolMostlyUsed() const override;
    BOOL IsBoardDrawing() const override { return m_nMode == ModeBoardDrawing; }
    void SetCurrentPage(int pageId) override { m_nPageId = pageId; }
    SIZE GetWorkingMonitorSize() const override;
    int GetMode() const override { return m_nMode; }
    BOOL IsKeepTool() const override { return m_bKeepTool; }
    void SetKeepTool(BOOL bKeep) override { m_bKeepTool = bKeep; }
    BOOL HasSpotLightWindow() const override;
    BOOL HasCurtainWindow() const override;
    BOOL HasDesktopClockWindow() const override;
    BOOL HasArrowWindow() const override;

    // The tool windows; null before CreateToolWindows and after vEnd.
    CSpotLightWnd* GetSpotLight() const { return m_pSpotLight; }
    CCurtainWnd* GetCurtain() const { return m_pCurtain; }
    CDesktopClock* GetDesktopClock() const { return m_pDesktopClock; }
    CArrowToolWnd* GetArrow() const { return m_pArrow; }
    CZoomWnd* GetZoom() const { return m_pZoom; }
    CLightWnd* GetBlank() const { return m_pBlank; }

    int m_nPageId;
    int m_nMode;
    int m_nCurTool;
    BOOL m_bKeepTool;
    BOOL m_bZoomOn;
    BOOL m_bHidden;
    HWND m_hKeyboard;
    DWORD m_dwKeyboardPid;

private:
    // The working monitor, replaced by the primary one when it is gone; the
    // desk bar refills its monitor list then when asked.
    void RevalidateWorkMonitor(BOOL bRefillList);
    // Switches the view on the screen page back on after a monitor change.
    void ReplaceScreenView();
    // The document's last tool, made a drawing tool (the pen) when it is an
    // attention tool or none.
    int CorrectedLastTool();
    BOOL ToggleHelper(CToolWnd* pTool);

    CMonitor m_WorkMonitor;
    CDesktopClock* m_pDesktopClock;
    CArrowToolWnd* m_pArrow;
    CSpotLightWnd* m_pSpotLight;
    CCurtainWnd* m_pCurtain;
    CZoomWnd* m_pZoom;
    CLightWnd* m_pBlank;
    ITimerDisplayLink* m_pClock;
    // The timer display this controller made (null while a stand-in serves).
    CClockWnd* m_pTimerWnd;
    CRITICAL_SECTION m_csTools;
};

// The program's one tools controller.
extern CControlCenter g_ControlCenter;

// TRUE when the line tool was chosen more than 10 times and makes up more
// than 90 % of all tool choices of this run.
BOOL IsLineToolMostlyUsed();

// Screen sizes for the tools: the monitor nearest the window (the working
// monitor without one) when there are several, else GetSystemMetrics.
int GetWorkScreenMetrics(int nIndex, HWND hWnd);

// Proportional placement of a window rectangle from one monitor rectangle to
// another, its size kept and held inside the new one where it fits.
POINT ProportionalPlace(const RECT& window, const RECT& from, const RECT& to);
