// The rounded rectangle (type 40), which the freehand recognition makes of
// a stroke it takes for an axis-parallel rectangle. Its corner radii are
// set by dragging its anchor: the anchor's distance from the top-left
// corner of the outline rectangle (both in base coordinates, before the
// matrix) is the horizontal and vertical radius. Moving, scaling and
// rotating leave both alone and act on the matrix.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

class CFORoundRectShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFORoundRectShape)
public:
    CFORoundRectShape();
    CFORoundRectShape(const CFORoundRectShape& source);
    ~CFORoundRectShape() override;

    // The shape with ports' record, then the anchor (8 bytes) and the
    // outline rectangle (16 bytes), raw.
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    // The normalised rectangle with radii of a quarter of its width and
    // height. One under 200 units wide or high is laid out at 400 x 400 and
    // scaled to the size asked for.
    void Create(const RECT& rcPos, CString strCaption) override;
    // The saved copy of the area is the outline alone.
    void SaveArea() override;
    CFODrawShape* Copy() const override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // The anchor in page coordinates, where the view shows its mark.
    void GetAnchorPoints(CArray<CPoint>& points) override;
    // The anchor moves by (dx, dy) on the page, held between the outline's
    // top-left corner and its centre, and the outline is built again for
    // the new radii; both radii 0 give the plain rectangle. TRUE.
    BOOL MoveAnchor(int dx, int dy) override;
    // The same into the track points only. TRUE.
    BOOL TrackAnchor(int dx, int dy) override;

    CRect GetOutlineRect() const { return m_rcOutline; }
    // The radii the anchor gives: its distance from the outline's corner.
    CSize GetRadii() const;

protected:
    // pt held between the outline's top-left corner and its centre.
    POINT ClampAnchor(POINT pt) const;

    // The outline rectangle in base coordinates.
    CRect m_rcOutline;
};
