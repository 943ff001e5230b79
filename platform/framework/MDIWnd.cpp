/*
 * Runs the window side of a multi-document interface. While the frame is being created, OnCreate
 * calls CreateClient, which stores the client window in m_hWndMDIClient. That handle is what the
 * rest depends on: children are created inside it, the active child is asked of it, and the
 * frame's default processing receives it. A child can therefore be created only after its frame
 * exists.
 */
#include "framework/MDIWnd.h"

#include "framework/Menu.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// First id the client gives the children's entries in the window menu.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(NULL)
{
}

// Returning -1 makes the system abandon the window, so a frame without its client is never left
// open.
int CMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreateClient(lpCreateStruct, NULL) ? 0 : -1;
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    (void)lpCreateStruct;
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu != NULL ? pWindowMenu->GetSafeHmenu() : NULL;
    // Children are numbered upwards from here, 0xFF00, then 0xFF01 and so on, so the frame's own
    // command ids must stay below this range.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    CRect rc;
    GetClientRect(&rc);
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", NULL,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rc.left,
                                        rc.top, rc.Width(), rc.Height(), m_hWnd, NULL, AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != NULL;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Set before the early return, so the caller's flag is defined even when no client exists.
    if (pbMaximized != NULL)
        *pbMaximized = FALSE;
    if (m_hWndMDIClient == NULL)
        return NULL;
    // The client returns the active child's handle and writes its maximized state through the
    // pointer passed as lParam.
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWnd));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive != NULL ? static_cast<CFrameWnd*>(pActive) : this;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

CMDIChildWnd::CMDIChildWnd()
{
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd)
{
    // Without a client window there is no parent to create the child in.
    if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == NULL)
        return FALSE;
    // WS_EX_MDICHILD makes the system create it as the client's MDI child.
    return CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->m_hWndMDIClient, NULL);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The MDI child procedure handles activation and maximizing; the ordinary default procedure
    // would break both.
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}
