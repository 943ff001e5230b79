/*
 * Draws an upright drum from twenty points: the filled body first, then the whole top ellipse over
 * it. DrawBody fills and strokes one path for plain and on-screen pattern fills, but for
 * gradients, textures and printed patterns it clips to the body, paints the bounds and strokes the
 * outline afterwards. AddBodyOutline supplies the same body figure to both ways and to the drag
 * outline. A point list of any other length goes to the family's polygon drawing instead.
 */
#include "engine/geometric/FOCanShape.h"

#include "engine/base/FOBrushCache.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOFill.h"
#include "engine/base/FOGeometry.h"
#include "framework/Archive.h"
#include "framework/DC.h"

IMPLEMENT_SERIAL(CFOCanShape, CFOGeometricShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kCanType = 70;
const int kCanPoints = 20;
// A Bezier run is one start point plus three points per cubic segment: 1 + 4 x 3 = 13 for the top,
// 1 + 2 x 3 = 7 for the bottom, 20 together. The bottom run begins right after the top run, so
// these numbers can only change together.
const int kTopPoints = 13;
const int kBottomFirst = 13;
const int kBottomPoints = 7;

// Printers get the pattern as a bitmap of the bounds: their own pattern
// brushes come out at printer resolution, far too fine to see.
void FillPrintedPattern(CDC* pDC, CFOCompProperties& record, const RECT& bounds)
{
    CBrush* pBrush = record.GetFillBrush(pDC);
    const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    CDC mem;
    CBitmap bitmap;
    if (!pBrush || w <= 0 || h <= 0 || !mem.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, w, h))
        return;
    CBitmap* pOld = mem.SelectObject(&bitmap);
    // A monochrome pattern brush takes its two colours from the DC it paints on, so they must be
    // set on the memory DC before the fill.
    mem.SetTextColor(record.GetPatternColor());
    mem.SetBkColor(record.GetFillColor());
    mem.SetBkMode(OPAQUE);
    const RECT rc = {0, 0, w, h};
    mem.FillRect(&rc, pBrush);
    pDC->StretchBlt(bounds.left, bounds.top, w, h, &mem, 0, 0, w, h, SRCCOPY);
    // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
    // selected.
    mem.SelectObject(pOld);
}
}

CFOCanShape::CFOCanShape() : CFOGeometricShape(kCanType, false)
{
}

CFOCanShape::CFOCanShape(const CFOCanShape& source) : CFOGeometricShape(source)
{
}

CFOCanShape::~CFOCanShape() = default;

CFODrawShape* CFOCanShape::Copy() const
{
    return new CFOCanShape(*this);
}

int CFOCanShape::GetOutlineType() const
{
    return kCanType;
}

void CFOCanShape::UpdateArea(CFOArea* pArea)
{
    BuildBoundingBoxArea(pArea);
}

// This gives two figures, because PolyBezier starts at its own first point and not at the current
// position. The band needs its explicit last line back to point 19: a CloseFigure after this call
// closes the curve alone.
void CFOCanShape::AddBodyOutline(HDC hdc, const POINT* pts)
{
    // The band between the two ellipses' middle lines, then the bottom's
    // lower half.
    ::MoveToEx(hdc, pts[19].x, pts[19].y, nullptr);
    ::LineTo(hdc, pts[12].x, pts[12].y);
    ::LineTo(hdc, pts[6].x, pts[6].y);
    ::LineTo(hdc, pts[13].x, pts[13].y);
    ::LineTo(hdc, pts[19].x, pts[19].y);
    ::PolyBezier(hdc, pts + kBottomFirst, kBottomPoints);
}

void CFOCanShape::StrokeBodyOutline(HDC hdc, const POINT* pts)
{
    HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    AddBodyOutline(hdc, pts);
    ::SelectObject(hdc, hOld);
}

void CFOCanShape::DrawBody(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    // A stored can may hold any point list: only the twenty-point one has
    // the can's parts.
    if (!pRecord || GetPointCount() != kCanPoints)
    {
        CFOGeometricShape::DrawBody(pDC);
        return;
    }
    const int nFill = pRecord->GetFillType();
    if (nFill < 0 || nFill > FO_FILL_LAST)
        return;
    HDC hdc = pDC->m_hDC;
    POINT* pts = m_points.data();
    const bool bPrintedPattern = nFill >= FO_FILL_FIRST_PATTERN && nFill <= FO_FILL_LAST_PATTERN && pDC->IsPrinting();
    if (nFill >= FO_FILL_FIRST_GRADIENT || bPrintedPattern)
    {
        RECT bounds = {0, 0, 0, 0};
        FOBoundRectOfPoints(bounds, pts, kCanPoints);
        // The saved state brings back the caller's clip region; RGN_AND keeps the painting inside
        // that region as well as inside the body.
        const int nSaved = ::SaveDC(hdc);
        ::BeginPath(hdc);
        AddBodyOutline(hdc, pts);
        ::CloseFigure(hdc);
        ::EndPath(hdc);
        ::SelectClipPath(hdc, RGN_AND);
        if (nFill >= FO_FILL_FIRST_TEXTURE)
            FODrawTextureFill(pDC, bounds, TRUE, nFill - FO_FILL_FIRST_TEXTURE, nullptr);
        else if (nFill >= FO_FILL_FIRST_GRADIENT)
            GradientFillRect(pDC, bounds, pRecord->GetFillColor(), pRecord->GetPatternColor(),
                             nFill - FO_FILL_FIRST_GRADIENT);
        else
            FillPrintedPattern(pDC, *pRecord, bounds);
        ::RestoreDC(hdc, nSaved);
        // Selecting the clip path used up the path, so the outline is drawn anew, after the clip
        // is lifted; otherwise the outer half of a wide pen would be cut off.
        StrokeBodyOutline(hdc, pts);
    }
    else
    {
        ::BeginPath(hdc);
        AddBodyOutline(hdc, pts);
        ::EndPath(hdc);
        ::StrokeAndFillPath(hdc);
    }
    // This must come last: the band reaches up to the top ellipse's middle line, and the ellipse
    // covers that line and the band's upper part.
    FillBezier(pDC, pts, kTopPoints, pRecord->GetFillColor(), pRecord->GetPatternColor(), nFill);
}

void CFOCanShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.size() != static_cast<size_t>(kCanPoints))
    {
        CFOGeometricShape::DrawTrackPolygon(pDC);
        return;
    }
    HDC hdc = pDC->m_hDC;
    ::BeginPath(hdc);
    ::PolyBezier(hdc, track.data(), kTopPoints);
    AddBodyOutline(hdc, track.data());
    ::EndPath(hdc);
    ::StrokeAndFillPath(hdc);
    DrawTrackHook(pDC);
}
