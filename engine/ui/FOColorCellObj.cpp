/*
 * Holds one colour of a picker as either a hexagon or a rectangle. m_bHexagon decides which
 * geometry the bounds, hit test, drawing and focus frame use, m_ptHexagon or m_rect, and
 * SetHexagon switches it on. The free function at the end paints the caption button for a custom
 * colour, with a swatch when there is a current one.
 */
#include "engine/ui/FOColorCellObj.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CFOColorCellObj, CFOPickerCell)

CFOColorCellObj::CFOColorCellObj() : m_ptHexagon{}, m_bHexagon(TRUE)
{
    m_crColor = RGB(255, 255, 255);
    // A cell starts as a hexagon of size 0 at the origin, a placeholder until real geometry is
    // set.
    SetHexagon(0, 0, 0);
}

int CFOColorCellObj::RoundHalfAway(float f)
{
    // Negative values are rounded as their mirror image: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(f < 0 ? -std::floor(-f + 0.5f) : std::floor(f + 0.5f));
}

void CFOColorCellObj::SetHexagon(int x, int y, int size)
{
    const int s = size / 2;
    // The factor is 1 / sqrt(3), so k is half the side of a regular hexagon as wide as size. For
    // size 14 at (100, 100), s is 7 and k about 4.04, so the upright sides run from 96 to 105 and
    // the tips lie at 93 and 108. The lower corners are one pixel further out than the upper ones.
    const float k = static_cast<float>(size) * 0.5773502588f / 2.0f;
    const int up = RoundHalfAway(static_cast<float>(y) - k), down = RoundHalfAway(static_cast<float>(y) + k) + 1;
    m_ptHexagon[0] = { x - s, up };
    m_ptHexagon[1] = { x, y - s };
    m_ptHexagon[2] = { x + s, up };
    m_ptHexagon[3] = { x + s, down };
    m_ptHexagon[4] = { x, y + s + 1 };
    m_ptHexagon[5] = { x - s, down };
    m_bHexagon = TRUE;
}

void CFOColorCellObj::SetColor(const COLORREF& cr)
{
    m_crColor = cr;
    // Draw fills with GetBrush and takes just the pen from m_crColor, so the brush has to be
    // dropped with the old colour.
    DropBrush();
}

RECT* CFOColorCellObj::GetBoundsRect(RECT* pRect) const
{
    *pRect = GetBoundsRect();
    return pRect;
}

CRect CFOColorCellObj::GetBoundsRect() const
{
    if (!m_bHexagon)
        return m_rect;
    // Starts at the first corner and widens to the others; the hexagon of the example above gives
    // (93, 93) to (107, 108).
    CRect rc(m_ptHexagon[0], m_ptHexagon[0]);
    for (const POINT& pt : m_ptHexagon)
    {
        rc.left = std::min(rc.left, pt.x);
        rc.top = std::min(rc.top, pt.y);
        rc.right = std::max(rc.right, pt.x);
        rc.bottom = std::max(rc.bottom, pt.y);
    }
    return rc;
}

BOOL CFOColorCellObj::HitTest(int x, int y) const
{
    if (!m_bHexagon)
        return CFOPickerCell::HitTest(x, y);
    // Tests the real outline, so a point in a corner of the bounding box but outside the hexagon
    // misses. Without a region the answer is FALSE.
    HRGN hRgn = ::CreatePolygonRgn(m_ptHexagon, 6, ALTERNATE);
    const BOOL bIn = hRgn && ::PtInRegion(hRgn, x, y);
    if (hRgn)
        ::DeleteObject(hRgn);
    return bIn;
}

void CFOColorCellObj::PrepareDC(CDC* pDC)
{
    pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    if (m_bHexagon)
        pDC->SelectStockObject(NULL_PEN);
}

void CFOColorCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    (void)bSelected; // the focus frame marks the current colour
    DiagramGlobals& g = FOGetGlobals();
    // The shadow pen is shared by all cells and made on first need.
    if (g.penShadow.GetSafeHandle() == nullptr)
        g.CreateShadowPen();
    PrepareDC(pDC);
    if (!m_bHexagon)
        pDC->FillSolidRect(&m_rect, g.clrInfoTint);
    CBrush* pOldBrush = pDC->SelectObject(GetBrush());
    if (m_bHexagon)
    {
        // A pen in the cell's own colour makes the outline part of the fill. It is deselected
        // before it goes out of scope.
        CPen pen(PS_SOLID, 1, m_crColor);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Polygon(m_ptHexagon, 6);
        pDC->SelectObject(pOldPen);
    }
    else
    {
        CPen* pOldPen = pDC->SelectObject(&g.penShadow);
        CRect rc = m_rect;
        // Without an inset the outline falls just outside m_rect; with one it moves inside by that
        // much.
        if (m_nInset == 0)
            rc.InflateRect(1, 1);
        else
            rc.DeflateRect(m_nInset, m_nInset);
        pDC->Rectangle(&rc);
        pDC->SelectObject(pOldPen);
    }
    pDC->SelectObject(pOldBrush);
    EndDraw(pDC);
}

void CFOColorCellObj::DrawFocus(CDC* pDC)
{
    if (!m_bHexagon)
    {
        FODrawPickerFocus(pDC, m_rect, m_nInset);
        return;
    }
    CRgn rgn;
    if (!rgn.CreatePolygonRgn(m_ptHexagon, 6, ALTERNATE))
        return;
    CBrush* pWhite = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    CBrush* pBlack = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // The wide white band goes first and the black line covers its outer edge. A white cell would
    // swallow the band, so its black line is 2 pixels thick.
    pDC->FrameRgn(&rgn, pWhite, 3, 3);
    const int n = m_crColor == RGB(255, 255, 255) ? 2 : 1;
    pDC->FrameRgn(&rgn, pBlack, n, n);
}

void FODrawColorCustomButton(CDC* pDC, const CRect& rcHome, CRect& rcCustom, const CString& strCaption, COLORREF crFill,
                             BOOL bCurrent, COLORREF crCurrent)
{
    DiagramGlobals& g = FOGetGlobals();
    // rcCustom still holds the button's previous place, which is cleared before the rectangle is
    // set anew from rcHome.
    pDC->FillSolidRect(&rcCustom, crFill);
    const CRect h = rcHome;
    rcCustom = h;
    CRect rcCaption(h.left + 2, h.top + 2, h.right - 2, h.bottom - 2);
    if (bCurrent)
    {
        // Makes room for the swatch: a home from 0 to 100 leaves the button 0 to 77, the caption
        // up to 75 and the swatch 79 to 100.
        rcCustom.right = h.right - 23;
        rcCaption.right = h.right - 25;
    }
    const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strCaption, &rcCaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOld);
    if (!bCurrent)
        return;
    CRect swatch(h.right - 21, h.top, h.right, h.bottom);
    // Shadow at the top left and white at the bottom right make the swatch look sunken.
    pDC->Draw3dRect(&swatch, g.clrBtnShadow, RGB(255, 255, 255));
    swatch.DeflateRect(4, 4);
    pDC->FillSolidRect(&swatch, crCurrent);
    CBrush shadow(g.clrBtnShadow);
    pDC->FrameRect(&swatch, &shadow);
}
