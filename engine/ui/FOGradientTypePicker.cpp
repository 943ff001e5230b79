/*
 * Paints a gradient kind in each cell of a 4 by 5 grid and hosts that grid in a child window. The
 * cell's value selects the gradient, and the colours come from the shared sample cell.
 */
#include "engine/ui/FOGradientTypePicker.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOFill.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOGradientTypeCellObj, CFOFillSampleCell)
IMPLEMENT_DYNAMIC(CFOGradientTypeControl, CFOGridPickerControl)
IMPLEMENT_DYNAMIC(CFOGradientTypeWnd, CFOPickerWnd)

// --- cells ---

void CFOGradientTypeCellObj::MakeBrush(CBrush& brush)
{
    brush.Attach(::GetStockObject(NULL_BRUSH));
}

void CFOGradientTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    (void)bSelected;
    const CRect s = BeginSample(pDC);
    // Keeps the gradient inside the sample; the clip stays in force until EndDraw.
    pDC->IntersectClipRect(&s);
    // The fill colour is passed first and the pattern colour second; swapping them would swap the
    // gradient's two colours.
    FODrawGradient(pDC, s, m_crFill, m_crPattern, m_nValue, nullptr);
    FODrawSampleWell(pDC, s);
    EndDraw(pDC); // also removes the clip region
}

// --- the control ---

CFOGradientTypeControl::CFOGradientTypeControl()
    : CFOFillSampleControlT(FO_MSG_GRADIENT_TYPE_BASE, 4, 5, 5, FALSE, IDS_FO_CUSTOM)
{
    m_bFramedFace = TRUE;
    InitCellValues();
}

// --- the host ---

CFOGradientTypeWnd::CFOGradientTypeWnd()
    : CFOFillSampleWndT<CFOGradientTypeControl>(FO_MSG_GRADIENT_TYPE_BASE, L"GradientTypeWnd")
{
    m_crHostedFrame = CLR_INVALID;
}

