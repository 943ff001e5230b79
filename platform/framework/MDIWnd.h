// The multi-document frame and its child frames. The frame makes the
// system's MDI client window when it is created; child frames are windows
// of that client, and the client knows which one is active.
#pragma once

#include "framework/FrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();

    HWND m_hWndMDIClient;

    // Makes the MDI client filling the frame; FALSE when it cannot.
    // pWindowMenu: the menu the client lists its children in (may be NULL).
    BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The active child frame; NULL when there is none or it has no object.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
    CFrameWnd* GetActiveFrame() override;

    // The frame's default processing also sizes the client and routes the
    // children's keys and menus.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();

    // A child of pParentWnd's MDI client (it must have one).
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CMDIFrameWnd* pParentWnd);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
