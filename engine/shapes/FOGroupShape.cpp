/*
 * Binds shapes into one by keeping them in the inherited m_children list and deriving its own
 * bounds and outline from them. Adding members ends in UpdateComp, so the group is brought up to
 * date with its new list.
 */
#include "engine/shapes/FOGroupShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOShapeMembers.h"

IMPLEMENT_SERIAL(CFOGroupShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kGroupTypeCode = 89;
}

CFOGroupShape::CFOGroupShape()
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(kGroupTypeCode);
}

// No base is named here, so the base part starts default-constructed and CopyContainer has to
// bring in the source's state.
CFOGroupShape::CFOGroupShape(const CFOGroupShape& source)
{
    CopyContainer(source);
}

CFODrawShape* CFOGroupShape::Copy() const
{
    return new CFOGroupShape(*this);
}

void CFOGroupShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    SetBoxOutline(FOMembers::CollectAreas(m_children, pArea));
}

void CFOGroupShape::FitToRect(const RECT& rcTarget)
{
    if (!MoveAndScaleTo(rcTarget))
        return;
    UpdateComp();
    ResetTrackPoints();
    UpdateComp();
}

CRect CFOGroupShape::GetPointsBoundRect() const
{
    return FOMembers::SpanRects(m_children);
}

// --- members ---

void CFOGroupShape::AddChild(CFODrawShape* pShape)
{
    if (!pShape || pShape == this)
        return;
    m_children.AddTail(pShape);
    UpdateComp();
}

void CFOGroupShape::AddChildren(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        FOIUnknown* pShape = shapes.GetNext(pos);
        // Skips the group itself and whatever is not a draw shape; UpdateComp then runs once for
        // the whole list.
        if (pShape != this && dynamic_cast<CFODrawShape*>(pShape))
            m_children.AddTail(pShape);
    }
    UpdateComp();
}
