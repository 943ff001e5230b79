// The members of the outline family that are one filled polygon: diamond,
// trapezoid, parallelogram, the triangles, hexagon, cross, pentagon, the
// block arrows, the two callouts and the five-point star. Their names are
// written into every stored document, so they are part of the file format.
#pragma once

#include "engine/geometric/FOGeometricShape.h"

// Type 51, the shape the freehand recognition makes of an equal-sided
// four-corner stroke.
class CFODiamondShape : public CFOGeometricShape
{
    DECLARE_SERIAL(CFODiamondShape)
public:
    CFODiamondShape();
    CFODiamondShape(const CFODiamondShape& source);
    ~CFODiamondShape() override;
    CFODrawShape* Copy() const override;
    int GetOutlineType() const override;
    // The saved copy of the area is the outline alone, one piece per edge.
    void SaveArea() override;
};

FO_DECLARE_OUTLINE_SHAPE(CFOTrapezoidShape)        // 52
FO_DECLARE_OUTLINE_SHAPE(CFOParallelogramShape)    // 53
FO_DECLARE_OUTLINE_SHAPE(CFOTriangleShape)         // 54
FO_DECLARE_OUTLINE_SHAPE(CFORightTriangleShape)    // 55
FO_DECLARE_OUTLINE_SHAPE(CFOHexagonShape)          // 56
FO_DECLARE_OUTLINE_SHAPE(CFOCrossShape)            // 57
FO_DECLARE_OUTLINE_SHAPE(CFOPentagonShape)         // 58
FO_DECLARE_OUTLINE_SHAPE(CFORightArrowShape)       // 62
FO_DECLARE_OUTLINE_SHAPE(CFOTopArrowShape)         // 63
FO_DECLARE_OUTLINE_SHAPE(CFOLeftRightArrowShape)   // 64
FO_DECLARE_OUTLINE_SHAPE(CFOUpDownArrowShape)      // 65
FO_DECLARE_OUTLINE_SHAPE(CFOQuadArrowShape)        // 66
FO_DECLARE_OUTLINE_SHAPE(CFOLeftRightUpArrowShape) // 67
FO_DECLARE_OUTLINE_SHAPE(CFORectCalloutShape)      // 68
FO_DECLARE_OUTLINE_SHAPE(CFOFiveStarShape)         // 69
FO_DECLARE_OUTLINE_SHAPE(CFORondCalloutShape)      // 71
