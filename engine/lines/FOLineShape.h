// The straight line and polyline (shape type 24): an open chain of straight
// segments through two or more points. Its handles are its points, which the
// view drags one by one.
#pragma once

#include "engine/lines/FOLineFamilyShape.h"

class CFOLineShape : public CFOLineFamilyShape
{
    DECLARE_SERIAL(CFOLineShape)
public:
    CFOLineShape();
    CFOLineShape(const CFOLineShape& source);

    // Two points: the rectangle's top-left and bottom-right corners.
    void Create(const RECT& rcPos, CString strCaption) override;
    // A new line with the source's data, flag and new ends of its indexes.
    CFODrawShape* Copy() const override;
    // Every point, in order.
    void GetResizeHandles(CArray<CPoint>& handles) override;
    int GetResizeHandleCount() const override { return GetPointCount(); }

    // The points as given, routed when the right-angle flag is set (it is
    // never set here by itself); the areas follow. TRUE.
    using CFODrawShape::SetPoints;
    void SetPoints(const POINT* pts, int n) override;
    virtual BOOL SetPointArray(const CArray<CPoint>& points);
};
