/*
 * Sets up the window around the honeycomb picker: the constructor fixes its message base and relay
 * settings, and Create passes the start colour to CreateChild as a plain int.
 */
#include "engine/ui/FODropPaletteWnd.h"

#include "engine/ui/FOPickerDrawing.h"

IMPLEMENT_DYNAMIC(CFODropPaletteWnd, CFOPickerWnd)

CFODropPaletteWnd::CFODropPaletteWnd() : CFOPickerWndT<CFODropPaletteControl>(FO_MSG_COLOR_BASE, L"DropPaletteWnd")
{
    m_bRelayCookie = FALSE;
    m_crHostedFrame = CLR_INVALID;
}

BOOL CFODropPaletteWnd::Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pParent, UINT nID,
                               COLORREF crValue, BOOL bPopup)
{
    return CreateChild(dwStyle, left, top, right, bottom, pParent, nID, static_cast<int>(crValue), bPopup);
}
