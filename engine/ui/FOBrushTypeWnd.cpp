#include "engine/ui/FOBrushTypeWnd.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFOBrushTypeWnd, CFOPickerWnd)
IMPLEMENT_DYNAMIC(CFOPopupBrushTypeWnd, CFOBrushTypeWnd)

CFOBrushTypeWnd::CFOBrushTypeWnd() : CFOPickerWndT<CFOBrushTypeControl>(FO_MSG_BRUSH_TYPE_BASE, L"BrushTypeWnd")
{
    m_bRelayCookie = FALSE;
    m_crHostedFrame = FOGetGlobals().clrBtnFace;
}

void CFOBrushTypeWnd::SetPatternColor(const COLORREF& cr)
{
    if (GetControl())
        GetControl()->SetPatternColor(cr);
}

void CFOBrushTypeWnd::SetFillColor(const COLORREF& cr)
{
    if (GetControl())
        GetControl()->SetFillColor(cr);
}

CFOPopupBrushTypeWnd::CFOPopupBrushTypeWnd()
{
    m_bHideOnDeactivate = TRUE;
}
