/*
 * Paints two static control pictures straight from the shape's rectangle. Each painter fills the
 * field, draws its edge and then lays the scroll bar or drop-down button over it, so the order of
 * the calls decides what stays visible. The parts have fixed sizes and are measured from the right
 * and top edges, and the lower scroll arrow from the bottom, so resizing the shape moves them
 * without scaling them.
 */
#include "engine/controls/FOListBoxShapes.h"

#include "framework/DC.h"

IMPLEMENT_SERIAL(CFOListBoxShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOComboBoxShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
// The drop-down button's inner face in the flat style.
const COLORREF kComboFlatFace = RGB(0xCE, 0xCE, 0xBD);
// Width of the caption area's right margin, left for the scroll bar.
const int kScrollBarReach = 20;
}

// --- list box ---

CFOListBoxShape::CFOListBoxShape()
{
    SetControlDefaults(9, FO_CTRL_WHITE, TRUE, TRUE);
    // The painters still colour the field, because they fill it themselves with FillColor().
    m_bFill = FALSE;
}

void CFOListBoxShape::DrawScrollBarAndCaption(CDC* pDC, const CRect& rc)
{
    const int R = rc.right, T = rc.top, B = rc.bottom;
    // The track reaches the bottom edge and covers the field's lower edge
    // in its columns.
    pDC->FillSolidRect(CRect(R - 18, T + 2, R - 2, B), FO_CTRL_TRACK);
    FODrawArrowButton(pDC, CRect(R - 18, T + 2, R - 2, T + 18));
    FODrawArrowButton(pDC, CRect(R - 18, B - 18, R - 2, B - 2));
    // The first point is repeated to close the triangle. With R = 100 and T = 0 the tip is at (89,
    // 7) and the base runs from 86 to 92 at y = 10.
    const POINT up[4] = {{R - 11, T + 7}, {R - 14, T + 10}, {R - 8, T + 10}, {R - 11, T + 7}};
    FOFillGlyph(pDC, up, 4);
    const POINT down[4] = {{R - 11, B - 9}, {R - 14, B - 12}, {R - 8, B - 12}, {R - 11, B - 9}};
    FOFillGlyph(pDC, down, 4);
    if (const CFOCompProperties* pRecord = ReadDefaultProperty())
    {
        CRect rcText(rc.left, T, R - kScrollBarReach, B);
        DrawText(pDC, pRecord->GetCaption(), &rcText, FO_CTRL_TEXT_CENTRED);
    }
}

void CFOListBoxShape::DrawFlat(CDC* pDC)
{
    const CRect rc = GetRect();
    pDC->FillSolidRect(&rc, FillColor());
    FODrawFlatFrame(pDC, rc);
    // This goes over the outermost border of the field, black at the left and top and silver at
    // the right and bottom, so it has to follow the fill.
    pDC->Draw3dRect(&rc, FO_CTRL_BLACK, FO_CTRL_SILVER);
    DrawScrollBarAndCaption(pDC, rc);
}

void CFOListBoxShape::DrawBody(CDC* pDC)
{
    const CRect rc = GetRect();
    pDC->FillSolidRect(&rc, FillColor());
    FODrawSunkenEdge(pDC, rc);
    DrawScrollBarAndCaption(pDC, rc);
}

// --- combo box ---

CFOComboBoxShape::CFOComboBoxShape()
{
    SetControlDefaults(8, FO_CTRL_WHITE, FALSE, TRUE);
}

void CFOComboBoxShape::DrawArrow(CDC* pDC, const CRect& rc)
{
    const int R = rc.right, T = rc.top;
    // Measured from the shape, not the button, so one arrow serves both styles. With R = 100 and T
    // = 0 it points down to (89, 12), inside either button.
    const POINT arrow[4] = {{R - 14, T + 9}, {R - 11, T + 12}, {R - 8, T + 9}, {R - 14, T + 9}};
    FOFillGlyph(pDC, arrow, 4);
}

void CFOComboBoxShape::DrawFlat(CDC* pDC)
{
    const CRect rc = GetRect();
    pDC->FillSolidRect(&rc, FillColor());
    FODrawFlatFrame(pDC, rc);
    const CRect rcButton(rc.right - 17, rc.top, rc.right, rc.top + 21);
    FODrawFlatFrame(pDC, rcButton);
    const CRect rcFace = FODeflated(rcButton, 1);
    pDC->FillSolidRect(&rcFace, kComboFlatFace);
    DrawArrow(pDC, rc);
}

void CFOComboBoxShape::DrawBody(CDC* pDC)
{
    const CRect rc = GetRect();
    pDC->FillSolidRect(&rc, FillColor());
    FODrawSunkenEdge(pDC, rc);
    const CRect rcButton(rc.right - 18, rc.top + 2, rc.right - 2, rc.top + 20);
    pDC->FillSolidRect(&rcButton, FOControlFace());
    // Two nested one-unit bevels make the button look raised: black outside at the right and
    // bottom, then white and grey one unit further in.
    pDC->Draw3dRect(&rcButton, FOControlFace(), FO_CTRL_BLACK);
    const CRect rcInner = FODeflated(rcButton, 1);
    pDC->Draw3dRect(&rcInner, FO_CTRL_WHITE, FO_CTRL_GREY);
    DrawArrow(pDC, rc);
}
