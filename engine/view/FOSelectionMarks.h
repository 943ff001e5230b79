// The marks the page view draws over the selected shapes: a resize handle at
// each corner and side middle (or at each vertex of a line and of a shape
// whose points are edited), larger squares at anchors, a padlock for a
// locked shape, and a dotted outline round curves, groups and labels. The
// marks keep their pixel size at every zoom. Also the framed handle border
// of a shape being edited in place.
#pragma once

#include "framework/Array.h"
#include "framework/DC.h"
#include "framework/Geometry.h"

class CFODrawShape;
class CFODrawView;

// The figure of one mark.
enum FO_MARK_KIND
{
    FO_MARK_HANDLE,  // a square of the handle size
    FO_MARK_ANCHOR,  // a square twice as large
    FO_MARK_LOCKED,  // a padlock: a ring over a body
};

// The fill of one mark.
enum FO_MARK_FILL
{
    FO_FILL_CYAN,
    FO_FILL_GREEN,  // the handles of the primary shape
    FO_FILL_FACE,   // the handles of a locked shape
};

class CFOSelectionMarks
{
public:
    explicit CFOSelectionMarks(CFODrawView& view) : m_view(view) {}
    CFOSelectionMarks(const CFOSelectionMarks&) = delete;
    CFOSelectionMarks& operator=(const CFOSelectionMarks&) = delete;

    // A locked mark is a padlock whatever it marks.
    static FO_MARK_KIND KindOf(bool bAnchor, bool bLocked) { return bLocked ? FO_MARK_LOCKED : bAnchor ? FO_MARK_ANCHOR : FO_MARK_HANDLE; }
    // Anchors are always cyan; a locked shape's handles take the button
    // face even when it is primary.
    static FO_MARK_FILL FillOf(bool bAnchor, bool bPrimary, bool bLocked);
    // The device boxes a mark at pt with the half size h is drawn in: for
    // a padlock the ring's ellipse and the body's rectangle, else one
    // rectangle. Returns how many.
    static int Figures(FO_MARK_KIND nKind, const CPoint& pt, int h, CRect boxes[2]);
    // The eight squares (6 x 6) of the handle frame round a rectangle: the
    // corners and side middles, clockwise from the top-left.
    static void FrameSquares(int left, int top, int right, int bottom, CPoint squares[8]);
    // A frame 6 units wide around the rectangle: light blue lines, white
    // sides with light blue squares at the corners and side middles, and a
    // dotted pattern on the white.
    static void DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom);
    static BOOL IsLocked(const CFODrawShape* pShape);

    // The marks of the selected shapes meeting rc (logical units).
    void Draw(CDC* pDC, const CRect& rc);
    // The points that carry handles: a line's vertices, a point-edited
    // shape's vertices, else the eight resize handles.
    void GetMarkPoints(CFODrawShape* pShape, CArray<CPoint>& points);

private:
    CFODrawView& m_view;
};
