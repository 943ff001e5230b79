// A scrolling child window that shows items of one size in a grid of as
// many columns as fit, one item selected: the tool box's page of items and
// the page navigator's pages are such windows. What they share lives here:
// painting only inside the clip box, repainting one item, asking for the
// context menu, and the keys and colours every such window wants; the
// grid's arithmetic is in FOItemGrid.h. The items themselves, and what a
// click does, are the derived window's.
#pragma once

#include "engine/ui/FOItemGrid.h"
#include "framework/Wnd.h"

class CDC;

class CFOItemGridWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOItemGridWnd)
protected:
    // Clips pDC to its clip box and draws the items that meet it there.
    void DrawInClipBox(CDC* pDC);
    virtual void DrawGridItems(CDC* pDC, const CRect& rcClip) = 0;
    // Repaints the item's rectangle, with room for its selection frame.
    void InvalidateItemRect(CRect rc);
    // The context menu, as a release of the right button at the client
    // point asks for it.
    void AskContextMenuAt(CPoint point);

    // The paint fills the whole client area.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // Arrows, Tab and every other key come to the grid, also in a dialog.
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
