/*
 * Defines the outline shapes that are drawn as a single polygon, each tied to its type code. The
 * diamond is written out by hand because it saves its area in its own way; the others come from
 * one macro that takes the class, the code and the default style flag. The code given to a class
 * selects its outline, so it must match the layout rules.
 */
#include "engine/geometric/FOOutlineShapes.h"

#include "framework/Archive.h"

// The diamond and the cross take the program's default style; the others
// keep their record's own with a white fill.
IMPLEMENT_SERIAL(CFODiamondShape, CFOGeometricShape, VERSIONABLE_SCHEMA | 3)

CFODiamondShape::CFODiamondShape() : CFOGeometricShape(51, true)
{
}

CFODiamondShape::CFODiamondShape(const CFODiamondShape& source) : CFOGeometricShape(source)
{
}

CFODiamondShape::~CFODiamondShape() = default;

CFODrawShape* CFODiamondShape::Copy() const
{
    return new CFODiamondShape(*this);
}

int CFODiamondShape::GetOutlineType() const
{
    return 51;
}

// The area is emptied first, so a shape without points leaves it empty. An open polyline still
// covers all four sides, because the diamond's layout ends on its first point again.
void CFODiamondShape::SaveArea()
{
    CFOArea& saved = *GetArea(TRUE);
    saved.RemoveAll();
    if (!m_points.empty())
        saved.Build(m_points.data(), GetPointCount(), CFOArea::OpenPolyline);
}

FO_IMPLEMENT_OUTLINE_SHAPE(CFOTrapezoidShape, 52, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOParallelogramShape, 53, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOTriangleShape, 54, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFORightTriangleShape, 55, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOHexagonShape, 56, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOCrossShape, 57, true)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOPentagonShape, 58, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFORightArrowShape, 62, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOTopArrowShape, 63, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOLeftRightArrowShape, 64, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOUpDownArrowShape, 65, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOQuadArrowShape, 66, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOLeftRightUpArrowShape, 67, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFORectCalloutShape, 68, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFOFiveStarShape, 69, false)
FO_IMPLEMENT_OUTLINE_SHAPE(CFORondCalloutShape, 71, false)
