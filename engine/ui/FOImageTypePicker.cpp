/*
 * Shows textures as a grid of cells in a child window that handles palette messages itself. The
 * control fills its cells with their values, each cell paints its own texture and focus, and the
 * window owns the palette from creation to destruction. Without a palette, both palette messages
 * go to the base class.
 */
#include "engine/ui/FOImageTypePicker.h"

#include "engine/res/EngineRes.h"
#include "engine/shapes/FOFill.h"
#include "engine/ui/FOFillSampleCell.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOImageTypeCellObj, CFOPickerCell)
IMPLEMENT_DYNAMIC(CFOImageTypeControl, CFOGridPickerControl)
IMPLEMENT_DYNAMIC(CFOImageTypeWnd, CFOPickerWnd)

CFOImageTypeCellObj::CFOImageTypeCellObj()
{
    m_bSelectsBrush = FALSE;
}

void CFOImageTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    (void)bSelected;
    PrepareDC(pDC);
    // The inset applies to left and top only: a cell 0,0,30,30 with inset 3 gives a well
    // 3,3,30,30.
    const CRect s(m_rect.left + m_nInset, m_rect.top + m_nInset, m_rect.right, m_rect.bottom);
    HRGN hRgn = ::CreateRectRgnIndirect(&s);
    FODrawTextureFill(pDC, s, TRUE, m_nValue, hRgn);
    // The region belongs to this method, so it is freed after the fill.
    if (hRgn)
        ::DeleteObject(hRgn);
    FODrawSampleWell(pDC, s);
    EndDraw(pDC);
}

void CFOImageTypeCellObj::DrawFocus(CDC* pDC)
{
    FODrawWellFocus(pDC, m_rect, m_nInset);
}

CFOImageTypeControl::CFOImageTypeControl()
    : CFOCellArrayT(FO_MSG_IMAGE_TYPE_BASE, 6, 5, 5, FALSE, IDS_FO_CUSTOM)
{
    m_bFramedFace = TRUE;
    InitCellValues();
}

CFOImageTypeWnd::CFOImageTypeWnd()
    : CFOPickerWndT<CFOImageTypeControl>(FO_MSG_IMAGE_TYPE_BASE, L"ImageTypeWnd"), m_hPalette(nullptr)
{
    m_bRelayCookie = FALSE;
    m_crHostedFrame = CLR_INVALID;
}

CFOImageTypeWnd::~CFOImageTypeWnd()
{
    // The window goes first, while this class's WindowProc and palette still exist for its last
    // messages.
    if (m_hWnd)
        DestroyWindow();
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
}

BOOL CFOImageTypeWnd::CreateChild(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pParent, UINT nID,
                                  int nValue, BOOL bPopup)
{
    if (!CFOPickerWnd::CreateChild(dwStyle, left, top, right, bottom, pParent, nID, nValue, bPopup))
        return FALSE;
    m_hPalette = FOCreatePickerPalette();
    // Needs the window handle, so it follows creation.
    RealizePalette();
    return TRUE;
}

void CFOImageTypeWnd::RealizePalette()
{
    FORealizePickerPalette(m_hWnd, m_hPalette);
}

LRESULT CFOImageTypeWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYNEWPALETTE && m_hPalette)
    {
        RealizePalette();
        return TRUE;
    }
    if (message == WM_PALETTECHANGED && m_hPalette)
    {
        // Realizing in answer to this window's own change would set off the message again, without
        // end.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            RealizePalette();
        return 0;
    }
    return CFOPickerWnd::WindowProc(message, wParam, lParam);
}
