// The three connector variants of the link: right-angled (type 92), cornered
// (type 93) and curved (type 94). Each keeps everything of the link (ports,
// line ends, label, tracking, stored record) and replaces only the snapping
// after every change of its points with its own routing, which starts with
// the link's route between the two shapes.
#pragma once

#include "engine/lines/FOLinkShape.h"

class CFOUpRightLinkShape : public CFOLinkShape
{
    DECLARE_SERIAL(CFOUpRightLinkShape)
public:
    CFOUpRightLinkShape();
    CFOUpRightLinkShape(const CFOUpRightLinkShape& source);
    CFODrawShape* Copy() const override;
    // The rectangle's two corners, then routed.
    void Create(const RECT& rcPos, CString strCaption) override;
    // The route between the shapes, unchanged.
    BOOL ClipToShapes() override;
};

class CFOCornerLinkShape : public CFOLinkShape
{
    DECLARE_SERIAL(CFOCornerLinkShape)
public:
    CFOCornerLinkShape();
    CFOCornerLinkShape(const CFOCornerLinkShape& source);
    CFODrawShape* Copy() const override;
    // The rectangle's two corners, then routed.
    void Create(const RECT& rcPos, CString strCaption) override;
    // The link's record, then the corner distance.
    void Serialize(CArchive& ar) override;
    // The route cut down to four points, its inner corners drawn in to the
    // corner distance from the ends.
    BOOL ClipToShapes() override;

    int GetCornerDistance() const { return m_nCorner; }
    void SetCornerDistance(int n) { m_nCorner = n; }

protected:
    int m_nCorner;
};

class CFOBezierLinkShape : public CFOLinkShape
{
    DECLARE_SERIAL(CFOBezierLinkShape)
public:
    CFOBezierLinkShape();
    CFOBezierLinkShape(const CFOBezierLinkShape& source);
    CFODrawShape* Copy() const override;
    // Four points from the rectangle's top-left corner along its top edge
    // and down its right edge, then routed.
    void Create(const RECT& rcPos, CString strCaption) override;
    // The route cut down to the four points of one Bezier segment.
    BOOL ClipToShapes() override;
    // On a four-point curve, the middle between the two control points
    // when the curve leaves its start along a row or column; otherwise half
    // way along the points.
    CPoint GetLabelPosition() const override;
    void DrawShadow(CDC* pDC) override;
    // The curve, its two line ends and the label. The flat drawing always
    // aims the ends a little off the control points, along the curve's
    // start and end; the body only where a control point lies on the end's
    // row or column.
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // The points the start and end line ends aim away from, for n points.
    static void GetEndDirections(const POINT* pts, int n, BOOL bFlat, POINT& ptStart, POINT& ptEnd);

protected:
    // The curve and the ends placed by GetEndDirections, with their own
    // pens and brushes or (bOutlineOnly) the DC's.
    void DrawCurveAndEnds(CDC* pDC, const POINT* pts, int n, BOOL bFlat, BOOL bOutlineOnly);

    // Drawn, shadowed and hit as one curve (as a polyline for any count
    // but four).
    void DrawPath(CDC* pDC, const POINT* pts, int n) override;
    void BuildPathArea(CFOArea* pArea) override;
};

// The route reduced to at most four points: three become the ends and the
// points two thirds along the first and one third along the second segment;
// five to seven become the points at the given picks (first two and last
// two for the cornered link). Other counts stay as they are.
std::vector<POINT> FOReduceRoute(const std::vector<POINT>& route, bool bCurve);
