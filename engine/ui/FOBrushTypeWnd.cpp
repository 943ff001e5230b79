/*
 * Joins the brush picker to its host window and takes the frame colour once, at construction; the
 * pop-up adds hiding on deactivation.
 */
#include "engine/ui/FOBrushTypeWnd.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFOBrushTypeWnd, CFOPickerWnd)
IMPLEMENT_DYNAMIC(CFOPopupBrushTypeWnd, CFOBrushTypeWnd)

CFOBrushTypeWnd::CFOBrushTypeWnd() : CFOFillSampleWndT<CFOBrushTypeControl>(FO_MSG_BRUSH_TYPE_BASE, L"BrushTypeWnd")
{
    m_crHostedFrame = FOGetGlobals().clrBtnFace;
}

CFOPopupBrushTypeWnd::CFOPopupBrushTypeWnd()
{
    m_bHideOnDeactivate = TRUE;
}
