/*
 * Gives the outline shapes their common life: construction, one-time layout, hit area and polygon
 * drawing. Create asks the derived class for its type code, fetches the matching points and hands
 * over to the base class; later work reads the stored points. Both area builders also set the
 * position, so the hit area and the position stay in step.
 */
#include "engine/geometric/FOGeometricShape.h"

#include "engine/geometric/FOOutlineRules.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CFOGeometricShape, CFODrawPortsShape)

CFOGeometricShape::CFOGeometricShape(int nType, bool bDefaultStyle)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        // The type arrives as an argument because GetOutlineType is pure virtual and can't be
        // called while this base class is being constructed.
        pRecord->SetType(nType);
        pRecord->ResetFillBrush();
        pRecord->SetFillColor(RGB(255, 255, 255));
    }
    m_bRotatable = TRUE;
    if (bDefaultStyle)
        ApplyDefaultStyle();
}

CFOGeometricShape::CFOGeometricShape(const CFOGeometricShape& source) : CFODrawPortsShape(source)
{
    // A copy is rotatable whatever the source's flag says.
    m_bRotatable = TRUE;
}

CFOGeometricShape::~CFOGeometricShape() = default;

BOOL CFOGeometricShape::SaveToFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawPortsShape::SaveToFile(lpszPathName);
}

BOOL CFOGeometricShape::LoadFromFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawPortsShape::LoadFromFile(lpszPathName);
}

void CFOGeometricShape::Create(const RECT& rcPos, CString strCaption)
{
    // The rule decides how many points there are, so the list is resized before the loop writes by
    // index. The points must be in place before the base class's Create runs.
    const std::vector<POINT> outline = FOOutlinePoints(GetOutlineType(), rcPos);
    SetPointCount(static_cast<int>(outline.size()));
    for (size_t i = 0; i < outline.size(); ++i)
        m_points[i] = outline[i];
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    CFODrawPortsShape::Create(rcPos, strCaption);
    // The position now bounds the points, so the port sits at the centre of
    // the whole outline, pointer included.
    CreatePort(0.5, 0.5);
    UpdateComp();
}

void CFOGeometricShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    pArea->Build(m_points.data(), GetPointCount(), CFOArea::FilledPolygon);
    m_rcPosition = pArea->GetBoundRect();
}

void CFOGeometricShape::BuildBoundingBoxArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    // Points spanning 10 to 50 across and 20 to 80 down give the corners (10,20), (50,20), (50,80)
    // and (10,80), in order round the box so that its sides don't cross.
    const CRect rc = GetPointsBoundRect();
    const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    pArea->Build(corners, 4, CFOArea::FilledPolygon);
    m_rcPosition = pArea->GetBoundRect();
}

void CFOGeometricShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOGeometricShape::DrawBody(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    FillPolygon(pDC, m_points.data(), GetPointCount(), pRecord->GetFillColor(), pRecord->GetPatternColor(),
                pRecord->GetFillType());
}
