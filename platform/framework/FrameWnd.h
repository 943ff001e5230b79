// CFrameWnd: a window that holds views and knows which one is active, so
// commands and the program's helpers can find the current view and document.
// Commands that reach the frame go to its active view first, then to the
// frame itself, then to the application.
#pragma once

#include "framework/Wnd.h"

class CDocument;
class CView;
struct CCreateContext;

// Frame style: the document's title is added to the frame's caption.
#define FWS_ADDTOTITLE 0x00008000L
// The id of the first view a frame makes.
#define AFX_IDW_PANE_FIRST 0xE900
// The frame's status bar: the first pane shows the prompt of the menu item
// under the pointer.
#define AFX_IDW_STATUS_BAR 0xE801
// The status bar's text while no menu item is selected.
#define AFX_IDS_IDLEMESSAGE 0xE001

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();

    // Not owned; a view clears itself here when it goes away.
    CView* GetActiveView() const { return m_pViewActive; }
    // Tells the old view it lost activation and the new one it gained it
    // (views repaint what shows activation); bNotify FALSE only records.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The active view's document; NULL without an active view.
    virtual CDocument* GetActiveDocument();
    // The frame whose view the user works in: this one here, the active
    // child window in a multi-document frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }

    // Makes the frame's window with the caption and icon of the resource
    // (the caption is the part of its string before the first line break)
    // and, through pContext, its view. Like every window object made by the
    // frame's own creation, a frame that fails has deleted itself.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    // A view of the context's class as a child filling the frame.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Makes the first view active, gives every view of the document its
    // first update and shows the frame when bMakeVisible.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows the frame (nCmdShow -1: as the application's start asked).
    virtual void ActivateFrame(int nCmdShow = -1);

    // The active view, the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // A command's status-bar prompt: its string resource (of the same
    // number) up to the line break; empty without one.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // A command's tool tip: the same string after the line break.
    virtual void GetToolTipString(UINT nID, CString& rTip) const;
    // The text of the status bar's first pane (wParam a string id, or
    // lParam the text when wParam is 0); returns the id shown before.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam) override;

protected:
    // Makes the context's view; FALSE ends the creation.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The keys go to the view the user works in, not to the frame around it.
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // Keeps the first view filling the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    // The selected menu item's prompt in the status bar, the idle text
    // when the menu closes.
    afx_msg LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    // Tool tips of tool-bar buttons and other controls that ask their
    // parent (TTN_GETDISPINFO) for a command's tool-tip text.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CView* m_pViewActive;
    UINT m_nIDHelp;
    UINT m_nIDLastMessage = 0;
    CString m_strToolTip; // the text a tool tip was last handed
    CCreateContext* m_pCreateContext; // only during LoadFrame

    DECLARE_MESSAGE_MAP()
};
