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
    // The colour last chosen in the colour menu button of a command.
    virtual COLORREF GetPickedColour(UINT commandId) const = 0;
};

extern IViewToolsLink* g_pViewToolsLink;
extern IFrameLink* g_pFrameLink;
extern IDrawToolbarLink* g_pDrawToolbarLink;
