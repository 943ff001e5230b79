// Where a page view's form goes on paper, without a printer: the form is cut
// into print pages of one size, numbered across then down, and each sheet
// carries a header band above its drawing and a footer band below, each
// with a left, a centred and a right text. Also the print job the view is
// preparing, while its print command runs.
#pragma once

#include "framework/Geometry.h"

#include <functional>

class CFOPrintJob;

class CFOPrintLayout
{
public:
    // The print pages a form needs: whole pages across times pages down;
    // none for an empty page size.
    static int PageCount(const CSize& sizePage, const CRect& rcForm);
    // Print page nPage (from 1) in the form's units; empty for none.
    static CRect PageRect(const CSize& sizePage, const CRect& rcForm, int nPage);
    // The header band (from a line below the sheet's top to the drawing)
    // and the footer band (from below the drawing, at most two lines above
    // the sheet's bottom, to a line above it) for a sheet whose top and
    // bottom are nTop and nBottom, with text lines nLine high.
    static void Bands(const CRect& rcDraw, int nTop, int nBottom, int nLine, CRect& rcHeader, CRect& rcFooter);
    // The box and the DrawText format of part nPart (0 left, 1 centre,
    // 2 right) of a band, for a text nWidth wide: 20 units of room, shared
    // on both sides of the centred text.
    static CRect TextBox(const CRect& rcBand, int nPart, int nWidth, UINT& nFormat);
    // The paper of the page setup (thousandths of an inch, or hundredths of
    // a millimetre) in screen pixels of ppi pixels per inch, through twips
    // as the page setup counts them.
    static CSize PaperPixels(const POINT& ptPaper, BOOL bInches, const CSize& ppi);
    // The last of nCount print pages (from 1) that holds a shape, or 1 when
    // none does: a form prints only as far as its shapes reach.
    static int LastUsedPage(int nCount, const std::function<bool(int)>& holdsShape);

    // The job being prepared, while the view's print preparation runs.
    CFOPrintJob* pPreparing = nullptr;
};
