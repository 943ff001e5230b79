// The outline shapes drawn as several faces instead of one polygon: the
// cube (type 59, a box seen from the front, the top and the right), the
// bevel (60, four slanted faces round an inner rectangle) and the corner
// (61, a sheet with its bottom-right corner folded over). Every face takes
// the same fill and pen; the flat flag changes nothing. They are hit
// anywhere in the bounding box of their points, and their shadow is the
// family's polygon through the points in stored order.
#pragma once

#include "engine/geometric/FOGeometricShape.h"

class CFOFacedShape : public CFOGeometricShape
{
    DECLARE_DYNAMIC(CFOFacedShape)
public:
    // The bounding box of the points, as a closed polygon.
    void UpdateArea(CFOArea* pArea) override;
    // Each face of GetFaces in turn, filled and outlined.
    void DrawBody(CDC* pDC) override;
    // The wire frame of GetTrackRuns through the track points.
    void DrawTrackPolygon(CDC* pDC) override;

protected:
    CFOFacedShape(int nType, bool bDefaultStyle) : CFOGeometricShape(nType, bDefaultStyle) {}
    CFOFacedShape(const CFOFacedShape& source) : CFOGeometricShape(source) {}

    // Faces as point indexes, each ended by -1, the list ended by -2; later
    // faces are drawn over earlier ones.
    virtual const int* GetFaces() const = 0;
    // Runs of connected lines as point indexes, in the same form.
    virtual const int* GetTrackRuns() const = 0;
};

#define FO_DECLARE_FACED_SHAPE(class_name)                                                                        \
    class class_name : public CFOFacedShape                                                                       \
    {                                                                                                             \
        DECLARE_SERIAL(class_name)                                                                                \
    public:                                                                                                       \
        class_name();                                                                                             \
        class_name(const class_name& source);                                                                     \
        ~class_name() override;                                                                                   \
        CFODrawShape* Copy() const override;                                                                      \
        int GetOutlineType() const override;                                                                      \
                                                                                                                  \
    protected:                                                                                                    \
        const int* GetFaces() const override;                                                                     \
        const int* GetTrackRuns() const override;                                                                 \
    };

FO_DECLARE_FACED_SHAPE(CFOCubeShape)   // 59
FO_DECLARE_FACED_SHAPE(CFOBevelShape)  // 60
FO_DECLARE_FACED_SHAPE(CFOCornerShape) // 61

#undef FO_DECLARE_FACED_SHAPE
