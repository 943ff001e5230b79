// The Bezier line (shape type 28): an open curve of cubic segments stored as
// 3k + 1 points (the first anchor, then two control points and an anchor per
// segment), with a line end at either end following the curve's tangents.
// With fewer than four points there is no segment: such a line keeps its two
// or three points and is drawn and hit as a straight line or polyline.
#pragma once

#include "engine/lines/FOLineEndsShape.h"

// How many of n given points a Bezier shape keeps: 3k + 1 for the largest k
// that fits, or all of them below four. n must be at least 1.
int FOBezierPointCount(int n);

// Whether n points form whole cubic segments.
inline bool FOIsWholeBezier(int n)
{
    return n >= 4 && (n - 1) % 3 == 0;
}

// The engine's dotted green pen that shows control polygons.
CPen* FOGetControlPen();
// The control polygon through pts in that pen, with MoveTo and LineTo (the
// current position ends at the last point).
void FODrawControlPolygon(HDC hdc, const POINT* pts, int n);
// The focus outline: a polyline through pts in that pen.
void FODrawControlOutline(HDC hdc, const POINT* pts, int n);
// What the open and the closed Bezier shape do alike. Create: one segment
// from the top-left to the bottom-right corner of rc bulging towards the
// top-right, with the caption.
void FOCreateOneSegmentCurve(CFODrawShape& shape, const RECT& rc, const CString& strCaption);
// Keeps FOBezierPointCount of the points, then folds the matrix into them
// and rebuilds the areas; an empty array is an invalid-argument error.
void FOSetBezierPoints(CFODrawShape& shape, const CArray<CPoint>& points);

class CFOBezierLineShape : public CFOLineEndsShape
{
    DECLARE_SERIAL(CFOBezierLineShape)
public:
    CFOBezierLineShape();
    CFOBezierLineShape(const CFOBezierLineShape& source);

    // The drawing shape's record and the two ends (no right-angle flag).
    void Serialize(CArchive& ar) override;
    // One segment from the top-left to the bottom-right corner bulging
    // towards the top-right.
    void Create(const RECT& rcPos, CString strCaption) override;
    // The flattened curve and the ends; the bounds are the points' bounds,
    // control points included.
    void UpdateArea(CFOArea* pArea) override;
    CFODrawShape* Copy() const override;
    CFOArea* BuildClosedArea() const override;
    void DrawShadow(CDC* pDC) override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override { DrawFlat(pDC); }
    void DrawFocusOutline(CDC* pDC) override;
    // Every point, control points included.
    void GetResizeHandles(CArray<CPoint>& handles) override;
    int GetResizeHandleCount() const override { return GetPointCount(); }

    // Keeps FOBezierPointCount of the points; an empty array is an
    // invalid-argument error. TRUE.
    virtual BOOL SetPointArray(const CArray<CPoint>& points);
};

// The curve (or, below a whole segment, the polyline) through pts.
void FODrawBezierOrPolyline(HDC hdc, const POINT* pts, int n);
