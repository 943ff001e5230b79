/*
 * Creates, places and serves the windows, tool bars and popup menus of the panes. Commands from a
 * bar or a menu go straight to the pane, whose message map handles them and also supplies the
 * enabled state of the items.
 */
#include "whiteboard/deskbar/PaneToolBar.h"

#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/res/FrameRes.h"

BOOL CreatePaneToolBar(CExtToolBar& bar, CWnd* pPane, UINT nBarId, const UINT* pIDs, int nCount, UINT nImages,
                       UINT nHotImages)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
    if (!bar.CreateEx(pPane, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), nBarId))
        return FALSE;
    BOOL bHot = FALSE;
    {
        CClientDC dc(pPane);
        // Hot images are used only above 256 colours; otherwise 0 is passed in their place.
        bHot = dc.GetDeviceCaps(BITSPIXEL) > 8;
    }
    if (!bar.LoadButtons(pIDs, nCount, nImages, bHot ? nHotImages : 0, TRUE))
        return FALSE;
    bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_GRIPPER);
    // With the pane as owner and routing through the frame switched off, button commands arrive at
    // the pane itself.
    bar.SetOwner(pPane);
    bar.SetRouteCommandsViaFrame(FALSE);
    return TRUE;
}

int PlacePaneToolBar(CExtToolBar& bar, int cx)
{
    if (bar.GetSafeHwnd() == nullptr)
        return 0;
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetWindowPos(nullptr, 0, 60, cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The height is returned so that the caller can place its next window below the bar; 0 means
    // there is no bar.
    return size.cy;
}

void ShowPanePopupMenu(CWnd* pReceiver, int nPos, CPoint at)
{
    HMENU hLoaded = nullptr;
    // A menu from the main frame is used as it is and left alone. Only if there is none is the
    // resource loaded and localised, and then this function has to destroy it.
    HMENU hPopup = g_pMainFrameLink->GetPopupMenu(nPos);
    if (hPopup == nullptr) {
        hLoaded = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAIN_POPUP));
        if (hLoaded)
            LangLocalizeMenu(hLoaded, IDR_MAIN_POPUP);
        hPopup = hLoaded ? ::GetSubMenu(hLoaded, nPos) : nullptr;
    }
    if (hPopup) {
        // The menu's items show the pane's state, as a bar's buttons do.
        for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i) {
            const UINT nID = ::GetMenuItemID(hPopup, i);
            // Separators report id 0 and submenus -1; neither has a command to update.
            if (nID == 0 || nID == static_cast<UINT>(-1))
                continue;
            CCmdUI state;
            state.m_nID = nID;
            state.m_pMenu = CMenu::FromHandle(hPopup);
            state.m_nIndex = static_cast<UINT>(i);
            state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hPopup));
            state.DoUpdate(pReceiver, FALSE);
        }
        ::TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, pReceiver->GetSafeHwnd(), nullptr);
    }
    if (hLoaded)
        ::DestroyMenu(hLoaded);
}

void ShowPaneContextMenu(CWnd* pPane, int nPos)
{
    CPoint at;
    ::GetCursorPos(&at);
    // The cursor position is already in the screen coordinates that the menu needs. The call
    // returns only once the menu is closed, so the top-level window is made topmost after that.
    ShowPanePopupMenu(pPane, nPos, at);
    if (CWnd* pTop = pPane->GetTopLevelParent())
        pTop->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CreatePaneWindow(CWnd* pPane, CWnd* pParent, const CRect& rc)
{
    // Registered once and shared by the panes. The class has no background brush, because the
    // panes erase themselves, and CS_DBLCLKS is needed for double-click messages. The window
    // starts hidden, so the caller must show it.
    static const LPCTSTR kClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    return pPane->CreateEx(0, kClass, L"", WS_CHILD | WS_CLIPCHILDREN, rc.left, rc.top, rc.Width(), rc.Height(),
                           pParent->GetSafeHwnd(), nullptr);
}
