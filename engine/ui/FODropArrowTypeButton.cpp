/*
 * Draws the current line end from the shared image list and supplies the arrow-type pop-up to the
 * base button.
 */
#include "engine/ui/FODropArrowTypeButton.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FOArrowTypeWnd.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"
#include "framework/ImageList.h"

IMPLEMENT_DYNCREATE(CFODropArrowTypeButton, CFODropPickerButton)

CFODropArrowTypeButton::CFODropArrowTypeButton() : CFODropPickerButton(FO_MSG_ARROW_TYPE_BASE, 0, 240, 150)
{
    m_nArrowKind = DFCS_SCROLLDOWN;
    m_crHot = FOGetGlobals().clrDarkFace;
}

CFOPickerWnd* CFODropArrowTypeButton::MakePopup()
{
    return new CFOPopupArrowTypeWnd;
}

void CFODropArrowTypeButton::DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled)
{
    (void)bHot;
    (void)bDisabled;
    CRect s = rcArea;
    s.DeflateRect(2, 2);
    CImageList& images = FOGetGlobals().ilLineEnds;
    // Leaves before PrepareDC, so each SaveDC still has its RestoreDC in EndDraw.
    if (images.GetSafeHandle() == nullptr || m_nValue < 0 || m_nValue >= images.GetImageCount())
        return; // no such line end: no picture
    PrepareDC(pDC);
    // For an area of 60 by 24 at the origin, the inset area's centre is (30, 12) and the picture's
    // top left corner (20, 4).
    images.Draw(pDC, m_nValue, CPoint((s.left + s.right) / 2 - 10, (s.top + s.bottom) / 2 - 8), ILD_TRANSPARENT);
    EndDraw(pDC);
}
