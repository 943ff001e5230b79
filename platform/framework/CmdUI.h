// The state of one user-interface item (a menu item, a button, a tool-bar
// button) while its command's update handler decides it: enabled, checked,
// its text. The framework fills one in and asks the command target.
#pragma once

#include "framework/Types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID;
    UINT m_nIndex;        // position in m_pMenu, or of a tool-bar button
    UINT m_nIndexMax;     // number of items m_nIndex walks over
    CMenu* m_pMenu;       // the menu holding the item; NULL otherwise
    CMenu* m_pSubMenu;    // set when the item opens a popup (m_nID is its first item)
    CMenu* m_pParentMenu; // the menu holding m_pMenu, when known
    CWnd* m_pOther;       // the window of a non-menu item (a button)
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // The handler leaves the item to the next command target.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's update handler; when none set the enabled state and
    // bDisableIfNoHndler, the item is enabled exactly when pTarget has a
    // handler for the command. TRUE when an update handler took it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
