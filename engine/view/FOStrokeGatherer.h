// The points of a freehand stroke as the pointer gives them, and the rules
// they obey, without a window: a point within 4 page units of any point
// already gathered is dropped, a stroke of fewer than two points is a
// click, and a constrained segment runs horizontally or vertically. The
// view gathers into its own point array through this class.
#pragma once

#include "framework/Array.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

class CFOStrokeGatherer
{
public:
    // The half side of the square around each gathered point in which a new
    // point is dropped: the square runs from -4 (included) to +4 (not).
    static const int kNearUnits = 4;

    explicit CFOStrokeGatherer(CArray<CPoint>& points) : m_points(points) {}
    CFOStrokeGatherer(const CFOStrokeGatherer&) = delete;
    CFOStrokeGatherer& operator=(const CFOStrokeGatherer&) = delete;

    // Whether p lies in the square around q.
    static BOOL IsNear(const CPoint& p, const CPoint& q);
    // The end of a segment from ptFrom towards ptTo along the axis it moves
    // most along; a tie goes vertical.
    static CPoint ConstrainSegment(const CPoint& ptFrom, const CPoint& ptTo);
    // pt moved onto the nearer diagonal or axis through ptDown: the larger
    // of the two distances on both axes, keeping pt's own coordinate on the
    // axis it moved most along.
    static CPoint ConstrainToAxis(const CPoint& ptDown, const CPoint& pt);

    // The stroke starts again at p.
    void Start(const CPoint& p);
    // Whether p may join the stroke: not near any point gathered, earlier
    // parts of a stroke that doubles back included.
    BOOL PassesProximity(const CPoint& p) const;
    // The first point always joins; later ones when they pass.
    void Gather(const CPoint& p);
    // A stroke of fewer than two points is a click: nothing is made.
    BOOL IsClick() const { return m_points.GetSize() < 2; }
    BOOL IsEmpty() const { return m_points.GetSize() == 0; }
    const CPoint& GetLast() const { return m_points[m_points.GetSize() - 1]; }
    void Clear() { m_points.RemoveAll(); }

private:
    CArray<CPoint>& m_points;
};
