/*
 * Builds and draws an open curve of cubic segments, falling back to a polyline when the point
 * count does not form whole segments. The free functions work on a plain point array or on a
 * CFODrawShape, and the class feeds them its own points, a shifted copy for the shadow or the
 * track points during a drag. Creating the curve and replacing its points both finish with
 * BakeMatrix and then UpdateComp, so that the update sees the final points.
 */
#include "engine/lines/FOBezierLineShape.h"

#include "engine/base/FOPenCache.h"
#include "engine/shapes/FOClippedLines.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"

IMPLEMENT_SERIAL(CFOBezierLineShape, CFOLineEndsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kBezierTypeCode = 28;
const int kDotStyle = 2;
}

int FOBezierPointCount(int n)
{
    // Nine points give 3 * (8 / 3) + 1 = 7, since the integer division drops the remainder, so the
    // last two are left out; three points come back as three.
    if (n < 4)
        return n;
    return 3 * ((n - 1) / 3) + 1;
}

CPen* FOGetControlPen()
{
    return FOGetPenCache()->GetPen(kDotStyle, 1, RGB(0, 255, 0));
}

void FODrawControlPolygon(HDC hdc, const POINT* pts, int n)
{
    if (!pts || n <= 0)
        return;
    HGDIOBJ hOld = nullptr;
    // The pen comes from the shared cache, so it is only selected and put back, not deleted;
    // without a pen the lines use whatever the DC holds.
    if (CPen* pPen = FOGetControlPen())
        hOld = ::SelectObject(hdc, pPen->GetSafeHandle());
    ::MoveToEx(hdc, pts[0].x, pts[0].y, nullptr);
    for (int i = 0; i < n; ++i)
        ::LineTo(hdc, pts[i].x, pts[i].y);
    if (hOld)
        ::SelectObject(hdc, hOld);
}

void FODrawControlOutline(HDC hdc, const POINT* pts, int n)
{
    HGDIOBJ hOld = nullptr;
    if (CPen* pPen = FOGetControlPen())
        hOld = ::SelectObject(hdc, pPen->GetSafeHandle());
    ::Polyline(hdc, pts, n);
    if (hOld)
        ::SelectObject(hdc, hOld);
}

void FOCreateOneSegmentCurve(CFODrawShape& shape, const RECT& rc, const CString& strCaption)
{
    // A rectangle from (0, 0) to (100, 60) gives (0, 0), (50, 0), (100, 30) and (100, 60).
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    shape.SetPointCount(4);
    POINT* pts = shape.GetPointData();
    pts[0] = POINT{rc.left, rc.top};
    pts[1] = POINT{cx, rc.top};
    pts[2] = POINT{rc.right, cy};
    pts[3] = POINT{rc.right, rc.bottom};
    if (CFOCompProperties* pRecord = shape.GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    shape.BakeMatrix();
    shape.UpdateComp();
}

void FOSetBezierPoints(CFODrawShape& shape, const CArray<CPoint>& points)
{
    const int n = static_cast<int>(points.GetSize());
    if (n <= 0)
        AfxThrowInvalidArgException();
    shape.SetPointCount(FOBezierPointCount(n));
    POINT* pts = shape.GetPointData();
    // The limit is the shape's reduced count, which is at most n, so reading points[i] stays in
    // range.
    for (int i = 0; i < shape.GetPointCount(); ++i)
        pts[i] = points[i];
    shape.BakeMatrix();
    shape.UpdateComp();
}

void FODrawBezierOrPolyline(HDC hdc, const POINT* pts, int n)
{
    if (!pts || n <= 0)
        return;
    // PolyBezier takes a first point plus three for each segment, so 4, 7 or 10 points go there,
    // while 5 or 6 are drawn as a polyline.
    if (FOIsWholeBezier(n))
        ::PolyBezier(hdc, pts, n);
    else
        FOPolylineClipped(hdc, pts, n);
}

CFOBezierLineShape::CFOBezierLineShape()
{
    m_bRotatable = TRUE;
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kBezierTypeCode);
        pRecord->SetFillColor(0);
    }
    m_bShadow = TRUE;
    ApplyDefaultStyle();
}

CFOBezierLineShape::CFOBezierLineShape(const CFOBezierLineShape& source) : CFOLineEndsShape(source)
{
    m_bRotatable = TRUE;
}

CFODrawShape* CFOBezierLineShape::Copy() const
{
    return new CFOBezierLineShape(*this);
}

void CFOBezierLineShape::Serialize(CArchive& ar)
{
    // Goes straight to CFODrawShape, passing over the direct base; the ends must follow the record
    // in both directions or stored shapes no longer load.
    CFODrawShape::Serialize(ar);
    SerializeEnds(ar);
}

void CFOBezierLineShape::Create(const RECT& rcPos, CString strCaption)
{
    FOCreateOneSegmentCurve(*this, rcPos, strCaption);
}

BOOL CFOBezierLineShape::SetPointArray(const CArray<CPoint>& points)
{
    FOSetBezierPoints(*this, points);
    return TRUE;
}

void CFOBezierLineShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    pArea->Build(m_points.data(), GetPointCount(), CFOArea::OpenBezier);
    AddEndsToArea(pArea, m_points.data(), GetPointCount());
    m_rcPosition = GetPointsBoundRect();
}

CFOArea* CFOBezierLineShape::BuildClosedArea() const
{
    CFOArea* pArea = new CFOArea;
    if (!m_points.empty())
        pArea->Build(m_points.data(), GetPointCount(), CFOArea::OpenBezier);
    return pArea;
}

void CFOBezierLineShape::DrawShadow(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    const std::vector<POINT> shifted = ShadowPoints(*pRecord);
    HDC hdc = pDC->m_hDC;
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    FODrawBezierOrPolyline(hdc, shifted.data(), GetPointCount());
    ::SetBkMode(hdc, nOldMode);
    DrawOutlineEndsAt(pDC, shifted.data(), GetPointCount());
}

void CFOBezierLineShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.empty())
        return;
    HDC hdc = pDC->m_hDC;
    const int n = static_cast<int>(track.size());
    FODrawBezierOrPolyline(hdc, track.data(), n);
    // The control polygon puts the old pen back before the ends are drawn, so they are outlined
    // with the caller's pen.
    FODrawControlPolygon(hdc, track.data(), n);
    DrawOutlineEndsAt(pDC, track.data(), n);
}

void CFOBezierLineShape::DrawFlat(CDC* pDC)
{
    if (m_points.empty())
        return;
    HDC hdc = pDC->m_hDC;
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    FODrawBezierOrPolyline(hdc, m_points.data(), GetPointCount());
    ::SetBkMode(hdc, nOldMode);
    DrawEnds(pDC, m_points.data(), GetPointCount(), FALSE);
}

void CFOBezierLineShape::DrawFocusOutline(CDC* pDC)
{
    if (m_points.empty())
        return;
    FODrawControlOutline(pDC->m_hDC, m_points.data(), GetPointCount());
}

void CFOBezierLineShape::GetResizeHandles(CArray<CPoint>& handles)
{
    GetPointHandles(handles);
}
