// The view's context menu: the view's pop-up of the engine's menu resource,
// its items enabled and checked by the view's command table before it shows,
// tracked with the right button; the chosen item is a command like any
// other, so it runs the same undoable edit as the menu bar's or the tool
// bar's.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/res/EngineRes.h"
#include "engine/model/FOMenuCmdUI.h"
#include "foundation/UiLanguage.h"

CMenu* CFODrawView::CreateContextMenu()
{
    m_pContextMenu.reset(new CMenu);
    if (!m_pContextMenu->LoadMenu(IDR_FO_CONTEXT_MENU))
    {
        m_pContextMenu.reset();
        return nullptr;
    }
    LangLocalizeMenu(m_pContextMenu->GetSafeHmenu(), IDR_FO_CONTEXT_MENU);
    return m_pContextMenu->GetSubMenu(0);
}

void CFODrawView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    (void)pWnd;
    if (m_bInRButtonUpDefault || !m_pModel || !IsDesignMode())
        return;
    CMenu* pPopup = CreateContextMenu();
    if (!pPopup)
        return;
    if (point.x == -1 && point.y == -1)
    {
        // From the keyboard: at the top left of the view.
        point = CPoint(1, 1);
        ClientToScreen(&point);
    }
    // Asked of the view itself: the menu belongs to this view whatever
    // view the frame calls active.
    FOUpdateMenuCmdUI(this, pPopup);
    HWND hOwner = m_hWnd;
    while (hOwner && (::GetWindowLongPtrW(hOwner, GWL_STYLE) & WS_CHILD) && ::GetParent(hOwner))
        hOwner = ::GetParent(hOwner);
    HCURSOR hPrevious = ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    const HWND hView = m_hWnd;
    const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(pPopup->GetSafeHmenu(),
                                                             TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                             point.x, point.y, 0, hOwner, nullptr));
    if (!::IsWindow(hView))
        return;
    m_pContextMenu.reset();
    ::SetCursor(hPrevious);
    // The command goes to this view, which the menu belongs to.
    if (nCommand)
        SendMessage(WM_COMMAND, nCommand, 0);
}
