// CPrintInfo: what a view's printing steps share for one print job: the page
// being printed, the page range and the area of the sheet to draw in.
#pragma once

#include "framework/Geometry.h"

struct CPrintInfo
{
    CPrintInfo() : m_nCurPage(1), m_nMinPage(1), m_nMaxPage(0xFFFF), m_bContinuePrinting(TRUE), m_rectDraw(0, 0, 0, 0) {}

    void SetMinPage(UINT nPage) { m_nMinPage = nPage; }
    void SetMaxPage(UINT nPage) { m_nMaxPage = nPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    UINT m_nCurPage;
    UINT m_nMinPage;
    UINT m_nMaxPage;
    BOOL m_bContinuePrinting;
    // The printable area of the sheet, in the printing DC's logical units.
    CRect m_rectDraw;
    // Printing straight to the application's printer, without the print
    // dialog.
    BOOL m_bDirect = FALSE;
    // The pages are drawn for the print preview, not printed.
    BOOL m_bPreview = FALSE;
    // How many pages the preview shows at once (1 or 2).
    UINT m_nNumPreviewPages = 1;
};
