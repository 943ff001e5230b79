// A scrolling child window that shows items of one size in a grid of as
// many columns as fit, one item selected: the tool box's page of items and
// the page navigator's pages are such windows. What they share lives here:
// the columns and the margin that centres them, where an arrow key moves
// the selection, where a scroll bar or the wheel scrolls to, painting only
// inside the clip box, repainting one item, and the keys and colours every
// such window wants. The items themselves, and what a click does, are the
// derived window's.
#pragma once

#include "framework/Wnd.h"

class CDC;

class CFOItemGridWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOItemGridWnd)
public:
    // The columns of items nItemWidth wide with nSpacing after each that
    // fit nClientWidth (at least one; a client narrower than an item and 5
    // counts as that wide); *pLeftMargin gets the margin that centres them.
    static int GridColumns(int nClientWidth, int nItemWidth, int nSpacing, int* pLeftMargin = nullptr);
    // The item an arrow key selects from item nCurrent (nCount: none
    // selected) of nCount in nColumns: left and right walk the rows, up and
    // down wrap around in their column; the item right of the last is the
    // first. From the first item Left goes to the last when bWrapFromFirst,
    // else stays. -1 for a key that is no arrow, or no items.
    static int ArrowTarget(UINT nKey, int nCurrent, int nCount, int nColumns, BOOL bWrapFromFirst);
    // The scroll position a scroll bar's request leads to from nCurrent: a
    // line is 100 pixels, a page nPage; a thumb goes to nTrack. FALSE for a
    // request that does not scroll.
    static BOOL ScrollTarget(UINT nSBCode, int nCurrent, int nPage, int nTrack, int& nTarget);
    // The scroll position a turn of the wheel leads to from nCurrent.
    static int WheelTarget(int nCurrent, short zDelta);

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
