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
