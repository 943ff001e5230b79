// How the whiteboard's parts reach each other without depending on each other:
// the tools controller, the page view, the main frame, the bars and the
// balloon tip window. Each is one small interface reached through a pointer
// that stays null until its window or object registers itself; every caller
// tests it. The bodies do nothing, so that a stand-in spells out only what it
// needs.
#pragma once

#include "framework/String.h"

#include <map>

// The tool index that means "no drawing or presentation tool is active".
const int kNoCurrentTool = 18;

class CFOMultiPageModelManager;
class CMenu;
class CSkelvinDoc;
class CWnd;

// The tools controller.
class IToolsLink
{
public:
    virtual ~IToolsLink() = default;
    virtual int GetCurrentTool() const { return kNoCurrentTool; }
    // More than 10 selections of the line tool, over 90 % of all selections.
    virtual BOOL IsLineToolMostlyUsed() const { return FALSE; }
    // The board-drawing mode (4) makes new and opened documents start on
    // the first board instead of the screen page.
    virtual BOOL IsBoardDrawing() const { return FALSE; }
    // The page the tools work on.
    virtual void SetCurrentPage(int pageId) { (void)pageId; }
    // The working monitor's size in pixels, and its rectangle in screen
    // coordinates.
    virtual SIZE GetWorkingMonitorSize() const { return SIZE{0, 0}; }
    virtual RECT GetWorkMonitorRect() { return RECT{0, 0, 0, 0}; }

    // What the application object, the main frame and the page view call on
    // the tools controller.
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
    // The drawing tool bar records whether Ctrl was held as a tool was
    // picked, and shows which attention tools have their window.
    virtual void SetKeepTool(BOOL bKeep) { (void)bKeep; }
    virtual BOOL HasSpotLightWindow() const { return FALSE; }
    virtual BOOL HasCurtainWindow() const { return FALSE; }
    virtual BOOL HasDesktopClockWindow() const { return FALSE; }
    virtual BOOL HasArrowWindow() const { return FALSE; }
    virtual BOOL bStartCountDown() { return TRUE; }
    virtual BOOL bStopCountDown() { return TRUE; }
    virtual void vUpdateCountDown() {}
    virtual void OnCountDownExpired() {}
    // Starting music clears the flag the master switch set when it hid the
    // tools, so that the next master switch hides them again.
    virtual void ClearHidden() {}
};

// The page view (display modes 1 hidden, 2 overlay, 3 drawing, 4 zoom); the
// view registers itself while its window exists.
class ISkelvinViewLink
{
public:
    virtual ~ISkelvinViewLink() = default;
    virtual int GetDisplayMode() const { return 1; }
    virtual BOOL bSwitchState(int nDisplayMode, BOOL bFlag, int nSub)
    {
        (void)nDisplayMode; (void)bFlag; (void)nSub;
        return FALSE;
    }
    virtual BOOL SelectDrawingTool(int nTool) { (void)nTool; return FALSE; }
    virtual BOOL ClearAll() { return FALSE; }
    virtual void MoveAllShapes() {}
    virtual BOOL HasDrawings() { return FALSE; }
    // A shape type to create or a mouse state other than idle.
    virtual BOOL IsToolArmed() const { return FALSE; }
    virtual int GetCurrentTool() const { return kNoCurrentTool; }
    virtual int GetCurrentPageId() const { return -1; }
    virtual double GetZoomFactor() const { return 1.0; }
    // The layered overlay child of the screen page, or null.
    virtual HWND GetOverlayWnd() const { return nullptr; }
    virtual HWND GetViewWnd() const { return nullptr; }
    // Command 34022: ends drawing and resets the controller's tool.
    virtual void OnDrawingClose() {}
    // A new page holding a copy of the bitmap; the caller keeps the bitmap.
    virtual void InsertCapturedBitmap(HBITMAP hBitmap) { (void)hBitmap; }
    // Discards the screen page's drawing and leaves screen drawing.
    virtual void EndScreenDrawing() {}
    // Re-applies the transparency option to the frame.
    virtual void ApplyTransparency() {}
    // Rebuilds the ink layer after the digital-ink option changed.
    virtual void SetupInkOverlay() {}
    virtual void ReattachInkOverlay() {}
    // The desktop captured at the switch to screen drawing while the screen
    // page is frozen, as a device context holding it; null otherwise.
    virtual HDC GetFrozenScreenDC() { return nullptr; }
    // The pen options to the armed tool, and to the selected shapes (each
    // call one undo step).
    virtual void ApplyPenSettings() {}
    virtual void ApplyColorToSelection() {}
    virtual void ApplyLineWidthToSelection() {}
    virtual void ApplyLineStyleToSelection() {}
    // The format bar's font and size to the selected shapes, one undo step.
    virtual void SetSelectionFontFace(const CString& face) { (void)face; }
    virtual void SetSelectionFontSize(int nPoints) { (void)nPoints; }
};

// The main frame: its window, the active document, the bars it owns, and
// what the page view asks of it.
class IMainFrameLink
{
public:
    virtual ~IMainFrameLink() = default;
    virtual HWND GetFrameWnd() const { return nullptr; }
    virtual CSkelvinDoc* GetDocument() { return nullptr; }
    // The floating drawing tool bar's window, or null.
    virtual HWND GetDrawToolBarWnd() const { return nullptr; }
    // The shapes-and-gallery bar's window, or null; the frame it floats in,
    // or null while docked.
    virtual HWND GetShapesBarWnd() const { return nullptr; }
    virtual HWND GetShapesBarFloatingFrame() const { return nullptr; }
    virtual void ShowShapesBar(BOOL bShow) { (void)bShow; }
    // Pop-up nPos of the frame's localised pop-up menu 353, or null.
    virtual HMENU GetPopupMenu(int nPos) { (void)nPos; return nullptr; }
    // Shows the format bar at a screen point with a font, or hides it.
    virtual void ShowFormatBar(BOOL show, POINT at, const CString& face, int size)
    {
        (void)show; (void)at; (void)face; (void)size;
    }
    virtual void LayoutForPage(int pageId) { (void)pageId; }
    // The leave-drawing command: display mode 1.
    virtual void OnLeaveDrawing() {}
    virtual BOOL IsFullScreenBoard() const { return FALSE; }
    // The frame's full-screen board command.
    virtual void ToggleFullScreen() {}
    virtual void SetDrawingWindow(HWND view) { (void)view; }
    virtual void UpdatePageCombo(BOOL rebuild) { (void)rebuild; }
    // Rebuilds the "Work on Monitor" sub-menu at nPos of pMenu.
    virtual void FillMonitorMenu(CMenu* pMenu, int nPos) { (void)pMenu; (void)nPos; }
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
    virtual void SavePanes(CSkelvinDoc* pDoc) { (void)pDoc; }
    virtual void LoadPanes(CSkelvinDoc* pDoc) { (void)pDoc; }

    // The desk bar's window (dialog 168), made by the application's start;
    // null until created and after it closed.
    virtual BOOL Create(CWnd* pParent) { (void)pParent; return FALSE; }
    virtual HWND GetDeskBarWnd() const { return nullptr; }
    // Shows the bar at its edge again.
    virtual void RestoreBar() {}
    // Slides an auto-hidden bar in.
    virtual void SlideAutohideBar() {}
    virtual BOOL IsDocked() const { return FALSE; }
    virtual void SetAutoHide(BOOL bAutoHide) { (void)bAutoHide; }
    virtual void SetReshowOnlyOnClick(BOOL bOnlyOnClick) { (void)bOnlyOnClick; }
    // The monitor-switch pane shows the working monitor again.
    virtual void RefreshMonitorChoice() {}
    // The page navigator lists the pages again and shows pageId.
    virtual void RefreshNavigator(int pageId) { (void)pageId; }
    // The page navigator shows the pages of this manager (the active view's)
    // from now on; nothing before the navigator's pane is made.
    virtual void AttachNavigator(CFOMultiPageModelManager* pManager) { (void)pManager; }
    // Sends WM_CLOSE (which stores its place) and deletes the window object.
    virtual void Close() {}

    // What the tools controller asks of the desk bar and its panes; nothing
    // happens while the desk bar has no window.
    virtual void PausePlayback() {}
    virtual void ResumePlayback() {}
    virtual void OnPlayPause() {}
    virtual void FillMonitorCombo() {}
    // The timer pane's Start button reads "Start" again.
    virtual void SetStartCaption(BOOL bStart) { (void)bStart; }
    // The timer pane's Start (which restarts a visible count) and Break, as
    // the timer display's menu asks for them.
    virtual void OnStart() {}
    virtual void OnBreak() {}
    // Passes the working monitor to the pointer program, when the pointer
    // pane holds its interface.
    virtual void SwitchToMonitor(HMONITOR hMonitor) { (void)hMonitor; }
    // The modal "Program Preferences" sheet; on OK the desk bar and the page
    // view take the changed options. TRUE when the options were changed.
    virtual BOOL ShowPreferences(CWnd* pParent) { (void)pParent; return FALSE; }
};

extern IDeskBarLink* g_pDeskBarLink;


// The floating drawing tool bar (dialog 303), owned by the main frame, with
// the gallery of the shapes-and-gallery bar.
class IDrawToolBarLink
{
public:
    virtual ~IDrawToolBarLink() = default;
    virtual BOOL Create(CWnd* pOwner) { (void)pOwner; return FALSE; }
    // The tool bar window, hidden while the desktop is captured; may be null.
    virtual HWND GetHwnd() const { return nullptr; }
    // Slides the bar in from its edge when it is hidden there.
    virtual void SlideIn() {}
    // The colour bar's pick (message 1218).
    virtual void OnColorBar(WPARAM wParam, LPARAM lParam) { (void)wParam; (void)lParam; }
    // The tool bar shows the options again.
    virtual void SyncWithOptions() {}
    // The gallery's next existing picture after the name (the first for an
    // empty or last name); empty when the gallery has none.
    virtual CString GetNextGalleryImage(const CString& name) { (void)name; return CString(); }
    // The shapes-and-gallery bar, which the main frame owns: made floating
    // over the owner with its caption at rc (screen), hidden; its window or
    // null; filled once from the data and gallery folders; told when the
    // frame closes.
    virtual BOOL CreateShapesBar(CWnd* pOwner, const CString& caption, const RECT& rc)
    {
        (void)pOwner; (void)caption; (void)rc; return FALSE;
    }
    virtual HWND GetShapesBarHwnd() const { return nullptr; }
    virtual void LoadGalleryFolders() {}
    virtual void OnShapesBarFrameClose() {}
    // The text-format bar: shown near a text shape with its font, or hidden.
    virtual void ShowFormatBar(BOOL show, POINT at, const CString& face, int size)
    {
        (void)show; (void)at; (void)face; (void)size;
    }
    // Where the bar's groups of tool bars end across its rows (client
    // coordinates), at most nMax; the count. *pVertical: the bar's form.
    virtual int GetGroupEnds(int* pEnds, int nMax, BOOL* pVertical) const
    {
        (void)pEnds; (void)nMax; (void)pVertical; return 0;
    }
};

extern IDrawToolBarLink* g_pDrawToolBarLink;


// The desk bar's pointer pane, the whiteboard's client of the pointer program;
// the desk bar and the frame pass the pointer-effect commands through it.
class IPointerPaneLink
{
public:
    virtual ~IPointerPaneLink() = default;
    // 3, 2, 1: the effect types of commands 34099, 34120, 34121.
    virtual void TogglePointerEffect(int nType) { (void)nType; }
    virtual void OnMouseClicks() {}
    virtual void OnKeystrokes() {}
    virtual void OnLiveDrawing() {}
    virtual void OnChangeSettings() {}
    // Passes the working monitor to the pointer program; nothing while the
    // pane holds no interface.
    virtual void SwitchToMonitor(HMONITOR hMonitor) { (void)hMonitor; }
    // What the pointer program last reported, for the frame's menu items.
    virtual BOOL IsPointerEffectOn() const { return FALSE; }
    virtual int GetPointerType() const { return 3; }
    virtual BOOL IsMouseClicksOn() const { return FALSE; }
    virtual BOOL IsKeystrokesOn() const { return FALSE; }
    virtual BOOL IsLiveDrawOn() const { return FALSE; }
    // -1 while live zoom is off.
    virtual int GetLiveZoomMode() const { return -1; }
    virtual BOOL IsMouseClicksStandalone() const { return TRUE; }
    virtual BOOL IsKeystrokesStandalone() const { return TRUE; }
    virtual BOOL IsLiveDrawStandalone() const { return TRUE; }
};

extern IPointerPaneLink* g_pPointerPaneLink;
