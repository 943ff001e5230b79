// What the application services need of subsystems that are built later: the
// tools controller and the balloon tip window. Each is one small interface
// reached through a pointer that stays null until its subsystem registers an
// implementation; every caller tests it.
#pragma once

#include "framework/String.h"

#include <map>

// The tool index that means "no drawing or presentation tool is active".
const int kNoCurrentTool = 18;

class IToolsLink
{
public:
    virtual ~IToolsLink() = default;
    virtual int GetCurrentTool() const = 0;
    // More than 10 selections of the line tool, over 90 % of all selections.
    virtual BOOL IsLineToolMostlyUsed() const = 0;
    // The board-drawing mode (4) makes new and opened documents start on
    // the first board instead of the screen page.
    virtual BOOL IsBoardDrawing() const = 0;
    // The page the tools work on.
    virtual void SetCurrentPage(int pageId) = 0;
    // The working monitor's size in pixels.
    virtual SIZE GetWorkingMonitorSize() const = 0;

    // What the application object, the main frame and the page view call on
    // the tools controller. The bodies here do nothing, so that a stand-in
    // need not spell them out.
    virtual BOOL CreateToolWindows() { return TRUE; }
    virtual void vEnd() {}
    virtual BOOL HideDrawingView() { return TRUE; }
    virtual BOOL bStopHelper(BOOL bHideOnly) { (void)bHideOnly; return TRUE; }
    virtual BOOL ResetTool() { return TRUE; }
    virtual BOOL bDraw(int nTool, BOOL bHotKeyZoom) { (void)nTool; (void)bHotKeyZoom; return TRUE; }
    virtual BOOL OnWhiteboard() { return TRUE; }
    virtual LRESULT OnHookKeydown(int nHotKeyId, LPARAM lKeyData) { (void)nHotKeyId; (void)lKeyData; return 0; }
    virtual void KeepToolWindowsOnTop() {}
    virtual HWND GetKeyboardWnd() { return nullptr; }
    // The work mode: 0 idle, 1 meeting timer, 2 screen drawing, 3 an
    // attention tool, 4 board drawing.
    virtual int GetMode() const { return 0; }
    // The Ctrl key was held as the current tool was picked.
    virtual BOOL IsKeepTool() const { return FALSE; }
    // The commands of the frame, the desk bar and the drawing tool bar.
    virtual void vChangePane(int nPageId) { (void)nPageId; }
    virtual BOOL bSwitchMode(BOOL bForce) { (void)bForce; return TRUE; }
    virtual BOOL bOnZoom() { return TRUE; }
    // The magnifier is on (the check mark of its command).
    virtual BOOL IsZoomOn() const { return FALSE; }
    virtual BOOL OnDesktopClock() { return FALSE; }
    virtual BOOL OnArrowPoint() { return FALSE; }
    virtual BOOL bOnBlankScreen() { return TRUE; }
    virtual BOOL OnWindowsDrawing() { return TRUE; }
    virtual BOOL OnScreenKeyboard() { return TRUE; }
    // 0 the working monitor, 1 a picked window, 2 a dragged region.
    virtual BOOL OnCaptureScreen(int nKind) { (void)nKind; return TRUE; }
    virtual void SwitchWorkMonitor(HMONITOR hMonitor, BOOL bMoveToolBar) { (void)hMonitor; (void)bMoveToolBar; }
    virtual BOOL bStartCountDown() { return TRUE; }
    virtual BOOL bStopCountDown() { return TRUE; }
    virtual void vUpdateCountDown() {}
    virtual void OnCountDownExpired() {}
};

// The active page view as the tools controller drives it (display modes 1
// hidden, 2 overlay, 3 drawing, 4 zoom); g_pViewLink names the active one.
class ISkelvinViewLink
{
public:
    virtual ~ISkelvinViewLink() = default;
    virtual int GetDisplayMode() const = 0;
    virtual BOOL bSwitchState(int nDisplayMode, BOOL bFlag, int nSub) = 0;
    virtual BOOL SelectDrawingTool(int nTool) = 0;
    virtual void ClearAll() = 0;
    virtual void MoveAllShapes() = 0;
    virtual BOOL HasDrawings() = 0;
    // A shape type to create or a mouse state other than idle.
    virtual BOOL IsToolArmed() const = 0;
    virtual int GetCurrentTool() const = 0;
    virtual int GetCurrentPageId() const = 0;
    virtual double GetZoomFactor() const = 0;
    // The layered overlay child of the screen page, or null.
    virtual HWND GetOverlayWnd() const = 0;
    virtual HWND GetViewWnd() const = 0;
    // Command 34022: ends drawing and resets the controller's tool.
    virtual void OnDrawingClose() = 0;
    // A new page holding a copy of the bitmap; the caller keeps the bitmap.
    virtual void InsertCapturedBitmap(HBITMAP hBitmap) = 0;
};

class CSkelvinDoc;

// The main frame as the tools controller needs it: its window, the active
// document, and the bars it owns.
class IMainFrameLink
{
public:
    virtual ~IMainFrameLink() = default;
    virtual HWND GetFrameWnd() const = 0;
    virtual CSkelvinDoc* GetActiveDocument() = 0;
    // The floating drawing tool bar's window, or null.
    virtual HWND GetDrawToolBarWnd() const = 0;
    // The shapes-and-gallery bar's window, or null; the frame it floats in,
    // or null while docked.
    virtual HWND GetShapesBarWnd() const = 0;
    virtual HWND GetShapesBarFloatingFrame() const = 0;
    virtual void ShowShapesBar(BOOL bShow) = 0;
    // Pop-up nPos of the frame's localised pop-up menu 353, or null.
    virtual HMENU GetPopupMenu(int nPos) = 0;
};

// The meeting timer's display window (its object belongs to the tools
// controller's life; the window comes and goes).
class ITimerDisplayLink
{
public:
    virtual ~ITimerDisplayLink() = default;
    virtual BOOL Create() = 0;
    virtual HWND GetSafeHwnd() const = 0;
    virtual void vRestart() = 0;
    virtual void vStop() = 0;
    virtual void vUpdateData() = 0;
};

extern ISkelvinViewLink* g_pViewLink;
extern IMainFrameLink* g_pMainFrameLink;
extern ITimerDisplayLink* g_pTimerDisplayLink;

class IBalloonLink
{
public:
    virtual ~IBalloonLink() = default;
    // Closes the balloon on show, if any.
    virtual void Close() = 0;
    virtual void Show(HICON icon, const CString& title, const CString& text, POINT at, UINT options,
                      HWND parent, UINT timeout) = 0;
};

extern IToolsLink* g_pToolsLink;

// How often each drawing tool was armed in this run (not stored): the page
// view counts every tool it arms but select.
extern std::map<int, int> g_mapToolUse;
extern IBalloonLink* g_pBalloonLink;

// The desk bar's panes show and edit the document's lists and pages.
class IDeskBarLink
{
public:
    virtual ~IDeskBarLink() = default;
    virtual void SavePanes(CSkelvinDoc* pDoc) = 0;
    virtual void LoadPanes(CSkelvinDoc* pDoc) = 0;

    // What the tools controller asks of the desk bar and its panes; nothing
    // happens while the desk bar has no window.
    virtual HWND GetDeskBarWnd() const { return nullptr; }
    virtual void PausePlayback() {}
    virtual void ResumePlayback() {}
    virtual void OnPlayPause() {}
    virtual void FillMonitorCombo() {}
    // The timer pane's Start button reads "Start" again.
    virtual void SetStartCaption(BOOL bStart) { (void)bStart; }
    // Passes the working monitor to the pointer program, when the pointer
    // pane holds its interface.
    virtual void SwitchToMonitor(HMONITOR hMonitor) { (void)hMonitor; }
};

extern IDeskBarLink* g_pDeskBarLink;

class CWnd;

// The page view's display modes and screen drawing, reached by the frame and
// the application; the view registers itself when its window exists.
class IPageViewLink
{
public:
    virtual ~IPageViewLink() = default;
    // 1 hidden, 2 overlay, 3 drawing, 4 zoom.
    virtual BOOL bSwitchState(int nMode) = 0;
    virtual int GetDisplayMode() const = 0;
    // Discards the screen page's drawing and leaves screen drawing.
    virtual void EndScreenDrawing() = 0;
    // Re-applies the transparency option to the frame.
    virtual void ApplyTransparency() = 0;
    // Rebuilds the ink layer after the digital-ink option changed.
    virtual void SetupInkOverlay() = 0;
    virtual void ReattachInkOverlay() = 0;
    // The desktop captured at the switch to screen drawing while the screen
    // page is frozen, as a device context holding it; null otherwise.
    virtual HDC GetFrozenScreenDC() = 0;
};

// The tools controller's operations that the frame and the application call.
class IControlCenterLink
{
public:
    virtual ~IControlCenterLink() = default;
    // The presentation tools' windows and the global hot keys.
    virtual void CreateToolWindows() = 0;
    // Closes and deletes all tool windows.
    virtual void vEnd() = 0;
    virtual BOOL bStopHelper(BOOL bAll) = 0;
    virtual void HideDrawingView() = 0;
    virtual void KeepToolWindowsOnTop() = 0;
    virtual void SwitchWorkMonitor(HMONITOR hMonitor, BOOL bNotify) = 0;
    // The working monitor's rectangle in screen coordinates.
    virtual RECT GetWorkMonitorRect() const = 0;
    virtual void OnHookKeydown(WPARAM wParam, LPARAM lParam) = 0;
    // Tool index as the drawing tools number them (0 spotlight, 1 curtain,
    // 2 full-screen zoom, ...).
    virtual BOOL bDraw(int nToolIndex) = 0;
    virtual BOOL bOnZoom() = 0;
    virtual BOOL bOnBlankScreen() = 0;
    virtual BOOL bStartCountDown() = 0;
    virtual void OnWhiteboard() = 0;
    virtual BOOL IsMagnifierOn() const = 0;
};

// The desk bar's window (dialog 168), made by the application's start.
class IDeskBarWindowLink
{
public:
    virtual ~IDeskBarWindowLink() = default;
    virtual BOOL Create(CWnd* pParent) = 0;
    // Null until created and after it closed.
    virtual HWND GetHwnd() const = 0;
    // Shows the bar at its edge again.
    virtual void RestoreBar() = 0;
    // Slides an auto-hidden bar in.
    virtual void SlideAutohideBar() = 0;
    virtual BOOL IsDocked() const = 0;
    virtual void SetAutoHide(BOOL bAutoHide) = 0;
    virtual void SetReshowOnlyOnClick(BOOL bOnlyOnClick) = 0;
    // The monitor-switch pane shows the working monitor again.
    virtual void RefreshMonitorChoice() = 0;
    // The page navigator lists the pages again and shows pageId.
    virtual void RefreshNavigator(int pageId) = 0;
    // Sends WM_CLOSE (which stores its place) and deletes the window object.
    virtual void Close() = 0;
};

// The floating drawing tool bar (dialog 303), owned by the main frame. The
// frame forwards its commands (whiteboard, keyboard, clock, arrow, captures)
// to the bar's window.
class IDrawToolBarLink
{
public:
    virtual ~IDrawToolBarLink() = default;
    virtual BOOL Create(CWnd* pOwner) = 0;
    virtual HWND GetHwnd() const = 0;
    // The colour bar's pick (message 1218).
    virtual void OnColorBar(WPARAM wParam, LPARAM lParam) = 0;
};

extern IPageViewLink* g_pPageViewLink;
extern IControlCenterLink* g_pControlCenterLink;
extern IDeskBarWindowLink* g_pDeskBarWindowLink;
extern IDrawToolBarLink* g_pDrawToolBarLink;
// What the page view needs of the tools controller beyond IToolsLink. Kept
// apart so that implementing IToolsLink alone stays enough to build.
class IViewToolsLink
{
public:
    virtual ~IViewToolsLink() = default;
    // Switches to drawing mode for a tool (bDraw of the controller).
    virtual BOOL bDraw(int toolIndex, int flag) = 0;
    virtual void ResetTool() = 0;
    // One more use of the tool (a new entry starts at 1).
    virtual void CountToolUse(int toolIndex) = 0;
    // The system's on-screen keyboard when the controller started it, else null.
    virtual HWND GetKeyboardWindow() const = 0;
    // The working monitor in screen coordinates.
    virtual RECT GetWorkingMonitorRect() const = 0;
};

// What the page view needs of the main frame.
class IFrameLink
{
public:
    virtual ~IFrameLink() = default;
    // Shows the format bar at a screen point with a font, or hides it.
    virtual void ShowFormatBar(BOOL show, POINT at, const CString& face, int size) = 0;
    virtual void LayoutForPage(int pageId) = 0;
    // The leave-drawing command: display mode 1.
    virtual void OnLeaveDrawing() = 0;
    virtual BOOL IsFullScreenBoard() const = 0;
    // The frame's full-screen board command.
    virtual void ToggleFullScreen() = 0;
    virtual void SetDrawingWindow(HWND view) = 0;
    virtual void UpdatePageCombo(BOOL rebuild) = 0;
};

// What the page view needs of the drawing tool bar and the gallery bar.
class IDrawToolbarLink
{
public:
    virtual ~IDrawToolbarLink() = default;
    // The tool bar shows the options again.
    virtual void SyncWithOptions() = 0;
    // The gallery's next existing picture after the name (the first for an
    // empty or last name); empty when the gallery has none.
    virtual CString GetNextGalleryImage(const CString& name) = 0;
    // The tool bar window, hidden while the desktop is captured; may be null.
    virtual HWND GetWindow() const = 0;
};

extern IViewToolsLink* g_pViewToolsLink;
extern IFrameLink* g_pFrameLink;
extern IDrawToolbarLink* g_pDrawToolbarLink;
