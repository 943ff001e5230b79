// The ellipse (type 23), the shape the whiteboard's outlined and solid
// ellipse tools leave on the page. Its outline is always thirteen points:
// four cubic segments between the points at the four diagonals, the last
// point repeating the first. Whether it is solid or outlined is only its
// fill and pen.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

class CFOEllipseShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOEllipseShape)
public:
    CFOEllipseShape();
    CFOEllipseShape(const CFOEllipseShape& source);
    ~CFOEllipseShape() override;

    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    // The outline of rcPos, the caption and the centre port. A rectangle
    // under 40 units wide or high is laid out at 100 x 100 and scaled to the
    // size asked for, so that small ellipses keep a smooth outline.
    void Create(const RECT& rcPos, CString strCaption) override;
    // The filled curve; the position follows it.
    void UpdateArea(CFOArea* pArea) override;
    // The saved copy is the curve alone.
    void SaveArea() override;
    CFODrawShape* Copy() const override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawShadow(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // Writes the thirteen points of the ellipse in rc (as given, not
    // normalised) into the current points, which must be thirteen.
    virtual void BuildBezierOutline(const RECT& rc);
};

// The thirteen outline points of the ellipse in rc, every coordinate
// truncated toward zero.
void FOEllipseOutline(const RECT& rc, POINT out[13]);
// The same points about the centre (cx, cy) with half sizes a and b, and s
// the square root of two (as precise as the caller holds it).
void FOEllipseOutlineAbout(double cx, double cy, double a, double b, double s, POINT out[13]);
