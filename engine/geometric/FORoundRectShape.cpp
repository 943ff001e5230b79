/*
 * Builds and edits a rectangle with rounded corners from two stored values, the outline rectangle
 * and one anchor, both kept in base coordinates. Create lays them out, MoveAnchor turns a drag on
 * the page into new radii and rebuilds the base points, and TrackAnchor does the same sums for the
 * preview alone. The matrix then maps base points to the page, so radii are computed before it and
 * never read back from page points.
 */
#include "engine/geometric/FORoundRectShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FORoundOutline.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/WinApp.h"

#include <algorithm>

IMPLEMENT_SERIAL(CFORoundRectShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kRoundRectType = 40;
// Below this width or height the outline is laid out larger and scaled.
const int kMinLayout = 200;
const int kLayoutSize = 400;

// The outline of rc for radii derived from an anchor: the four corners when
// both are 0, else a zero radius taken as 1.
std::vector<POINT> OutlineFor(const CRect& rc, int rx, int ry)
{
    // Only two zero radii give sharp corners. Radii of 0 and 30 become 1 and 30 and still go
    // through the rounded outline.
    if (rx == 0 && ry == 0)
        return {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    const FORoundOutline outline(rc, rx == 0 ? 1 : rx, ry == 0 ? 1 : ry);
    return std::vector<POINT>(outline.GetPoints(), outline.GetPoints() + outline.GetCount());
}
}

CFORoundRectShape::CFORoundRectShape() : m_rcOutline(0, 0, 0, 0)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kRoundRectType);
        pRecord->SetFillColor(RGB(255, 255, 255));
        pRecord->SetFillFlag(FALSE);
    }
    m_bRotatable = TRUE;
    ApplyDefaultStyle();
}

CFORoundRectShape::CFORoundRectShape(const CFORoundRectShape& source)
    : CFODrawPortsShape(source), m_rcOutline(source.m_rcOutline)
{
}

CFORoundRectShape::~CFORoundRectShape() = default;

CFODrawShape* CFORoundRectShape::Copy() const
{
    return new CFORoundRectShape(*this);
}

void CFORoundRectShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    // Both structures go to the archive as plain memory, 24 bytes after the base record, so a
    // platform where their size differs must not compile.
    static_assert(sizeof(POINT) == 8 && sizeof(RECT) == 16, "the anchor and the rectangle are stored raw");
    if (ar.IsStoring())
    {
        const POINT anchor = BaseAnchor(AnchorMain);
        const RECT rc = m_rcOutline;
        ar.Write(&anchor, sizeof(anchor));
        ar.Write(&rc, sizeof(rc));
        return;
    }
    // Both values are read into locals before either member is set, so a read that throws on short
    // data leaves the anchor and the rectangle as they were.
    POINT anchor;
    RECT rc;
    ar.EnsureRead(&anchor, sizeof(anchor));
    ar.EnsureRead(&rc, sizeof(rc));
    AnchorStore(AnchorMain) = anchor;
    m_rcOutline = rc;
    RecalcPoints();
}

BOOL CFORoundRectShape::SaveToFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawPortsShape::SaveToFile(lpszPathName);
}

BOOL CFORoundRectShape::LoadFromFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawPortsShape::LoadFromFile(lpszPathName);
}

void CFORoundRectShape::Create(const RECT& rcPos, CString strCaption)
{
    CRect rc(rcPos);
    rc.NormalizeRect();
    CRect rcLayout = rc;
    // One short side is enough to use the large layout for both. A 100 x 300 rectangle at (10, 20)
    // is laid out at 400 x 400 with radii of 100, then scaled by 0.25 and 0.75 about (10, 20),
    // which shows corners of 25 by 75.
    const bool bSubstitute = rc.Width() < kMinLayout || rc.Height() < kMinLayout;
    if (bSubstitute)
        rcLayout.SetRect(rc.left, rc.top, rc.left + kLayoutSize, rc.top + kLayoutSize);
    const int rx = FORound(rcLayout.Width() * 0.25), ry = FORound(rcLayout.Height() * 0.25);
    // This stays the layout rectangle, not the requested one, when the small size is substituted.
    // The anchor has to be relative to the same rectangle, since GetRadii subtracts one from the
    // other.
    m_rcOutline = rcLayout;
    AnchorStore(AnchorMain) = POINT{rcLayout.left + rcLayout.Width() / 4, rcLayout.top + rcLayout.Height() / 4};

    const FORoundOutline outline(rcLayout, rx, ry);
    SetPointCount(outline.GetCount());
    std::copy(outline.GetPoints(), outline.GetPoints() + outline.GetCount(), m_points.begin());
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    CFODrawPortsShape::Create(rc, strCaption);
    CreatePort(0.5, 0.5);
    UpdateComp();
    // Scaling comes last because it acts on the shape already created. The top-left corner is the
    // fixed point, so the shape stays where it was asked for.
    if (bSubstitute)
        Scale(rc.Width() / static_cast<double>(kLayoutSize), rc.Height() / static_cast<double>(kLayoutSize), rc.left,
              rc.top);
}

void CFORoundRectShape::SaveArea()
{
    CFOArea& saved = *GetArea(TRUE);
    // Emptying the area first means that a shape without points ends with an empty area, not with
    // earlier contents.
    saved.RemoveAll();
    if (!m_points.empty())
        saved.Build(m_points.data(), GetPointCount(), CFOArea::OpenPolyline);
}

void CFORoundRectShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFORoundRectShape::DrawBody(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    FillPolygon(pDC, m_points.data(), GetPointCount(), pRecord->GetFillColor(), pRecord->GetPatternColor(),
                pRecord->GetFillType());
}

void CFORoundRectShape::GetAnchorPoints(CArray<CPoint>& points)
{
    points.RemoveAll();
    points.Add(CurrentAnchor(AnchorMain));
}

// Measured in base coordinates, so the result does not change when the shape is scaled: a shape
// shown at a quarter of its size still reports its layout radii.
CSize CFORoundRectShape::GetRadii() const
{
    return CSize(BaseAnchor(AnchorMain).x - m_rcOutline.left, BaseAnchor(AnchorMain).y - m_rcOutline.top);
}

// Stopping at the centre limits each radius to half the side, so opposite corners cannot overlap.
// In an outline from (0, 0) to (400, 400), the point (500, -30) becomes (200, 0), which gives
// radii of 200 and 0.
POINT CFORoundRectShape::ClampAnchor(POINT pt) const
{
    const int cx = (m_rcOutline.left + m_rcOutline.right) / 2, cy = (m_rcOutline.top + m_rcOutline.bottom) / 2;
    pt.x = pt.x <= m_rcOutline.left ? m_rcOutline.left : (pt.x >= cx ? cx : pt.x);
    pt.y = pt.y <= m_rcOutline.top ? m_rcOutline.top : (pt.y >= cy ? cy : pt.y);
    return pt;
}

BOOL CFORoundRectShape::MoveAnchor(int dx, int dy)
{
    CPoint pt = BaseAnchor(AnchorMain);
    if (m_pMatrix)
    {
        // The drag is given in page units, so the anchor goes to the page, moves there and comes
        // back. Under a matrix that scales by 0.25, a drag of 10 moves the base anchor by 40.
        m_pMatrix->TransformPoint(pt);
        pt.Offset(dx, dy);
        m_pMatrix->InverseTransformPoint(pt);
    }
    else
    {
        pt.Offset(dx, dy);
    }
    AnchorStore(AnchorMain) = ClampAnchor(pt);
    // Runs before the early return below, so the moved anchor is taken into account even when no
    // outline is built. The second call follows the new base points.
    RecalcPoints();

    const CSize radii = GetRadii();
    const std::vector<POINT> outline = OutlineFor(m_rcOutline, radii.cx, radii.cy);
    if (outline.empty())
        return TRUE; // an empty outline rectangle keeps its points
    // The count changes when the radii reach or leave zero together, as the plain rectangle has
    // four points. The resize must come before the copy, which does not check the room at its
    // destination.
    if (static_cast<int>(outline.size()) != GetPointCount())
        SetPointCount(static_cast<int>(outline.size()));
    // Written as base points; the matrix maps them onto the page.
    std::copy(outline.begin(), outline.end(), OwnBasePoints().begin());
    RecalcPoints();
    UpdateComp();
    return TRUE;
}

// The stored anchor is only read here, so dx and dy count from where the drag began and not from
// the previous call. MoveAnchor makes the final change.
BOOL CFORoundRectShape::TrackAnchor(int dx, int dy)
{
    const CFOMatrix& matrix = *GetOrCreateMatrix();
    CPoint pt = BaseAnchor(AnchorMain);
    matrix.TransformPoint(pt);
    pt.Offset(dx, dy);
    matrix.InverseTransformPoint(pt);
    const POINT base = ClampAnchor(pt);
    CPoint shown = base;
    matrix.TransformPoint(shown);
    GetTracking().anchors[AnchorMain] = shown;

    const CSize radii(base.x - m_rcOutline.left, base.y - m_rcOutline.top);
    std::vector<POINT> outline = OutlineFor(m_rcOutline, radii.cx, radii.cy);
    // A rounded outline of two points or fewer (an empty rectangle) leaves
    // the preview as it is.
    if (outline.size() <= 2 && !(radii.cx == 0 && radii.cy == 0))
        return TRUE;
    if (GetTrackPointCount() != static_cast<int>(outline.size()) || KeptTrackPoints().empty())
        SetTrackPointCount(static_cast<int>(outline.size()));
    // The preview holds page coordinates, so the outline is transformed before it is copied,
    // unlike in MoveAnchor, which stores base points.
    matrix.TransformPoints(outline.data(), static_cast<int>(outline.size()));
    std::copy(outline.begin(), outline.end(), TrackStore().begin());
    return TRUE;
}
