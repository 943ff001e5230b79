/*
 * Runs a frame window around a view: creation, focus, commands, layout and prompts. LoadFrame
 * parks the creation context in m_pCreateContext and creates the window; OnCreate picks the
 * context up and has CreateView make the view and join it to the document. InitialUpdateFrame then
 * records the active view, updates the views and shows the frame. From there m_pViewActive decides
 * where focus and commands go, while menu selections and tool tips are answered from the string
 * resource numbered like the command.
 */
#include "framework/FrameWnd.h"

#include <commctrl.h>

#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "framework/WndMessages.h"

// Creatable at run time, because CDocTemplate::CreateNewFrame makes frames through CreateObject.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_MENUSELECT, &CFrameWnd::OnMenuSelect)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_pViewActive(NULL), m_nIDHelp(0), m_pCreateContext(NULL)
{
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Recorded before either view is told, so a handler that calls GetActiveView already gets the
    // new view.
    m_pViewActive = pViewNew;
    if (!bNotify)
        return;
    if (pViewOld != NULL)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (pViewNew != NULL)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    CView* pView = GetActiveView();
    if (pView != NULL && pView->GetSafeHwnd() != NULL && ::IsWindowVisible(pView->GetSafeHwnd()))
        ::SetFocus(pView->GetSafeHwnd());
    else
        CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's menu items and keys work while the frame has them: the
    // view the user works in answers first.
    CView* pView = GetActiveView();
    // The first target that returns TRUE ends the search, so a view's handler hides one for the
    // same command in the frame, document or application.
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The document's and the application's commands (New, Open, Exit ...).
    if (pView != NULL) {
        if (CDocument* pDoc = pView->GetDocument())
            if (pDoc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
    }
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    strFull.LoadString(nIDResource);
    // The string's first part is the caption; without a line break the whole string is.
    const int nBreak = strFull.Find(L'\n');
    const CString strTitle = nBreak < 0 ? strFull : strFull.Left(nBreak);
    HINSTANCE hInst = AfxGetInstanceHandle();
    HICON hIcon = ::LoadIconW(hInst, MAKEINTRESOURCEW(nIDResource));
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(NULL, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    HMENU hMenu = ::LoadMenuW(hInst, MAKEINTRESOURCEW(nIDResource));
    // Must be set before CreateEx, since WM_CREATE arrives while that call is still running and
    // OnCreate reads the context from here.
    m_pCreateContext = pContext;
    // FWS_ADDTOTITLE is the framework's own flag and is masked out so that the system does not
    // take it for a window style.
    const BOOL bMade = CreateEx(0, lpszClass, strTitle, dwDefaultStyle & ~FWS_ADDTOTITLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), hMenu, NULL);
    if (!bMade) {
        // The object is gone (PostNcDestroy); only the menu is left to free.
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    // The context belongs to the caller and may be a local variable there, so the pointer must not
    // outlive this call.
    m_pCreateContext = NULL;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Returning -1 makes the window creation fail, which LoadFrame sees as CreateEx returning
    // FALSE. A frame loaded without a context gets no view and still succeeds.
    if (m_pCreateContext != NULL && !OnCreateClient(lpCreateStruct, m_pCreateContext))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext == NULL || pContext->m_pNewViewClass == NULL)
        return TRUE;
    return CreateView(pContext) != NULL;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CView* pView = dynamic_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == NULL)
        return NULL;
    // Joined before the window is made, so the view can already reach its document while it
    // handles its own creation.
    if (pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(pView);
    // The view starts with no size; RecalcLayout stretches it over the client area.
    CRect rc(0, 0, 0, 0);
    if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, this, nID, pContext)) {
        // A view the window could not be made for is still ours to delete.
        if (pView->m_hWnd == NULL)
            delete pView;
        return NULL;
    }
    return pView;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = GetActiveView();
    if (pView == NULL) {
        // No view has been activated yet, so the one CreateView made is found by its child id. It
        // is recorded without notice, as there is no change of activation to report.
        CWnd* pChild = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
        pView = dynamic_cast<CView*>(pChild);
        if (pView != NULL)
            SetActiveView(pView, FALSE);
    }
    // With a document, its whole view list gets the first update; without one, only the active
    // view does. Both come before layout and showing, so the frame appears with its content ready.
    if (pDoc != NULL) {
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != NULL;)
            pDoc->GetNextView(pos)->OnInitialUpdate();
    } else if (pView != NULL) {
        pView->OnInitialUpdate();
    }
    RecalcLayout();
    if (bMakeVisible)
        ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        CWinApp* pApp = AfxGetApp();
        nCmdShow = pApp != NULL ? pApp->m_nCmdShow : SW_SHOW;
    }
    ShowWindow(nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area; skipping it lets the view keep its size.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    if (hView == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    ::MoveWindow(hView, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

// --- prompts in the status bar, tool tips ---

namespace {
// The command's string: prompt, line break, tool tip.
CString CommandString(UINT nID)
{
    CString text;
    // The idle message, 0xE001, lies below the limit and is looked up. Id 0 and ids from 0xF000 up
    // give an empty text without a lookup.
    if (nID != 0 && nID < 0xF000)
        text.LoadString(nID);
    return text;
}
} // namespace

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    const CString text = CommandString(nID);
    // "Open a file\nOpen" gives the prompt "Open a file" here and the tip "Open" in
    // GetToolTipString. Without a break the whole text is prompt and there is no tip.
    const int nBreak = text.Find(L'\n');
    rMessage = nBreak < 0 ? text : text.Left(nBreak);
}

void CFrameWnd::GetToolTipString(UINT nID, CString& rTip) const
{
    const CString text = CommandString(nID);
    const int nBreak = text.Find(L'\n');
    rTip = nBreak < 0 ? CString() : text.Mid(nBreak + 1);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    CString text;
    if (wParam != 0)
    {
        const UINT nID = static_cast<UINT>(wParam);
        // The idle text is loaded directly, so an override of GetMessageString is not asked for
        // it.
        if (nID == AFX_IDS_IDLEMESSAGE)
            text = CommandString(nID);
        else
            GetMessageString(nID, text);
    }
    else if (lParam != 0)
        text = reinterpret_cast<LPCTSTR>(lParam);
    // Recorded even when there is no status bar; a literal text counts as id 0. With wParam and
    // lParam both 0 the text stays empty and clears the pane.
    m_nIDLastMessage = static_cast<UINT>(wParam);
    if (HWND hBar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))
        ::SendMessageW(hBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
    return nIDLast;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT nItem = LOWORD(wParam);
    const UINT nFlags = HIWORD(wParam);
    // This pair means the menu has closed. It must be tested first, because 0xFFFF also contains
    // the flag bits tested next.
    if (nFlags == 0xFFFF && lParam == 0)
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    else if (nFlags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU))
        SendMessage(WM_SETMESSAGESTRING, 0, 0);
    else
        SendMessage(WM_SETMESSAGESTRING, nItem);
    return 0;
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The control itself, or a handler of the frame's, answers first.
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader != NULL && pHeader->code == TTN_GETDISPINFOW)
    {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        // idFrom holds a window handle instead of an id when TTF_IDISHWND is set, so the control's
        // id is fetched from that window.
        UINT_PTR nID = pHeader->idFrom;
        if (pInfo->uFlags & TTF_IDISHWND)
            nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
        CString tip;
        // The upper bound also drops a control id of -1, which becomes a huge value once it is
        // unsigned.
        if (nID != 0 && nID <= 0xFFFF)
            GetToolTipString(static_cast<UINT>(nID), tip);
        if (!tip.IsEmpty())
        {
            // The tool tip reads the text after this handler has returned, when the local tip is
            // gone; the member keeps the buffer alive until the next tip replaces it.
            m_strToolTip = tip;
            pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_strToolTip));
            pInfo->hinst = NULL;
            if (pResult != NULL)
                *pResult = 0;
            return TRUE;
        }
    }
    return FALSE;
}
