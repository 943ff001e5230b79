// The arithmetic of a grid of items of one size, as the tool box's page,
// the page navigator and the pickers lay out and walk their items: how
// many columns fit and the margin that centres them, where an arrow key
// takes the selection, where a scroll bar's request or the wheel scrolls
// to. No window is needed for any of it.
#pragma once

#include <windows.h>

// The columns of items nItemWidth wide with nSpacing after each that fit
// nClientWidth (at least one; a client narrower than an item and 5 counts
// as that wide); *pLeftMargin gets the margin that centres them.
int FOGridColumns(int nClientWidth, int nItemWidth, int nSpacing, int* pLeftMargin = nullptr);

// The item an arrow key selects from item nCurrent (nCount: none selected)
// of nCount in nColumns: left and right walk the rows, up and down wrap
// around in their column; the item right of the last is the first. From
// the first item Left goes to the last when bWrapFromFirst, else stays. -1
// for a key that is no arrow, or no items.
int FOGridArrowTarget(UINT nKey, int nCurrent, int nCount, int nColumns, BOOL bWrapFromFirst);

// The scroll position a scroll bar's request leads to from nCurrent: a line
// is 100 pixels, a page nPage; a thumb goes to nTrack. FALSE for a request
// that does not scroll.
BOOL FOGridScrollTarget(UINT nSBCode, int nCurrent, int nPage, int nTrack, int& nTarget);

// The scroll position a turn of the wheel leads to from nCurrent.
int FOGridWheelTarget(int nCurrent, short zDelta);
