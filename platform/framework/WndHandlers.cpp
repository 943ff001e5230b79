// CWnd's own message map and the standard handlers: each does the default
// processing, except where a child control or the command routing gets a say.
#include "framework/Wnd.h"

#include "framework/Menu.h"
#include "framework/WinThread.h"
#include "framework/WndState.h"

// Routes the few messages the base window class must act on and gives every other standard handler
// a body that runs Default(). Default() takes no arguments because it passes on the message kept
// in the per-thread State().lastSentMsg. Colour, owner-draw and scroll messages reach the parent
// window first; ReflectLastMsg offers them to the child control concerned, and Default() runs only
// if the child does not take them. Menu popups are walked item by item so that command routing can
// set each item's state, and the final destroy message unhooks the window from its thread.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CWnd::OnSetMessageString)
END_MESSAGE_MAP()

void CWnd::OnNcDestroy()
{
    // The main window going away ends its thread's message loop.
    CWinThread* pThread = AfxGetThread();
    // PostQuitMessage only queues the quit request, so the rest of this handler still runs before
    // the loop sees it.
    if (pThread != nullptr && pThread->m_pMainWnd == this) {
        ::PostQuitMessage(0);
        // Cleared so that the thread does not keep a pointer to a window object that may be gone
        // soon.
        pThread->m_pMainWnd = nullptr;
    }
    // Tested separately from the main window, because one window can be both and then both
    // pointers must be cleared.
    if (pThread != nullptr && pThread->m_pActiveWnd == this)
        pThread->m_pActiveWnd = nullptr;
    // Default processing comes first, while the object is still attached; FinishNcDestroy() goes
    // last and no member is touched after it.
    Default();
    FinishNcDestroy();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    // Receives the child's answer, which is the brush itself carried as a message result.
    LRESULT lResult = 0;
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu item hwndItem holds a menu handle, not a window, so there is no control to
    // reflect to.
    if (lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // This structure carries no window handle, so the child is looked up by its control id. Menu
    // items have no such child, and an id that matches none falls through to Default().
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        HWND hWndChild = ::GetDlgItem(m_hWnd, static_cast<int>(lpMeasureItemStruct->CtlID));
        if (hWndChild != nullptr && ReflectLastMsg(hWndChild))
            return;
    }
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    // The bar's handle comes from the stored message, not from the CScrollBar argument. It is zero
    // when the window's own scroll bar moved, and then there is no control to ask.
    HWND hWndBar = reinterpret_cast<HWND>(qvwnd::State().lastSentMsg.lParam);
    if (hWndBar != nullptr && ReflectLastMsg(hWndBar))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    HWND hWndBar = reinterpret_cast<HWND>(qvwnd::State().lastSentMsg.lParam);
    if (hWndBar != nullptr && ReflectLastMsg(hWndBar))
        return;
    Default();
}

void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // Runs before the item loop, so states set by update handlers are applied after the default
    // processing.
    Default();
    // Top-level windows only: a control's own context menu (an edit box's)
    // belongs to the control.
    if (bSysMenu || pPopupMenu == nullptr || (GetStyle() & WS_CHILD))
        return;
    // One state object serves the whole loop, so each pass must set the index, id and submenu
    // afresh.
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup: asked under the id of its first item, never disabled for want of a handler.
            state.m_pSubMenu = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            // The id is replaced by that of the submenu's first item. A popup that is empty, or
            // starts with a separator or another popup, has no usable id and is skipped.
            if (state.m_pSubMenu == nullptr || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            // System commands (SC_ ids) are the system's.
            state.m_pSubMenu = nullptr;
            // The second argument allows disabling an item that has no handler: true for id
            // 0xE100, false for 0xF060.
            state.DoUpdate(this, state.m_nID < 0xF000);
        }
        // An update handler may have added or removed items.
        UINT nCount = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
        // After removals the index steps back so that the loop's increment lands on the next item.
        // With 5 items, if the handler at index 2 removes its own item, 4 remain, the index
        // becomes 1, and the next pass takes index 2. At index 0 the unsigned step wraps and the
        // increment brings it back to 0.
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount &&
                   pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                state.m_nIndex++;
        }
        // Taking the new count also brings items appended by a handler into the loop.
        state.m_nIndexMax = nCount;
    }
}

// None of the handlers from here on has an entry in the map above; a derived class maps the
// message and calls the base version for default processing. The parameters are unnamed because
// Default() resends the stored message, so changing an argument before calling the base has no
// effect on it. A result of -1 here makes window creation fail.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnDisplayChange(UINT, int, int) { Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
// FALSE refuses the end of the session.
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnHotKey(UINT, UINT, UINT) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
