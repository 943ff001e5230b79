// The free line (shape type 37): the pen stroke. Every stroke the presenter
// draws becomes one free line through the points the view gathered, kept
// exactly as given: no smoothing, thinning or resampling and no limit on
// their number. A stroke whose segments are all horizontal or vertical gets
// the right-angle flag when its points are set.
#pragma once

#include "engine/lines/FOLineFamilyShape.h"

class CFOFreeLineShape : public CFOLineFamilyShape
{
    DECLARE_SERIAL(CFOFreeLineShape)
public:
    CFOFreeLineShape();
    CFOFreeLineShape(const CFOFreeLineShape& source);

    // Four points at the rectangle's corners, clockwise from the top left.
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;

    // The points as given (the arrays sized once). With the right-angle flag
    // the points are routed; otherwise a stroke whose segments are all
    // horizontal or vertical gets the flag (without routing now). TRUE.
    virtual BOOL SetPointArray(const CArray<CPoint>& points);
    virtual BOOL SetPointArray(const POINT* pts, int n);
    using CFODrawShape::SetPoints;
    void SetPoints(const POINT* pts, int n) override { SetPointArray(pts, n); }

    // How the archive makes a free line it loads: a page holds them by the
    // hundred thousand, and each takes its record from the file, so none
    // looks up the new line's default record only to drop it.
    static CObject* CreateToLoad();

private:
    explicit CFOFreeLineShape(FOMadeToLoad made);
};
