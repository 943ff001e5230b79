/*
 * Computes page and text rectangles for printing by whole-number arithmetic, with no device
 * context and no stored state. PageCount and PageRect cut the form by the same rounding, so their
 * page numbers agree.
 */
#include "engine/view/FOPrintLayout.h"

#include <algorithm>

int CFOPrintLayout::PageCount(const CSize& sizePage, const CRect& rcForm)
{
    if (sizePage.cx <= 0 || sizePage.cy <= 0)
        return 0;
    // Rounds up, so a form 2100 wide on pages of 1000 takes (2100 + 999) / 1000 = 3 across.
    const int nAcross = (rcForm.Width() + sizePage.cx - 1) / sizePage.cx;
    const int nDown = (rcForm.Height() + sizePage.cy - 1) / sizePage.cy;
    return nAcross * nDown;
}

CRect CFOPrintLayout::PageRect(const CSize& sizePage, const CRect& rcForm, int nPage)
{
    if (nPage <= 0 || sizePage.cx <= 0 || sizePage.cy <= 0)
        return CRect(0, 0, 0, 0);
    // At least one column, or an empty form would divide by zero below. With 3 across, page 5 is
    // row 1, column 1, both counted from 0.
    const int nAcross = std::max(1L, (rcForm.Width() + sizePage.cx - 1) / sizePage.cx);
    const int nRow = (nPage - 1) / nAcross;
    const int nColumn = (nPage - 1) % nAcross;
    return CRect(nColumn * sizePage.cx, nRow * sizePage.cy, (nColumn + 1) * sizePage.cx, (nRow + 1) * sizePage.cy);
}

void CFOPrintLayout::Bands(const CRect& rcDraw, int nTop, int nBottom, int nLine, CRect& rcHeader, CRect& rcFooter)
{
    rcHeader.SetRect(rcDraw.left, nTop + nLine, rcDraw.right, rcDraw.top);
    // A drawing that starts above the header's first line would give a rectangle upside down.
    rcHeader.NormalizeRect();
    rcFooter.SetRect(rcDraw.left, std::max(static_cast<int>(rcDraw.bottom), nBottom - 2 * nLine), rcDraw.right,
                     nBottom - nLine);
}

// For a band from 0 to 600 and a text 100 wide, the boxes are 0 to 120, 240 to 360 and 480 to 600.
CRect CFOPrintLayout::TextBox(const CRect& rcBand, int nPart, int nWidth, UINT& nFormat)
{
    CRect rc(rcBand);
    nFormat = DT_SINGLELINE | DT_VCENTER;
    if (nPart == 0)
    {
        rc.right = rcBand.left + nWidth + 20;
        nFormat |= DT_LEFT;
    }
    else if (nPart == 1)
    {
        const int mid = (rcBand.left + rcBand.right) / 2;
        rc.left = mid - nWidth / 2 - 10;
        rc.right = mid + nWidth / 2 + 10;
        nFormat |= DT_CENTER;
    }
    else
    {
        rc.left = rcBand.right - nWidth - 20;
        nFormat |= DT_RIGHT;
    }
    return rc;
}

CSize CFOPrintLayout::PaperPixels(const POINT& ptPaper, BOOL bInches, const CSize& ppi)
{
    const int nPer = bInches ? 1000 : 2540;
    auto toPixels = [&](int v, int nPpi) {
        // Both divisions round down: 21000 hundredths of a millimetre are 11905 twips, then 793
        // pixels at 96 per inch.
        const int twips = v * 1440 / nPer;
        return twips * nPpi / 1440;
    };
    return CSize(toPixels(ptPaper.x, ppi.cx), toPixels(ptPaper.y, ppi.cy));
}

int CFOPrintLayout::LastUsedPage(int nCount, const std::function<bool(int)>& holdsShape)
{
    int nLast = 1;
    // Looks at every page, as an empty one may lie between: shapes on pages 1 and 4 give 4.
    for (int n = 1; n <= nCount; ++n)
        if (holdsShape(n))
            nLast = n;
    return nLast;
}
