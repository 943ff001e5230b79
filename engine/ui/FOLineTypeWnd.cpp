/*
 * Configures the shared picker host through its flags; the pop-up's constructor runs after
 * CFOLineTypeWnd's and so keeps m_bToolWindow FALSE.
 */
#include "engine/ui/FOLineTypeWnd.h"

#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFOLineTypeWnd, CFOPickerWnd)
IMPLEMENT_DYNAMIC(CFOPopupLineTypeWnd, CFOLineTypeWnd)

CFOLineTypeWnd::CFOLineTypeWnd() : CFOPickerWndT<CFOLineTypeControl>(FO_MSG_LINE_TYPE_BASE, L"LineTypeWnd")
{
    m_bToolWindow = FALSE;
}

CFOPopupLineTypeWnd::CFOPopupLineTypeWnd()
{
    m_bHideOnDeactivate = TRUE;
}
