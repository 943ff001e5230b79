/*
 * Walks a pop-up menu item by item, descending into sub-menus by calling itself, and lets the
 * target update each command through one reused CCmdUI. Handlers may remove items meanwhile, so
 * the position is worked out again when the count has dropped.
 */
#include "engine/model/FOMenuCmdUI.h"

#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"

void FOUpdateMenuCmdUI(CWnd* pTarget, CMenu* pPopupMenu)
{
    if (!pTarget || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        // GetMenuItemID gives -1 for an item that opens a sub-menu; a null sub-menu ends at the
        // check above.
        if (state.m_nID == static_cast<UINT>(-1))
        {
            FOUpdateMenuCmdUI(pTarget, pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex)));
            continue;
        }
        state.m_pSubMenu = nullptr;
        state.DoUpdate(pTarget, state.m_nID < 0xF000);

        // An update may have removed items: go on after the item just done,
        // wherever it now stands.
        const UINT count = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
        // With IDs 10, 20, 30, 40, the handler of 30 at index 2 removing 20 leaves count 3 and
        // start 1; 30 is found at 1, next becomes 2, and the loop goes on with 40.
        if (count < state.m_nIndexMax)
        {
            const UINT removed = state.m_nIndexMax - count;
            const UINT start = state.m_nIndex >= removed ? state.m_nIndex - removed : 0;
            UINT next = start;
            for (UINT pos = start; pos <= state.m_nIndex && pos < count; ++pos)
            {
                if (pPopupMenu->GetMenuItemID(static_cast<int>(pos)) == state.m_nID)
                {
                    next = pos;
                    break;
                }
            }
            while (next < count && pPopupMenu->GetMenuItemID(static_cast<int>(next)) == state.m_nID)
                ++next;
            state.m_nIndex = next - 1; // the loop steps onto 'next' (wrapping from 0 is intended)
        }
        state.m_nIndexMax = count;
    }
}
