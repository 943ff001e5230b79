/*
 * Does the arithmetic for a scrolling grid of equal items: column count and margin, keyboard
 * movement, and scroll positions for bar and wheel. The functions keep no state; the caller passes
 * the current values and applies the result.
 */
#include "engine/ui/FOItemGrid.h"

#include <algorithm>

namespace {
const int kLineStep = 100;
}

// Item width plus spacing must be above zero, as it is the divisor. Client 200, item 40, spacing
// 8: step 48, 4 columns, margin 4.
int FOGridColumns(int nClientWidth, int nItemWidth, int nSpacing, int* pLeftMargin)
{
    const int nWidth = std::max(nClientWidth, nItemWidth + 5);
    const int nStep = nItemWidth + nSpacing;
    const int nColumns = std::max(1, nWidth / nStep);
    // A spacing wider than the 5 pixels can make one column wider than the
    // client: the margin then rounds down, as a shift does.
    if (pLeftMargin)
        *pLeftMargin = (nWidth - nColumns * nStep) >> 1;
    return nColumns;
}

int FOGridArrowTarget(UINT nKey, int nCurrent, int nCount, int nColumns, BOOL bWrapFromFirst)
{
    if (nCount <= 0 || (nKey != VK_LEFT && nKey != VK_RIGHT && nKey != VK_UP && nKey != VK_DOWN))
        return -1;
    const int c = std::max(1, nColumns);
    const int nRows = (nCount + c - 1) / c;
    int row = nCurrent / c, col = nCurrent % c;
    switch (nKey)
    {
    case VK_LEFT:
        if (col > 0)
            --col;
        else if (row > 0)
            --row, col = c - 1;
        else if (bWrapFromFirst)
            row = nRows - 1, col = c - 1;
        break;
    case VK_RIGHT:
        if (col < c - 1)
            ++col;
        else
            col = 0, row = row < nRows - 1 ? row + 1 : 0;
        break;
    case VK_UP:
        row = row > 0 ? row - 1 : nRows - 1;
        break;
    default: // VK_DOWN
        row = row < nRows - 1 ? row + 1 : 0;
        break;
    }
    // The last row may be partly filled: with 10 items in 4 columns, Down from 7 reaches 11 and is
    // cut to 9.
    return std::min(row * c + col, nCount - 1);
}

// No limits are applied: a line up from 30 gives -70. On FALSE, nTarget is left untouched.
BOOL FOGridScrollTarget(UINT nSBCode, int nCurrent, int nPage, int nTrack, int& nTarget)
{
    switch (nSBCode)
    {
    case SB_LINEUP: nTarget = nCurrent - kLineStep; return TRUE;
    case SB_LINEDOWN: nTarget = nCurrent + kLineStep; return TRUE;
    case SB_PAGEUP: nTarget = nCurrent - nPage; return TRUE;
    case SB_PAGEDOWN: nTarget = nCurrent + nPage; return TRUE;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nTarget = nTrack; return TRUE;
    default: return FALSE;
    }
}

int FOGridWheelTarget(int nCurrent, short zDelta)
{
    // One notch of 120 moves back 50; integer division makes steps of 10, so a delta under 24
    // moves nothing.
    return nCurrent - 10 * (5 * zDelta / WHEEL_DELTA);
}
