/*
 * Joins the palette control to the shared picker window under the colour message base; the pop-up
 * differs only in its deactivation flag.
 */
#include "engine/ui/FOColorPaletteWnd.h"

#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFODropColorPaletteWnd, CFOPickerWnd)
IMPLEMENT_DYNAMIC(CFOPopupColorPaletteWnd, CFODropColorPaletteWnd)

CFODropColorPaletteWnd::CFODropColorPaletteWnd()
    : CFOPickerWndT<CFODropColorPaletteControl>(FO_MSG_COLOR_BASE, L"DropColorPaletteWnd")
{
}

CFOPopupColorPaletteWnd::CFOPopupColorPaletteWnd()
{
    m_bHideOnDeactivate = TRUE;
}
