/*
 * Lays out an ellipse as four cubic Bezier segments and uses those thirteen points for its area,
 * fill, shadow and drag outline. Create builds the points before it calls the base class, then
 * adds the port, commits and, for small sizes, scales the result down. The two free functions do
 * the arithmetic and need no shape object.
 */
#include "engine/geometric/FOEllipseShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/WinApp.h"

#include <cmath>

IMPLEMENT_SERIAL(CFOEllipseShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kEllipseType = 23;
const int kOutlinePoints = 13;
// Below this width or height the outline is laid out larger and scaled.
const int kMinLayout = 40;
const int kLayoutSize = 100;

int Trunc(double v)
{
    // The cast drops the fraction on either side of zero: 85.36 becomes 85 and -14.64 becomes -14.
    return static_cast<int>(v);
}
}

void FOEllipseOutlineAbout(double cx, double cy, double a, double b, double s, POINT out[13])
{
    // The points at the four diagonals, and the control points that make
    // each quarter between them the usual circular-arc approximation.
    const double px = a / s, py = b / s;
    // With s = 1.4142 the factors are about 1.0976 and 0.3166. They make each segment's midpoint,
    // (2 x 0.7071 + 6 x 1.0976) / 8 = 1, touch the side of the rectangle.
    const double c1 = (8 - s) * a / 6, d1 = (7 * s - 8) * b / 6;
    const double c2 = (7 * s - 8) * a / 6, d2 = (8 - s) * b / 6;
    // The order is right side, top, left side, bottom, starting at the corner of larger x and y.
    // For the rectangle 0,0 to 100,100 the first four points are (85,85), (104,65), (104,34) and
    // (85,14); the two control points lie outside the rectangle.
    const double pts[13][2] = {
        {cx + px, cy + py}, {cx + c1, cy + d1}, {cx + c1, cy - d1}, {cx + px, cy - py}, {cx + c2, cy - d2},
        {cx - c2, cy - d2}, {cx - px, cy - py}, {cx - c1, cy - d1}, {cx - c1, cy + d1}, {cx - px, cy + py},
        {cx - c2, cy + d2}, {cx + c2, cy + d2}, {cx + px, cy + py},
    };
    for (int i = 0; i < kOutlinePoints; ++i)
        out[i] = POINT{Trunc(pts[i][0]), Trunc(pts[i][1])};
}

void FOEllipseOutline(const RECT& rc, POINT out[13])
{
    // Doubles keep the half unit of an odd size: a width of 25 from 0 has its centre at 12.5, and
    // only the finished points are truncated.
    const double w = rc.right - rc.left, h = rc.bottom - rc.top;
    FOEllipseOutlineAbout(rc.left + w / 2, rc.top + h / 2, w / 2, h / 2, std::sqrt(2.0), out);
}

CFOEllipseShape::CFOEllipseShape()
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kEllipseType);
        pRecord->SetFillColor(RGB(255, 255, 255));
        pRecord->SetFillFlag(FALSE);
    }
    m_bRotatable = TRUE;
    // The default style is applied last, so what it sets wins over the fill set above.
    ApplyDefaultStyle();
}

CFOEllipseShape::CFOEllipseShape(const CFOEllipseShape& source) : CFODrawPortsShape(source)
{
}

CFOEllipseShape::~CFOEllipseShape() = default;

CFODrawShape* CFOEllipseShape::Copy() const
{
    return new CFOEllipseShape(*this);
}

BOOL CFOEllipseShape::SaveToFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawPortsShape::SaveToFile(lpszPathName);
}

BOOL CFOEllipseShape::LoadFromFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawPortsShape::LoadFromFile(lpszPathName);
}

void CFOEllipseShape::BuildBezierOutline(const RECT& rc)
{
    // FOEllipseOutline writes thirteen points through a bare pointer, so the list must have that
    // length first.
    if (GetPointCount() != kOutlinePoints)
        SetPointCount(kOutlinePoints);
    FOEllipseOutline(rc, m_points.data());
}

void CFOEllipseShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(kOutlinePoints);
    RECT rcLayout = rcPos;
    // One short side is enough, and both sides are then replaced. A 20 x 400 request is laid out
    // at 100 x 100 and scaled by 0.2 and 4, with its left top corner passed as the fixed point. A
    // side of exactly 40 is laid out directly.
    const bool bSubstitute = rcPos.right - rcPos.left < kMinLayout || rcPos.bottom - rcPos.top < kMinLayout;
    if (bSubstitute)
        rcLayout = RECT{rcPos.left, rcPos.top, rcPos.left + kLayoutSize, rcPos.top + kLayoutSize};
    BuildBezierOutline(rcLayout);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    CFODrawPortsShape::Create(rcPos, strCaption);
    CreatePort(0.5, 0.5);
    UpdateComp();
    if (bSubstitute)
        Scale((rcPos.right - rcPos.left) / static_cast<double>(kLayoutSize),
              (rcPos.bottom - rcPos.top) / static_cast<double>(kLayoutSize), rcPos.left, rcPos.top);
}

void CFOEllipseShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    pArea->Build(m_points.data(), GetPointCount(), CFOArea::ClosedBezier);
    // The position is taken from the area, as a box round the thirteen points would also take in
    // the control points outside the curve.
    m_rcPosition = pArea->GetBoundRect();
}

void CFOEllipseShape::SaveArea()
{
    CFOArea& saved = *GetArea(TRUE);
    // Clearing comes before the test, so a shape without points leaves an empty saved area and not
    // an old curve.
    saved.RemoveAll();
    if (!m_points.empty())
        saved.Build(m_points.data(), GetPointCount(), CFOArea::OpenBezier);
}

void CFOEllipseShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOEllipseShape::DrawBody(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    FillBezier(pDC, m_points.data(), GetPointCount(), pRecord->GetFillColor(), pRecord->GetPatternColor(),
               pRecord->GetFillType());
}

void CFOEllipseShape::DrawShadow(CDC* pDC)
{
    if (!m_points.empty())
        DrawBezierShadow(pDC, m_points.data(), GetPointCount());
}

void CFOEllipseShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.empty())
        return;
    // PolyBezier accepts only counts of one plus a multiple of three, which thirteen meets.
    HDC hdc = pDC->m_hDC;
    ::BeginPath(hdc);
    ::PolyBezier(hdc, track.data(), static_cast<int>(track.size()));
    ::EndPath(hdc);
    ::StrokeAndFillPath(hdc);
    DrawTrackHook(pDC);
}
