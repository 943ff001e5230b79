/*
 * Configures the shared picker host for line widths; only the pop-up's constructor sets flags, so
 * the plain window keeps the base's settings.
 */
#include "engine/ui/FOLineWidthWnd.h"

#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFOLineWidthWnd, CFOPickerWnd)
IMPLEMENT_DYNAMIC(CFOPopupLineWidthWnd, CFOLineWidthWnd)

CFOLineWidthWnd::CFOLineWidthWnd() : CFOPickerWndT<CFOLineWidthControl>(FO_MSG_LINE_WIDTH_BASE, L"LineWidthWnd")
{
}

CFOPopupLineWidthWnd::CFOPopupLineWidthWnd()
{
    m_bHideOnDeactivate = TRUE;
    m_bHideOnAppDeactivate = TRUE;
    m_bKeepFrameOnSize = TRUE;
}
