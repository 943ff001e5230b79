/*
 * Builds, updates and paints two closed figures held as point lists, one bounded by cubic segments
 * and the other by straight edges. The constructors give the shape its flags and record defaults
 * through InitClosed; Create and SetPointArray then supply the points. Fills and shadows read
 * m_points directly, while drag tracking reads TrackOrCurrentPoints. The polygon settles its
 * points first, then bakes the matrix and calls UpdateComp, whereas the Bezier leaves those steps
 * to shared helpers.
 */
#include "engine/lines/FOPolygonShapes.h"

#include "engine/lines/FOBezierLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/WinApp.h"

IMPLEMENT_SERIAL(CFOCloseBezierShape, CFODrawShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOPolygonShape, CFODrawShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kCloseBezierTypeCode = 29;
const int kPolygonTypeCode = 27;

// Shared by the two default constructors. Without a record only the two flags are set, and the
// type code and white fill are skipped. The copy constructors do not come here, so a copy's record
// is not reset to these defaults.
void InitClosed(CFODrawShape& shape, CFOCompProperties* pRecord, int nType)
{
    shape.SetRotatable(TRUE);
    if (pRecord)
    {
        pRecord->SetType(nType);
        pRecord->SetFillColor(RGB(255, 255, 255));
    }
    shape.SetPointEditing(TRUE);
}
}

// ---------------------------------------------------------- CFOCloseBezierShape

CFOCloseBezierShape::CFOCloseBezierShape()
{
    InitClosed(*this, GetDefaultProperty(), kCloseBezierTypeCode);
}

CFOCloseBezierShape::CFOCloseBezierShape(const CFOCloseBezierShape& source) : CFODrawShape(source)
{
    // Set again after the base copy, so a copy can be rotated whatever the source's flag was.
    m_bRotatable = TRUE;
}

CFODrawShape* CFOCloseBezierShape::Copy() const
{
    return new CFOCloseBezierShape(*this);
}

BOOL CFOCloseBezierShape::SaveToFile(LPCTSTR lpszPathName)
{
    // The wait cursor lasts as long as this local, so it covers the whole base class call and goes
    // away on return or on an exception.
    CWaitCursor wait;
    return CFODrawShape::SaveToFile(lpszPathName);
}

BOOL CFOCloseBezierShape::LoadFromFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawShape::LoadFromFile(lpszPathName);
}

void CFOCloseBezierShape::Create(const RECT& rcPos, CString strCaption)
{
    FOCreateOneSegmentCurve(*this, rcPos, strCaption);
}

BOOL CFOCloseBezierShape::SetPointArray(const CArray<CPoint>& points)
{
    FOSetBezierPoints(*this, points);
    return TRUE;
}

void CFOCloseBezierShape::UpdateArea(CFOArea* pArea)
{
    // With no points the method returns early, and both the area and m_rcPosition keep their
    // earlier values.
    if (!pArea || m_points.empty())
        return;
    pArea->Build(m_points.data(), GetPointCount(), CFOArea::ClosedBezier);
    m_rcPosition = GetPointsBoundRect();
}

// Each call allocates a new area that nothing here keeps, so the caller has to delete it. A shape
// without points yields an empty area, not null.
CFOArea* CFOCloseBezierShape::BuildClosedArea() const
{
    CFOArea* pArea = new CFOArea;
    if (!m_points.empty())
        pArea->Build(m_points.data(), GetPointCount(), CFOArea::OpenBezier);
    return pArea;
}

void CFOCloseBezierShape::DrawFlat(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    // Cubic segments share their end points, so a whole curve has 3k + 1 points: 4 make one
    // segment, 7 make two. Any other count, such as 3, is filled as a plain polygon.
    if (FOIsWholeBezier(GetPointCount()))
        FillClosedBezier(pDC, m_points.data(), GetPointCount(), pRecord->GetFillColor(), pRecord->GetPatternColor(),
                         pRecord->GetFillType());
    else
        FillPolygon(pDC, m_points.data(), GetPointCount(), pRecord->GetFillColor(), pRecord->GetPatternColor(),
                    pRecord->GetFillType());
}

void CFOCloseBezierShape::DrawShadow(CDC* pDC)
{
    if (m_points.empty())
        return;
    // The same test as in DrawFlat, so that the shadow has the outline of the fill it belongs to.
    if (FOIsWholeBezier(GetPointCount()))
        DrawClosedBezierShadow(pDC, m_points.data(), GetPointCount());
    else
        DrawPolygonShadow(pDC, m_points.data(), GetPointCount());
}

void CFOCloseBezierShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.empty())
        return;
    HDC hdc = pDC->m_hDC;
    const int n = static_cast<int>(track.size());
    FODrawBezierOrPolyline(hdc, track.data(), n);
    const POINT first = track.front(), last = track.back();
    // The curve is drawn open, so the closing edge is added by hand. It is left out when the last
    // point already lies on the first, as there is then no gap to close.
    if (first.x != last.x || first.y != last.y)
    {
        ::MoveToEx(hdc, last.x, last.y, nullptr);
        ::LineTo(hdc, first.x, first.y);
    }
    FODrawControlPolygon(hdc, track.data(), n);
}

void CFOCloseBezierShape::DrawFocusOutline(CDC* pDC)
{
    if (m_points.empty())
        return;
    FODrawControlOutline(pDC->m_hDC, m_points.data(), GetPointCount());
}

// -------------------------------------------------------------- CFOPolygonShape

CFOPolygonShape::CFOPolygonShape()
{
    InitClosed(*this, GetDefaultProperty(), kPolygonTypeCode);
    // Comes after InitClosed, so any value it sets stands over the defaults given there.
    ApplyDefaultStyle();
}

CFOPolygonShape::CFOPolygonShape(const CFOPolygonShape& source) : CFODrawShape(source)
{
    m_bRotatable = TRUE;
}

CFODrawShape* CFOPolygonShape::Copy() const
{
    return new CFOPolygonShape(*this);
}

BOOL CFOPolygonShape::SaveToFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawShape::SaveToFile(lpszPathName);
}

BOOL CFOPolygonShape::LoadFromFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawShape::LoadFromFile(lpszPathName);
}

void CFOPolygonShape::Create(const RECT& rcPos, CString strCaption)
{
    // The list gets its four places before SetCornerPoints fills them from the rectangle.
    SetPointCount(4);
    SetCornerPoints(rcPos);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    BakeMatrix();
    UpdateComp();
}

BOOL CFOPolygonShape::SetPointArray(const CArray<CPoint>& points)
{
    // The list is resized before the copy, since the loop writes by index and does not append. An
    // empty array leaves nothing to copy, and the call still returns TRUE.
    SetPointCount(static_cast<int>(points.GetSize()));
    for (int i = 0; i < GetPointCount(); ++i)
        m_points[i] = points[i];
    BakeMatrix();
    UpdateComp();
    return TRUE;
}

void CFOPolygonShape::SaveArea()
{
    CFOArea& saved = *GetArea(TRUE);
    // Emptied before the points are tested, so that a shape without points ends up with an empty
    // saved area and not the outline of an earlier save.
    saved.RemoveAll();
    if (!m_points.empty())
        saved.Build(m_points.data(), GetPointCount(), CFOArea::OpenPolyline);
}

void CFOPolygonShape::DrawFlat(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    FillPolygon(pDC, m_points.data(), GetPointCount(), pRecord->GetFillColor(), pRecord->GetPatternColor(),
                pRecord->GetFillType());
}

void CFOPolygonShape::DrawShadow(CDC* pDC)
{
    if (!m_points.empty())
        DrawPolygonShadow(pDC, m_points.data(), GetPointCount());
}

void CFOPolygonShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.empty())
        return;
    HDC hdc = pDC->m_hDC;
    // The null brush keeps Polygon from filling the figure, so only its outline is drawn with the
    // current pen. Polygon joins the last point to the first itself, so no closing line is needed
    // here. The old brush is put back afterwards because the device context belongs to the caller.
    HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::Polygon(hdc, track.data(), static_cast<int>(track.size()));
    ::SelectObject(hdc, hOld);
}
