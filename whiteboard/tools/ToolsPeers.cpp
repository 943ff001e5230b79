/*
 * Thin lookups that turn the application's links into the windows and objects the tools need.
 */
#include "whiteboard/tools/ToolsPeers.h"

#include "framework/WinThread.h"
#include "framework/Wnd.h"

ISkelvinViewLink* ToolsView()
{
    return g_pViewLink;
}

CSkelvinDoc* ToolsDocument()
{
    return g_pMainFrameLink->GetDocument();
}

HWND ToolsFrameWnd()
{
    // Tested first, so that the fallback is reached without a failed call on the link.
    if (IsWired(g_pMainFrameLink))
        return g_pMainFrameLink->GetFrameWnd();
    CWnd* pMain = AfxGetMainWnd();
    return pMain ? pMain->GetSafeHwnd() : nullptr;
}

HWND ToolsDrawToolBar()
{
    HWND h = g_pMainFrameLink->GetDrawToolBarWnd();
    // The handle of a window already destroyed counts as no tool bar.
    return h && ::IsWindow(h) ? h : nullptr;
}

BOOL ToolsDeskBarOpen()
{
    HWND h = g_pDeskBarLink->GetDeskBarWnd();
    return h && ::IsWindow(h);
}
