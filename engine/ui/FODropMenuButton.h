// The small ">" button beside a header or footer field: a click (or Space
// or Down) drops a menu of insert codes, whose command goes to the dialog;
// a mouse click also makes the button's field the dialog's insert target.
#pragma once

#include "framework/StdControls.h"

class CFODropMenuButton : public CButton
{
    DECLARE_DYNAMIC(CFODropMenuButton)
public:
    CFODropMenuButton();
    ~CFODropMenuButton() override;

    // Subclasses the dialog's control; FALSE when it is missing.
    BOOL Attach(UINT nID, CWnd* pParent, UINT nMenuId, HWND hTargetEdit, int nSubMenu, BOOL bTopRight);
    HWND GetTargetEdit() const { return m_hTarget; }
    // Shows the menu at the button's top-right (or bottom-left) corner.
    virtual void DropMenu();
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    UINT m_nMenuId;
    int m_nSubMenu;
    HWND m_hTarget;
    BOOL m_bTopRight;
    HBRUSH m_hArrowBrush;

    DECLARE_MESSAGE_MAP()
};

// What a dialog that holds drop-menu buttons offers them: the edit their
// codes go into next.
class CFOInsertTargetHost
{
public:
    virtual ~CFOInsertTargetHost() = default;
    virtual void SetInsertTarget(HWND hEdit) = 0;
};
