/*
 * Makes pen-stroke shapes by three routes: new with the line defaults, loaded without them, or
 * copied. Whether the points come from Create or SetPointArray, they are stored first, routed if
 * the right-angle flag is set, and only then followed by UpdateComp, so that step works on the
 * final points.
 */
#include "engine/lines/FOFreeLineShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"

IMPLEMENT_SERIAL(CFOFreeLineShape, CFOLineFamilyShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kFreeLineTypeCode = 37;
}

// A page holds pen strokes by the hundred thousand: the shape object must
// stay within the allocator's 224-byte size class (members a stroke rarely
// uses belong in the drawing shape's side record).
static_assert(sizeof(CFOFreeLineShape) <= 224, "a free line outgrew its allocation class");

CFOFreeLineShape::CFOFreeLineShape()
{
    m_bPointEditing = TRUE;
    InitLineDefaults(kFreeLineTypeCode);
}

CFOFreeLineShape::CFOFreeLineShape(FOMadeToLoad made) : CFOLineFamilyShape(made)
{
    m_bPointEditing = TRUE;
}

CObject* CFOFreeLineShape::CreateToLoad()
{
    return new CFOFreeLineShape(FOMadeToLoad());
}

namespace {
// The variable gives the registration an initializer to run in during static initialization; the
// comma expression yields true.
const bool s_bLoadCreator =
    (CArchive::SetLoadCreator(RUNTIME_CLASS(CFOFreeLineShape), &CFOFreeLineShape::CreateToLoad), true);
}

CFOFreeLineShape::CFOFreeLineShape(const CFOFreeLineShape& source) : CFOLineFamilyShape(source)
{
    // A copy is rotatable whatever the source's own flag says.
    m_bRotatable = TRUE;
}

CFODrawShape* CFOFreeLineShape::Copy() const
{
    return new CFOFreeLineShape(*this);
}

void CFOFreeLineShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(4);
    SetCornerPoints(rcPos);
    BakeMatrix();
    if (m_bRightAngle)
        RouteRightAngle();
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    UpdateComp();
}

BOOL CFOFreeLineShape::SetPointArray(const CArray<CPoint>& points)
{
    return SetPointArray(points.GetData(), static_cast<int>(points.GetSize()));
}

BOOL CFOFreeLineShape::SetPointArray(const POINT* pts, int n)
{
    // The call must stay qualified: this class's SetPoints override calls SetPointArray, so an
    // unqualified call would recurse without end.
    CFODrawShape::SetPoints(pts, n);
    if (m_bRightAngle)
        RouteRightAngle();
    else if (IsAllAxisAligned())
        m_bRightAngle = 1;
    UpdateComp();
    return TRUE;
}
