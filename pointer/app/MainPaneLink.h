// What live zoom needs of the main pane and its live-zoom tool bar: their
// windows, to keep them where the user left them above a full-screen zoom.
// The pane registers itself while it exists; until then the pointer is null
// and every caller tests for that.
#pragma once

#include <windows.h>

class IMainPaneLink
{
public:
    virtual ~IMainPaneLink() = default;
    virtual HWND GetPaneWindow() { return nullptr; }
    virtual HWND GetToolBarWindow() { return nullptr; }
};

extern IMainPaneLink* g_pMainPaneLink;
