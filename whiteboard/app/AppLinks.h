// What the application services need of subsystems that are built later: the
// tools controller and the balloon tip window. Each is one small interface
// reached through a pointer that stays null until its subsystem registers an
// implementation; every caller tests it.
#pragma once

#include "framework/String.h"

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
};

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
extern IBalloonLink* g_pBalloonLink;

class CSkelvinDoc;

// The desk bar's panes show and edit the document's lists and pages.
class IDeskBarLink
{
public:
    virtual ~IDeskBarLink() = default;
    virtual void SavePanes(CSkelvinDoc* pDoc) = 0;
    virtual void LoadPanes(CSkelvinDoc* pDoc) = 0;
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
