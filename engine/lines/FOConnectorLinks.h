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
    // The route cut down to the four points of one Bezier segment.
    BOOL ClipToShapes() override;
    // Half way along the curve.
    CPoint GetLabelPosition() const override;

protected:
    // Drawn, shadowed and hit as one curve (as a polyline below four points).
    void DrawPath(CDC* pDC, const POINT* pts, int n) override;
    void BuildPathArea(CFOArea* pArea) override;
};

// The route reduced to at most four points: three become the ends and the
// points two thirds along the first and one third along the second segment;
// five to seven become the points at the given picks (first two and last
// two for the cornered link). Other counts stay as they are.
std::vector<POINT> FOReduceRoute(const std::vector<POINT>& route, bool bCurve);
