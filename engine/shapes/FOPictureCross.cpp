/*
 * Draws both diagonals of a rectangle, and nothing without a device context.
 */
#include "engine/shapes/FOPictureCross.h"

#include "framework/DC.h"

void FODrawPictureCross(CDC* pDC, const RECT& rc, COLORREF crPen)
{
    if (!pDC || !pDC->m_hDC)
        return;
    HDC hdc = pDC->m_hDC;
    HPEN hPen = ::CreatePen(PS_SOLID, 1, crPen);
    // Kept so the new pen is deselected before it is deleted.
    HGDIOBJ hOld = ::SelectObject(hdc, hPen);
    ::MoveToEx(hdc, rc.left, rc.top, nullptr);
    ::LineTo(hdc, rc.right, rc.bottom);
    ::MoveToEx(hdc, rc.right, rc.top, nullptr);
    ::LineTo(hdc, rc.left, rc.bottom);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hPen);
}
