// How the whiteboard's parts reach each other without depending on each other:
// the tools controller, the page view, the main frame, the bars and the
// balloon tip window. Each is one small interface reached through a link that
// the application wires to its part at start (AppWiring.h). A link is never
// null: until it is wired, and after its part has gone, it leads to the
// interface's own bodies, which log the call they were asked for and fail
// (FALSE, null, "none"), so that a missing part is heard instead of a command
// doing nothing and answering that it worked. A stand-in spells out only what
// it needs; any other call on it fails the same way.
#pragma once

#include "framework/String.h"

#include <map>

// Logs that call was made on a link with no part behind it; FALSE.
BOOL LinkUnwired(LPCWSTR link, LPCWSTR call);

// One link: its part once wired, else an instance of the bare interface.
// Assigning null unwires it. Reads as the pointer it replaces, so "if (link)"
// always holds; IsWired tells whether a part is there, for the calls that
// legitimately come while it is not (a window being made or destroyed).
template <class T>
class CPartLink
{
public:
    // Constant-initialised: a link is unwired before any constructor runs.
    constexpr CPartLink() = default;
    CPartLink(const CPartLink&) = delete;
    CPartLink& operator=(const CPartLink&) = delete;

    CPartLink& operator=(T* p)
    {
        m_p = p;
        return *this;
    }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }
    BOOL IsWired() const { return m_p != nullptr && m_p != &Unwired(); }

private:
    T* Get() const { return m_p ? m_p : &Unwired(); }
    static T& Unwired()
    {
        static T unwired;
        return unwired;
    }
    T* m_p = nullptr;
};

template <class T>
BOOL IsWired(const CPartLink<T>& link)
{
    return link.IsWired();
}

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
    static constexpr LPCWSTR kLink = L"ToolsLink";

    virtual int GetCurrentTool() const { LinkUnwired(kLink, L"GetCurrentTool"); return kNoCurrentTool; }
    // More than 10 selections of the line tool, over 90 % of all selections.
    virtual BOOL IsLineToolMostlyUsed() const { return LinkUnwired(kLink, L"IsLineToolMostlyUsed"); }
    // The board-drawing mode (4) makes new and opened documents start on
    // the first board instead of the screen page.
    virtual BOOL IsBoardDrawing() const { return LinkUnwired(kLink, L"IsBoardDrawing"); }
    // The page the tools work on.
    virtual void SetCurrentPage(int pageId) { (void)pageId; LinkUnwired(kLink, L"SetCurrentPage"); }
    // The working monitor's size in pixels, and its rectangle in screen
    // coordinates.
    virtual SIZE GetWorkingMonitorSize() const { LinkUnwired(kLink, L"GetWorkingMonitorSize"); return SIZE{0, 0}; }
    virtual RECT GetWorkMonitorRect() { LinkUnwired(kLink, L"GetWorkMonitorRect"); return RECT{0, 0, 0, 0}; }

    // What the application object, the main frame and the page view call on
    // the tools controller.
    virtual BOOL CreateToolWindows() { return LinkUnwired(kLink, L"CreateToolWindows"); }
    virtual void vEnd() { LinkUnwired(kLink, L"vEnd"); }
    virtual BOOL HideDrawingView() { return LinkUnwired(kLink, L"HideDrawingView"); }
    virtual BOOL bStopHelper(BOOL bHideOnly) { (void)bHideOnly; return LinkUnwired(kLink, L"bStopHelper"); }
    virtual BOOL ResetTool() { return LinkUnwired(kLink, L"ResetTool"); }
    virtual BOOL bDraw(int nTool, BOOL bHotKeyZoom)
    {
        (void)nTool; (void)bHotKeyZoom;
        return LinkUnwired(kLink, L"bDraw");
    }
    virtual BOOL OnWhiteboard() { return LinkUnwired(kLink, L"OnWhiteboard"); }
    virtual LRESULT OnHookKeydown(int nHotKeyId, LPARAM lKeyData)
    {
        (void)nHotKeyId; (void)lKeyData;
        LinkUnwired(kLink, L"OnHookKeydown");
        return 0;
    }
    virtual void KeepToolWindowsOnTop() { LinkUnwired(kLink, L"KeepToolWindowsOnTop"); }
    virtual HWND GetKeyboardWnd() { LinkUnwired(kLink, L"GetKeyboardWnd"); return nullptr; }
    // The work mode: 0 idle, 1 meeting timer, 2 screen drawing, 3 an
    // attention tool, 4 board drawing.
    virtual int GetMode() const { LinkUnwired(kLink, L"GetMode"); return 0; }
    // The Ctrl key was held as the current tool was picked.
    virtual BOOL IsKeepTool() const { return LinkUnwired(kLink, L"IsKeepTool"); }
    // The commands of the frame, the desk bar and the drawing tool bar.
    virtual void vChangePane(int nPageId) { (void)nPageId; LinkUnwired(kLink, L"vChangePane"); }
    virtual BOOL bSwitchMode(BOOL bForce) { (void)bForce; return LinkUnwired(kLink, L"bSwitchMode"); }
    virtual BOOL bOnZoom() { return LinkUnwired(kLink, L"bOnZoom"); }
    // The magnifier is on (the check mark of its command).
    virtual BOOL IsZoomOn() const { return LinkUnwired(kLink, L"IsZoomOn"); }
    virtual BOOL OnDesktopClock() { return LinkUnwired(kLink, L"OnDesktopClock"); }
    virtual BOOL OnArrowPoint() { return LinkUnwired(kLink, L"OnArrowPoint"); }
    virtual BOOL bOnBlankScreen() { return LinkUnwired(kLink, L"bOnBlankScreen"); }
    virtual BOOL OnWindowsDrawing() { return LinkUnwired(kLink, L"OnWindowsDrawing"); }
    virtual BOOL OnScreenKeyboard() { return LinkUnwired(kLink, L"OnScreenKeyboard"); }
    // 0 the working monitor, 1 a picked window, 2 a dragged region.
    virtual BOOL OnCaptureScreen(int nKind) { (void)nKind; return LinkUnwired(kLink, L"OnCaptureScreen"); }
    virtual void SwitchWorkMonitor(HMONITOR hMonitor, BOOL bMoveToolBar)
    {
        (void)hMonitor; (void)bMoveToolBar;
        LinkUnwired(kLink, L"SwitchWorkMonitor");
    }
    // The drawing tool bar records whether Ctrl was held as a tool was
    // picked, and shows which attention tools have their window.
    virtual void SetKeepTool(BOOL bKeep) { (void)bKeep; LinkUnwired(kLink, L"SetKeepTool"); }
    virtual BOOL HasSpotLightWindow() const { return LinkUnwired(kLink, L"HasSpotLightWindow"); }
    virtual BOOL HasCurtainWindow() const { return LinkUnwired(kLink, L"HasCurtainWindow"); }
    virtual BOOL HasDesktopClockWindow() const { return LinkUnwired(kLink, L"HasDesktopClockWindow"); }
    virtual BOOL HasArrowWindow() const { return LinkUnwired(kLink, L"HasArrowWindow"); }
    virtual BOOL bStartCountDown() { return LinkUnwired(kLink, L"bStartCountDown"); }
    virtual BOOL bStopCountDown() { return LinkUnwired(kLink, L"bStopCountDown"); }
    virtual void vUpdateCountDown() { LinkUnwired(kLink, L"vUpdateCountDown"); }
    virtual void OnCountDownExpired() { LinkUnwired(kLink, L"OnCountDownExpired"); }
    // Starting music clears the flag the master switch set when it hid the
    // tools, so that the next master switch hides them again.
    virtual void ClearHidden() { LinkUnwired(kLink, L"ClearHidden"); }
};

// The page view (display modes 1 hidden, 2 overlay, 3 drawing, 4 zoom),
// wired by the document template before its first update, until its window
// goes.
class ISkelvinViewLink
{
public:
    virtual ~ISkelvinViewLink() = default;
    static constexpr LPCWSTR kLink = L"ViewLink";

    virtual int GetDisplayMode() const { LinkUnwired(kLink, L"GetDisplayMode"); return 1; }
    // Zoom (4) with bFlag magnifies the screen to draw on: the view ends in
    // drawing mode at 200 % with its current tool (the pen when none) armed
    // and counted, without calling the tools controller back. Zoom without
    // it pans (nSub 0) or zooms within a rectangle (nSub 1).
    virtual BOOL bSwitchState(int nDisplayMode, BOOL bFlag, int nSub)
    {
        (void)nDisplayMode; (void)bFlag; (void)nSub;
        return LinkUnwired(kLink, L"bSwitchState");
    }
    // Arms a drawing tool in drawing mode and counts its use: the tools
    // controller's way to the view's tools, once it has brought the display
    // mode into line. It never goes back to the controller.
    virtual BOOL ArmDrawingTool(int nTool) { (void)nTool; return LinkUnwired(kLink, L"ArmDrawingTool"); }
    virtual BOOL ClearAll() { return LinkUnwired(kLink, L"ClearAll"); }
    virtual void MoveAllShapes() { LinkUnwired(kLink, L"MoveAllShapes"); }
    virtual BOOL HasDrawings() { return LinkUnwired(kLink, L"HasDrawings"); }
    // A shape type to create or a mouse state other than idle.
    virtual BOOL IsToolArmed() const { return LinkUnwired(kLink, L"IsToolArmed"); }
    virtual int GetCurrentTool() const { LinkUnwired(kLink, L"GetCurrentTool"); return kNoCurrentTool; }
    virtual int GetCurrentPageId() const { LinkUnwired(kLink, L"GetCurrentPageId"); return -1; }
    virtual double GetZoomFactor() const { LinkUnwired(kLink, L"GetZoomFactor"); return 1.0; }
    // The layered overlay child of the screen page, or null.
    virtual HWND GetOverlayWnd() const { LinkUnwired(kLink, L"GetOverlayWnd"); return nullptr; }
    virtual HWND GetViewWnd() const { LinkUnwired(kLink, L"GetViewWnd"); return nullptr; }
    // Command 34022: ends drawing and resets the controller's tool.
    virtual void OnDrawingClose() { LinkUnwired(kLink, L"OnDrawingClose"); }
    // A new page holding a copy of the bitmap; the caller keeps the bitmap.
    virtual void InsertCapturedBitmap(HBITMAP hBitmap) { (void)hBitmap; LinkUnwired(kLink, L"InsertCapturedBitmap"); }
    // Discards the screen page's drawing and leaves screen drawing.
    virtual void EndScreenDrawing() { LinkUnwired(kLink, L"EndScreenDrawing"); }
    // Re-applies the transparency option to the frame.
    virtual void ApplyTransparency() { LinkUnwired(kLink, L"ApplyTransparency"); }
    // Rebuilds the ink layer after the digital-ink option changed.
    virtual void SetupInkOverlay() { LinkUnwired(kLink, L"SetupInkOverlay"); }
    virtual void ReattachInkOverlay() { LinkUnwired(kLink, L"ReattachInkOverlay"); }
    // The desktop captured at the switch to screen drawing while the screen
    // page is frozen, as a device context holding it; null otherwise.
    virtual HDC GetFrozenScreenDC() { LinkUnwired(kLink, L"GetFrozenScreenDC"); return nullptr; }
    // The pen options to the armed tool, and to the selected shapes (each
    // call one undo step).
    virtual void ApplyPenSettings() { LinkUnwired(kLink, L"ApplyPenSettings"); }
    virtual void ApplyColorToSelection() { LinkUnwired(kLink, L"ApplyColorToSelection"); }
    virtual void ApplyLineWidthToSelection() { LinkUnwired(kLink, L"ApplyLineWidthToSelection"); }
    virtual void ApplyLineStyleToSelection() { LinkUnwired(kLink, L"ApplyLineStyleToSelection"); }
    // The format bar's font and size to the selected shapes, one undo step.
    virtual void SetSelectionFontFace(const CString& face) { (void)face; LinkUnwired(kLink, L"SetSelectionFontFace"); }
    virtual void SetSelectionFontSize(int nPoints) { (void)nPoints; LinkUnwired(kLink, L"SetSelectionFontSize"); }
};

// The main frame: its window, the active document, the bars it owns, and
// what the page view asks of it.
class IMainFrameLink
{
public:
    virtual ~IMainFrameLink() = default;
    static constexpr LPCWSTR kLink = L"MainFrameLink";

    virtual HWND GetFrameWnd() const { LinkUnwired(kLink, L"GetFrameWnd"); return nullptr; }
    virtual CSkelvinDoc* GetDocument() { LinkUnwired(kLink, L"GetDocument"); return nullptr; }
    // The floating drawing tool bar's window, or null.
    virtual HWND GetDrawToolBarWnd() const { LinkUnwired(kLink, L"GetDrawToolBarWnd"); return nullptr; }
    // The shapes-and-gallery bar's window, or null; the frame it floats in,
    // or null while docked.
    virtual HWND GetShapesBarWnd() const { LinkUnwired(kLink, L"GetShapesBarWnd"); return nullptr; }
    virtual HWND GetShapesBarFloatingFrame() const { LinkUnwired(kLink, L"GetShapesBarFloatingFrame"); return nullptr; }
    virtual void ShowShapesBar(BOOL bShow) { (void)bShow; LinkUnwired(kLink, L"ShowShapesBar"); }
    // Pop-up nPos of the frame's localised pop-up menu 353, or null.
    virtual HMENU GetPopupMenu(int nPos) { (void)nPos; LinkUnwired(kLink, L"GetPopupMenu"); return nullptr; }
    // Shows the format bar at a screen point with a font, or hides it.
    virtual void ShowFormatBar(BOOL show, POINT at, const CString& face, int size)
    {
        (void)show; (void)at; (void)face; (void)size;
        LinkUnwired(kLink, L"ShowFormatBar");
    }
    virtual void LayoutForPage(int pageId) { (void)pageId; LinkUnwired(kLink, L"LayoutForPage"); }
    // The leave-drawing command: display mode 1.
    virtual void OnLeaveDrawing() { LinkUnwired(kLink, L"OnLeaveDrawing"); }
    virtual BOOL IsFullScreenBoard() const { return LinkUnwired(kLink, L"IsFullScreenBoard"); }
    // The frame's full-screen board command.
    virtual void ToggleFullScreen() { LinkUnwired(kLink, L"ToggleFullScreen"); }
    virtual void UpdatePageCombo(BOOL rebuild) { (void)rebuild; LinkUnwired(kLink, L"UpdatePageCombo"); }
    // Rebuilds the "Work on Monitor" sub-menu at nPos of pMenu.
    virtual void FillMonitorMenu(CMenu* pMenu, int nPos)
    {
        (void)pMenu; (void)nPos;
        LinkUnwired(kLink, L"FillMonitorMenu");
    }
};

// The meeting timer's display window (its object belongs to the tools
// controller's life, and the controller wires it as it makes its windows;
// the window comes and goes).
class ITimerDisplayLink
{
public:
    virtual ~ITimerDisplayLink() = default;
    static constexpr LPCWSTR kLink = L"TimerDisplayLink";

    virtual BOOL Create() { return LinkUnwired(kLink, L"Create"); }
    virtual HWND GetSafeHwnd() const { LinkUnwired(kLink, L"GetSafeHwnd"); return nullptr; }
    virtual void vRestart() { LinkUnwired(kLink, L"vRestart"); }
    virtual void vStop() { LinkUnwired(kLink, L"vStop"); }
    virtual void vUpdateData() { LinkUnwired(kLink, L"vUpdateData"); }
};

extern CPartLink<ISkelvinViewLink> g_pViewLink;
extern CPartLink<IMainFrameLink> g_pMainFrameLink;
extern CPartLink<ITimerDisplayLink> g_pTimerDisplayLink;

class IBalloonLink
{
public:
    virtual ~IBalloonLink() = default;
    static constexpr LPCWSTR kLink = L"BalloonLink";

    // Closes the balloon on show, if any.
    virtual void Close() { LinkUnwired(kLink, L"Close"); }
    virtual void Show(HICON icon, const CString& title, const CString& text, POINT at, UINT options,
                      HWND parent, UINT timeout)
    {
        (void)icon; (void)title; (void)text; (void)at; (void)options; (void)parent; (void)timeout;
        LinkUnwired(kLink, L"Show");
    }
};

extern CPartLink<IToolsLink> g_pToolsLink;

// How often each drawing tool was armed in this run (not stored): the page
// view counts every tool it arms but select, once a pick.
extern std::map<int, int> g_mapToolUse;
extern CPartLink<IBalloonLink> g_pBalloonLink;

// The desk bar's panes show and edit the document's lists and pages.
class IDeskBarLink
{
public:
    virtual ~IDeskBarLink() = default;
    static constexpr LPCWSTR kLink = L"DeskBarLink";

    virtual void SavePanes(CSkelvinDoc* pDoc) { (void)pDoc; LinkUnwired(kLink, L"SavePanes"); }
    virtual void LoadPanes(CSkelvinDoc* pDoc) { (void)pDoc; LinkUnwired(kLink, L"LoadPanes"); }

    // The desk bar's window (dialog 168), made by the application's start;
    // null until created and after it closed.
    virtual BOOL Create(CWnd* pParent) { (void)pParent; return LinkUnwired(kLink, L"Create"); }
    virtual HWND GetDeskBarWnd() const { LinkUnwired(kLink, L"GetDeskBarWnd"); return nullptr; }
    // Shows the bar at its edge again.
    virtual void RestoreBar() { LinkUnwired(kLink, L"RestoreBar"); }
    // Slides an auto-hidden bar in.
    virtual void SlideAutohideBar() { LinkUnwired(kLink, L"SlideAutohideBar"); }
    virtual BOOL IsDocked() const { return LinkUnwired(kLink, L"IsDocked"); }
    virtual void SetAutoHide(BOOL bAutoHide) { (void)bAutoHide; LinkUnwired(kLink, L"SetAutoHide"); }
    virtual void SetReshowOnlyOnClick(BOOL bOnlyOnClick)
    {
        (void)bOnlyOnClick;
        LinkUnwired(kLink, L"SetReshowOnlyOnClick");
    }
    // The monitor-switch pane shows the working monitor again.
    virtual void RefreshMonitorChoice() { LinkUnwired(kLink, L"RefreshMonitorChoice"); }
    // The page navigator lists the pages again and shows pageId.
    virtual void RefreshNavigator(int pageId) { (void)pageId; LinkUnwired(kLink, L"RefreshNavigator"); }
    // The page navigator shows the pages of this manager (the active view's)
    // from now on; nothing before the navigator's pane is made.
    virtual void AttachNavigator(CFOMultiPageModelManager* pManager)
    {
        (void)pManager;
        LinkUnwired(kLink, L"AttachNavigator");
    }
    // Sends WM_CLOSE (which stores its place) and deletes the window object.
    virtual void Close() { LinkUnwired(kLink, L"Close"); }

    // What the tools controller asks of the desk bar and its panes; nothing
    // happens while the desk bar has no window.
    virtual void PausePlayback() { LinkUnwired(kLink, L"PausePlayback"); }
    virtual void ResumePlayback() { LinkUnwired(kLink, L"ResumePlayback"); }
    virtual void OnPlayPause() { LinkUnwired(kLink, L"OnPlayPause"); }
    virtual void FillMonitorCombo() { LinkUnwired(kLink, L"FillMonitorCombo"); }
    // The timer pane's Start button reads "Start" again.
    virtual void SetStartCaption(BOOL bStart) { (void)bStart; LinkUnwired(kLink, L"SetStartCaption"); }
    // The timer pane's Start (which restarts a visible count) and Break, as
    // the timer display's menu asks for them.
    virtual void OnStart() { LinkUnwired(kLink, L"OnStart"); }
    virtual void OnBreak() { LinkUnwired(kLink, L"OnBreak"); }
    // Passes the working monitor to the pointer program, when the pointer
    // pane holds its interface.
    virtual void SwitchToMonitor(HMONITOR hMonitor) { (void)hMonitor; LinkUnwired(kLink, L"SwitchToMonitor"); }
    // The modal "Program Preferences" sheet; on OK the desk bar and the page
    // view take the changed options. TRUE when the options were changed.
    virtual BOOL ShowPreferences(CWnd* pParent) { (void)pParent; return LinkUnwired(kLink, L"ShowPreferences"); }
};

extern CPartLink<IDeskBarLink> g_pDeskBarLink;


// The floating drawing tool bar (dialog 303), owned by the main frame, with
// the gallery of the shapes-and-gallery bar.
class IDrawToolBarLink
{
public:
    virtual ~IDrawToolBarLink() = default;
    static constexpr LPCWSTR kLink = L"DrawToolBarLink";

    virtual BOOL Create(CWnd* pOwner) { (void)pOwner; return LinkUnwired(kLink, L"Create"); }
    // The tool bar window, hidden while the desktop is captured; may be null.
    virtual HWND GetHwnd() const { LinkUnwired(kLink, L"GetHwnd"); return nullptr; }
    // Slides the bar in from its edge when it is hidden there.
    virtual void SlideIn() { LinkUnwired(kLink, L"SlideIn"); }
    // The colour bar's pick (message 1218).
    virtual void OnColorBar(WPARAM wParam, LPARAM lParam)
    {
        (void)wParam; (void)lParam;
        LinkUnwired(kLink, L"OnColorBar");
    }
    // The tool bar shows the options again.
    virtual void SyncWithOptions() { LinkUnwired(kLink, L"SyncWithOptions"); }
    // The gallery's next existing picture after the name (the first for an
    // empty or last name); empty when the gallery has none.
    virtual CString GetNextGalleryImage(const CString& name)
    {
        (void)name;
        LinkUnwired(kLink, L"GetNextGalleryImage");
        return CString();
    }
    // The shapes-and-gallery bar, which the main frame owns: made floating
    // over the owner with its caption at rc (screen), hidden; its window or
    // null; filled once from the data and gallery folders; told when the
    // frame closes.
    virtual BOOL CreateShapesBar(CWnd* pOwner, const CString& caption, const RECT& rc)
    {
        (void)pOwner; (void)caption; (void)rc;
        return LinkUnwired(kLink, L"CreateShapesBar");
    }
    virtual HWND GetShapesBarHwnd() const { LinkUnwired(kLink, L"GetShapesBarHwnd"); return nullptr; }
    virtual void LoadGalleryFolders() { LinkUnwired(kLink, L"LoadGalleryFolders"); }
    virtual void OnShapesBarFrameClose() { LinkUnwired(kLink, L"OnShapesBarFrameClose"); }
    // The text-format bar: shown near a text shape with its font, or hidden.
    virtual void ShowFormatBar(BOOL show, POINT at, const CString& face, int size)
    {
        (void)show; (void)at; (void)face; (void)size;
        LinkUnwired(kLink, L"ShowFormatBar");
    }
    // Where the bar's groups of tool bars end across its rows (client
    // coordinates), at most nMax; the count. *pVertical: the bar's form.
    virtual int GetGroupEnds(int* pEnds, int nMax, BOOL* pVertical) const
    {
        (void)pEnds; (void)nMax; (void)pVertical;
        LinkUnwired(kLink, L"GetGroupEnds");
        return 0;
    }
};

extern CPartLink<IDrawToolBarLink> g_pDrawToolBarLink;


// The desk bar's pointer pane, the whiteboard's client of the pointer program;
// the desk bar and the frame pass the pointer-effect commands through it. The
// desk bar wires its pane as it makes it and unwires it as the pane's window
// goes.
class IPointerPaneLink
{
public:
    virtual ~IPointerPaneLink() = default;
    static constexpr LPCWSTR kLink = L"PointerPaneLink";

    // 3, 2, 1: the effect types of commands 34099, 34120, 34121.
    virtual void TogglePointerEffect(int nType) { (void)nType; LinkUnwired(kLink, L"TogglePointerEffect"); }
    virtual void OnMouseClicks() { LinkUnwired(kLink, L"OnMouseClicks"); }
    virtual void OnKeystrokes() { LinkUnwired(kLink, L"OnKeystrokes"); }
    virtual void OnLiveDrawing() { LinkUnwired(kLink, L"OnLiveDrawing"); }
    virtual void OnChangeSettings() { LinkUnwired(kLink, L"OnChangeSettings"); }
    // Passes the working monitor to the pointer program; nothing while the
    // pane holds no interface.
    virtual void SwitchToMonitor(HMONITOR hMonitor) { (void)hMonitor; LinkUnwired(kLink, L"SwitchToMonitor"); }
    // What the pointer program last reported, for the frame's menu items.
    virtual BOOL IsPointerEffectOn() const { return LinkUnwired(kLink, L"IsPointerEffectOn"); }
    virtual int GetPointerType() const { LinkUnwired(kLink, L"GetPointerType"); return 3; }
    virtual BOOL IsMouseClicksOn() const { return LinkUnwired(kLink, L"IsMouseClicksOn"); }
    virtual BOOL IsKeystrokesOn() const { return LinkUnwired(kLink, L"IsKeystrokesOn"); }
    virtual BOOL IsLiveDrawOn() const { return LinkUnwired(kLink, L"IsLiveDrawOn"); }
    // -1 while live zoom is off.
    virtual int GetLiveZoomMode() const { LinkUnwired(kLink, L"GetLiveZoomMode"); return -1; }
    virtual BOOL IsMouseClicksStandalone() const { return LinkUnwired(kLink, L"IsMouseClicksStandalone"); }
    virtual BOOL IsKeystrokesStandalone() const { return LinkUnwired(kLink, L"IsKeystrokesStandalone"); }
    virtual BOOL IsLiveDrawStandalone() const { return LinkUnwired(kLink, L"IsLiveDrawStandalone"); }
};

extern CPartLink<IPointerPaneLink> g_pPointerPaneLink;
