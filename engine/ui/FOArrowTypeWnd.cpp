/*
 * Joins the arrow picker to its host window through the message base and a name; the pop-up adds
 * hiding on deactivation.
 */
#include "engine/ui/FOArrowTypeWnd.h"

#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFOArrowTypeWnd, CFOPickerWnd)
IMPLEMENT_DYNAMIC(CFOPopupArrowTypeWnd, CFOArrowTypeWnd)

CFOArrowTypeWnd::CFOArrowTypeWnd() : CFOPickerWndT<CFOArrowTypeControl>(FO_MSG_ARROW_TYPE_BASE, L"ArrowTypeWnd")
{
}

CFOPopupArrowTypeWnd::CFOPopupArrowTypeWnd()
{
    m_bHideOnDeactivate = TRUE;
}
