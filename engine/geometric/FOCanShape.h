// The can (type 70): an upright drum whose top is a whole ellipse and whose
// bottom shows the front half of one, the only outline shape drawn with
// curves. Points 0-12 are the top ellipse as four cubic segments (point 12
// repeats point 0), points 13-19 the lower half of the bottom ellipse from
// its right end to its left end. Hit anywhere in the bounding box; its
// shadow is the family's polygon through all twenty points.
#pragma once

#include "engine/geometric/FOGeometricShape.h"

class CFOCanShape : public CFOGeometricShape
{
    DECLARE_SERIAL(CFOCanShape)
public:
    CFOCanShape();
    CFOCanShape(const CFOCanShape& source);
    ~CFOCanShape() override;
    CFODrawShape* Copy() const override;
    int GetOutlineType() const override;

    void UpdateArea(CFOArea* pArea) override;
    // The body (the band between the two ellipses' middle lines and the
    // bottom's lower half) in the shape's fill, then the whole top ellipse
    // over it. Nothing for a fill type beyond the last texture.
    void DrawBody(CDC* pDC) override;
    void DrawTrackPolygon(CDC* pDC) override;

private:
    // Adds the body's outline to the DC's path (or draws it as lines and a
    // curve outside a path).
    static void AddBodyOutline(HDC hdc, const POINT* pts);
    // Strokes the body's outline with the hollow brush.
    static void StrokeBodyOutline(HDC hdc, const POINT* pts);
};
