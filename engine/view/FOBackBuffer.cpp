/*
 * Owns the off-screen bitmap with its DC and palette, and merges repaints made during nested holds
 * into one. Gather collects area and flags while held, and the last ReleaseHold hands them out and
 * resets them.
 */
#include "engine/view/FOBackBuffer.h"

CFOBackBuffer::CFOBackBuffer()
{
    penDotted.CreatePen(PS_DOT, 1, RGB(0, 255, 0));
    penSolid.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    penDashed.CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    brushGreen.CreateSolidBrush(RGB(0, 255, 0));
    brushFace.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    brushCyan.CreateSolidBrush(RGB(0, 255, 255));
}

BOOL CFOBackBuffer::Create(CDC* pDC, int cx, int cy)
{
    if (!dc.CreateCompatibleDC(pDC))
        return FALSE;
    // Made from pDC, because a new memory DC holds a monochrome bitmap and would give another one.
    if (!bitmap.CreateCompatibleBitmap(pDC, cx, cy))
    {
        // Painting falls back to drawing straight into the window.
        dc.DeleteDC();
        return FALSE;
    }
    SelectPalette();
    pOldBitmap = dc.SelectObject(&bitmap);
    size = CSize(cx, cy);
    dc.SetWindowOrg(0, 0);
    state.Lost();
    return TRUE;
}

void CFOBackBuffer::Release()
{
    saveUnder.Release();
    state.Lost();
    if (dc.GetSafeHdc())
    {
        // GDI objects still selected in a DC should not be deleted, so the old bitmap goes back
        // first.
        if (pOldBitmap)
            dc.SelectObject(pOldBitmap);
        pOldBitmap = nullptr;
        if (pOldPalette)
            dc.SelectPalette(pOldPalette, FALSE);
        pOldPalette = nullptr;
        bitmap.DeleteObject();
        dc.DeleteDC();
    }
    size = CSize(0, 0);
}

void CFOBackBuffer::SelectPalette()
{
    if (!palette.GetSafeHandle() || !dc.GetSafeHdc())
        return;
    CPalette* pOld = dc.SelectPalette(&palette, FALSE);
    // Only the first palette is kept; a repeated call gets back this buffer's own palette.
    if (!pOldPalette)
        pOldPalette = pOld;
    dc.RealizePalette();
}

void CFOBackBuffer::DropPalette()
{
    if (!palette.GetSafeHandle())
        return;
    if (pOldPalette && dc.GetSafeHdc())
        dc.SelectPalette(pOldPalette, FALSE);
    pOldPalette = nullptr;
    palette.DeleteObject();
}

void CFOBackBuffer::Gather(const CRect& rcDevice, BOOL bUpdate)
{
    // The held render may use the page kept under a shape only when that
    // shape's change is all it gathers; what is drawn over the page is
    // drawn anew over the kept pixels anyway.
    if (nOverlayRepaint == 0)
    {
        // The flag tells a first change from a held null. Changes for shapes A, B and A again
        // leave null, as null never turns back into a shape.
        if (!m_bHeldPageChange)
            m_pHeldTopChange = pTopChange;
        else if (pTopChange != m_pHeldTopChange)
            m_pHeldTopChange = nullptr;
        m_bHeldPageChange = TRUE;
    }
    if (m_rcHeld.IsRectEmpty())
        m_rcHeld = rcDevice;
    else
        m_rcHeld.UnionRect(m_rcHeld, rcDevice);
    m_bHeldUpdate = m_bHeldUpdate || bUpdate;
}

BOOL CFOBackBuffer::ReleaseHold(FOHeldRender& render)
{
    // With two holds, the first release returns FALSE and leaves render untouched; the second
    // fills it.
    if (m_nHold <= 0 || --m_nHold > 0)
        return FALSE;
    render.bWhole = m_bHeldWhole;
    render.bUpdate = m_bHeldUpdate;
    render.rcDevice = m_rcHeld;
    render.pTopChange = m_pHeldTopChange;
    m_rcHeld.SetRectEmpty();
    m_bHeldWhole = m_bHeldUpdate = m_bHeldPageChange = FALSE;
    m_pHeldTopChange = nullptr;
    return TRUE;
}
