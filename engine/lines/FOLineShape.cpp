/*
 * Makes the line family concrete: Create and SetPoints both write m_points first, then fold the
 * matrix in, route if right-angled, and finish with UpdateComp, which needs the final points.
 */
#include "engine/lines/FOLineShape.h"

#include "engine/shapes/FOCompProperties.h"

IMPLEMENT_SERIAL(CFOLineShape, CFOLineFamilyShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kLineTypeCode = 24;
}

CFOLineShape::CFOLineShape()
{
    InitLineDefaults(kLineTypeCode);
}

CFOLineShape::CFOLineShape(const CFOLineShape& source) : CFOLineFamilyShape(source)
{
    m_bRotatable = TRUE;
}

CFODrawShape* CFOLineShape::Copy() const
{
    return new CFOLineShape(*this);
}

void CFOLineShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(2);
    // The line is the diagonal from top left to bottom right; with the right-angle flag it becomes
    // an elbow route between the same corners.
    m_points[0] = POINT{rcPos.left, rcPos.top};
    m_points[1] = POINT{rcPos.right, rcPos.bottom};
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    BakeMatrix();
    if (m_bRightAngle)
        RouteRightAngle();
    UpdateComp();
}

void CFOLineShape::GetResizeHandles(CArray<CPoint>& handles)
{
    GetPointHandles(handles);
}

void CFOLineShape::SetPoints(const POINT* pts, int n)
{
    SetPointCount(n);
    // A null pts sets only the count.
    if (pts)
        std::copy(pts, pts + GetPointCount(), m_points.begin());
    BakeMatrix();
    if (m_bRightAngle)
        RouteRightAngle();
    UpdateComp();
}

BOOL CFOLineShape::SetPointArray(const CArray<CPoint>& points)
{
    SetPoints(points.GetData(), static_cast<int>(points.GetSize()));
    return TRUE;
}
