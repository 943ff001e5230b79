/*
 * Classifies a freehand stroke by reducing it in two steps. Recognize first replays the gathered
 * points and keeps those where the path turns, then FindCorners picks the corners out of that
 * list. The number of corners, whether the stroke closes on itself, and the angles and lengths
 * ClassifyCorners measures decide the shape; a stroke that fits none becomes a Bezier through its
 * raw points. The free functions keep no state, while m_significant and m_corners carry the work
 * of one stroke and are cleared at the start of the next.
 */
#include "engine/view/FORecognizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The recogniser's thresholds were tuned with pi as 3.14; keep the factor.
const double kDegrees = 180.0 / 3.14;

// Two segment angles compared as line directions: +88 and -88 lie 4 degrees
// apart across the vertical, not 176.
double LineAngleDifference(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, std::fabs(180.0 - d));
}

BOOL IsAxisAngle(double a, double dTolerance)
{
    return std::fabs(a) < dTolerance || std::fabs(90.0 - std::fabs(a)) < dTolerance;
}

CPoint HorizontalOrVertical(const CPoint& a, const CPoint& b)
{
    // The larger offset wins; a tie makes the line vertical.
    if (std::abs(b.x - a.x) > std::abs(b.y - a.y))
        return CPoint(b.x, a.y);
    return CPoint(a.x, b.y);
}

// Needs at least one point. The edges are the extreme coordinates themselves, so a level stroke
// gives a height of 0, and with it a closing tolerance of 0 in Recognize.
CRect BoundsOf(const CArray<CPoint>& pts)
{
    CRect rc(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (INT_PTR i = 1; i < pts.GetSize(); ++i)
    {
        rc.left = std::min(rc.left, pts[i].x);
        rc.top = std::min(rc.top, pts[i].y);
        rc.right = std::max(rc.right, pts[i].x);
        rc.bottom = std::max(rc.bottom, pts[i].y);
    }
    return rc;
}
}

double FOPointDistance(const CPoint& a, const CPoint& b)
{
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double FOAngleOf3Points(const CPoint& a, const CPoint& b, const CPoint& c)
{
    const double ax = static_cast<double>(a.x) - b.x, ay = static_cast<double>(a.y) - b.y;
    const double cx = static_cast<double>(c.x) - b.x, cy = static_cast<double>(c.y) - b.y;
    const double la = std::sqrt(ax * ax + ay * ay), lc = std::sqrt(cx * cx + cy * cy);
    // A zero-length arm has no direction; 180 makes it read as straight on, so a repeated point is
    // not taken for a turn.
    if (la == 0 || lc == 0)
        return 180.0;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const double cosine = std::max(-1.0, std::min(1.0, (ax * cx + ay * cy) / (la * lc)));
    return std::acos(cosine) * kDegrees;
}

// Measures to the middle of the chord, not to its nearest point: for a chord from (0,0) to (10,0),
// the point (1,0) lies on it and still gets 4.
double FODistanceToChordMid(const CPoint& p, const CPoint& a, const CPoint& b)
{
    if (a == b)
        return FOPointDistance(a, p);
    const CPoint m(std::min(a.x, b.x) + std::abs(a.x - b.x) / 2, std::min(a.y, b.y) + std::abs(a.y - b.y) / 2);
    return FOPointDistance(p, m);
}

BOOL FOSlope(const CPoint& a, const CPoint& b, double& dSlope)
{
    if (a.x == b.x)
        return FALSE;
    dSlope = static_cast<double>(a.y - b.y) / static_cast<double>(a.x - b.x);
    return TRUE;
}

double FOSegmentAngle(const CPoint& a, const CPoint& b)
{
    double dSlope = 0;
    if (!FOSlope(a, b, dSlope))
        return 90.0;
    return std::atan(dSlope) * kDegrees;
}

// Puts each other point into the equation of the line through i and j and compares signs. A value
// of 0 means the point is on the line, which fails as well, so collinear or repeated points rule
// an edge out.
BOOL FOAllOnOneSide(const CPoint* pts, int i, int j, int nCount)
{
    const double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
    int nSign = 0;
    for (int k = 0; k < nCount; ++k)
    {
        if (k == i || k == j)
            continue;
        const double v = (xi - xj) * pts[k].y + (yj - yi) * pts[k].x + yi * xj - xi * yj;
        if (v == 0)
            return FALSE;
        const int s = v > 0 ? 1 : -1;
        if (nSign == 0)
            nSign = s;
        else if (s != nSign)
            return FALSE;
    }
    return TRUE;
}

// Walks from point 0 along hull edges (lines with every other point on one
// side); a convex polygon lets the walk visit every point and close.
BOOL FOIsConvexPolygon(const CPoint* pts, int nCount)
{
    if (nCount < 3)
        return FALSE;
    std::vector<char> marked(nCount, 0);
    int nCurrent = 0;
    for (int nRound = 0; nRound < nCount; ++nRound)
    {
        for (int j = 1; j < nCount; ++j)
        {
            // Point 0 is not a candidate and points left behind are marked, so the walk cannot
            // turn back; when no edge leads on, the remaining rounds change nothing.
            if (!marked[j] && j != nCurrent && FOAllOnOneSide(pts, nCurrent, j, nCount))
            {
                marked[nCurrent] = 1;
                nCurrent = j;
                break;
            }
        }
    }
    marked[nCurrent] = 1;
    for (char c : marked)
        if (!c)
            return FALSE;
    return FOAllOnOneSide(pts, 0, nCurrent, nCount);
}

void CFOStrokeRecognizer::Reset()
{
    m_significant.RemoveAll();
    m_corners.RemoveAll();
}

BOOL CFOStrokeRecognizer::IsSignificantPoint(const CArray<CPoint>& gathered, const CPoint& p) const
{
    const INT_PTR n = gathered.GetSize();
    if (n < 2 || m_significant.GetSize() == 0)
        return FALSE;
    const CPoint& l = gathered[n - 1];
    if (p == l)
        return FALSE;
    // The turn is measured at the last gathered point, seen from the last significant one. From
    // (0,0) over (10,0) to (10,10) the angle is about 90, far enough off straight for a threshold
    // of 10; Recognize then keeps p, the point after the bend.
    const CPoint& s = m_significant[m_significant.GetSize() - 1];
    return std::fabs(180.0 - FOAngleOf3Points(s, l, p)) > m_settings.nTurnThreshold;
}

// Splits the range at the point farthest from the middle of its chord, recurses into the part
// before it, adds it, and loops on the part after it, so corners land in stroke order. The range
// ends are not added; Recognize adds the stroke's first and last point around the call. Each part
// is shorter than the range it came from, which ends the recursion.
void CFOStrokeRecognizer::FindCorners(int nFirst, int nLast, const CRect& rcBox)
{
    // For a box of 100 by 50 the factor 0.8 gives 40; a box 10 high would give 8 and gets the
    // floor of 15.
    const double d =
        std::max(15.0, m_settings.dCornerFactor * std::min(rcBox.Width(), rcBox.Height()));
    const CPoint* s = m_significant.GetData();
    while (nFirst < nLast - 1)
    {
        int k = -1;
        double dBest = 0;
        for (int i = nFirst + 1; i < nLast; ++i)
        {
            const double dist = FODistanceToChordMid(s[i], s[nFirst], s[nLast]);
            if (dist > dBest)
            {
                dBest = dist;
                k = i;
            }
        }
        if (k < 1)
            return;
        // Both tests must pass for the range to count as straight: a point near the middle of the
        // chord still becomes a corner if the path bends sharply there.
        if (dBest < d && std::fabs(180.0 - FOAngleOf3Points(s[k - 1], s[k], s[k + 1])) < m_settings.nTurnThreshold)
            return;
        FindCorners(nFirst, k, rcBox);
        m_corners.Add(s[k]);
        nFirst = k;
    }
}

int CFOStrokeRecognizer::ClassifyCorners(const CArray<CPoint>& c, const CRect& rcBox) const
{
    const INT_PTR n = c.GetSize();
    if (n <= 2)
        return FO_CORNERS_NONE;
    const double t = m_settings.dToleranceFactor * std::min(rcBox.Width(), rcBox.Height());
    const double A = m_settings.nAngleTolerance;
    const double a1 = FOSegmentAngle(c[0], c[1]), a2 = FOSegmentAngle(c[1], c[2]);
    if (n == 3)
    {
        const double g = FOAngleOf3Points(c[0], c[1], c[2]);
        if (std::fabs(90.0 - g) < A && IsAxisAngle(a1, A))
            return FO_CORNERS_RECTANGLE;
        if (g < 60 && std::fabs(FOPointDistance(c[0], c[1]) - FOPointDistance(c[1], c[2])) > 3 * t)
            return FO_CORNERS_PARALLEL_SIDED;
        // Sides mirrored about an axis.
        if (std::fabs(std::fabs(a1) - std::fabs(a2)) < A && g < 150)
            return FO_CORNERS_EQUAL_SIDED;
        return FO_CORNERS_NONE;
    }
    // From here the first four corners are taken as a quadrilateral closed from c[3] back to c[0];
    // opposite sides must be parallel within the tolerance before lengths count.
    const double a3 = FOSegmentAngle(c[2], c[3]), a4 = FOSegmentAngle(c[3], c[0]);
    if (LineAngleDifference(a3, a1) >= A || LineAngleDifference(a4, a2) >= A)
        return FO_CORNERS_NONE;
    if (IsAxisAngle(a2, A))
        return FO_CORNERS_RECTANGLE;
    const double u = FOPointDistance(c[0], c[1]), v = FOPointDistance(c[1], c[2]);
    const double w = FOPointDistance(c[2], c[3]), x = FOPointDistance(c[3], c[0]);
    if (std::fabs(u - v) < t && std::fabs(v - w) < t && std::fabs(w - x) < t && std::fabs(x - u) < t)
        return FO_CORNERS_EQUAL_SIDED;
    if (std::fabs(u - w) < t && std::fabs(v - x) < t)
        return FO_CORNERS_PARALLEL_SIDED;
    return FO_CORNERS_NONE;
}

// On FALSE the result is untouched, so the caller can try another reading. The polyline takes its
// corners along; the other two kinds rely on the rcBox Recognize has already stored.
BOOL CFOStrokeRecognizer::TryRecognizedShape(const CRect& rcBox, FORecognition& result) const
{
    switch (ClassifyCorners(m_corners, rcBox))
    {
    case FO_CORNERS_RECTANGLE:
        result.nKind = FO_RECOGNIZED_ROUND_RECT;
        result.nType = 40;
        break;
    case FO_CORNERS_EQUAL_SIDED:
        result.nKind = FO_RECOGNIZED_DIAMOND;
        result.nType = 51;
        break;
    case FO_CORNERS_PARALLEL_SIDED:
        result.nKind = FO_RECOGNIZED_POLYLINE;
        result.nType = 26;
        result.points.Copy(m_corners);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

void CFOStrokeRecognizer::Recognize(const CArray<CPoint>& gathered, FORecognition& result)
{
    Reset();
    result.points.RemoveAll();
    result.rcBox.SetRectEmpty();
    // Rebuild the significant points in the order the stroke met them.
    const INT_PTR nGathered = gathered.GetSize();
    if (nGathered > 0)
    {
        CArray<CPoint> sofar;
        sofar.Add(gathered[0]);
        m_significant.Add(gathered[0]);
        for (INT_PTR i = 1; i < nGathered; ++i)
        {
            if (IsSignificantPoint(sofar, gathered[i]))
                m_significant.Add(gathered[i]);
            sofar.Add(gathered[i]);
        }
        // The stroke's end is kept even without a turn there, so that a straight stroke still has
        // two ends to join.
        if (nGathered > 1 && m_significant[m_significant.GetSize() - 1] != gathered[nGathered - 1])
            m_significant.Add(gathered[nGathered - 1]);
    }

    const int nSignificant = static_cast<int>(m_significant.GetSize());
    if (nSignificant >= 2)
    {
        CRect rcBox = BoundsOf(m_significant);
        result.rcBox = rcBox;
        const double t = m_settings.dToleranceFactor * std::min(rcBox.Width(), rcBox.Height());
        m_corners.Add(m_significant[0]);
        FindCorners(0, nSignificant - 1, rcBox);
        m_corners.Add(m_significant[nSignificant - 1]);
        INT_PTR n = m_corners.GetSize();
        if (n == 2)
        {
            const CPoint a = m_corners[0];
            CPoint b = m_corners[1];
            // A fixed 10 degrees whatever the angle tolerance.
            const double s = std::fabs(FOSegmentAngle(a, b));
            // (0,0) to (100,12) measures about 7 degrees and becomes (0,0) to (100,0).
            if (s < 10 || 90 - s < 10)
                b = HorizontalOrVertical(a, b);
            result.nKind = FO_RECOGNIZED_LINE;
            result.nType = 24;
            result.points.Add(a);
            result.points.Add(b);
            return;
        }
        if (n == 3 && TryRecognizedShape(rcBox, result))
            return;
        if (n == 4)
        {
            if (FOPointDistance(m_corners[0], m_corners[3]) < t)
            {
                m_corners.RemoveAt(3);
                result.nKind = FO_RECOGNIZED_TRIANGLE;
                result.nType = 27;
                result.points.Copy(m_corners);
                return;
            }
            if (TryRecognizedShape(rcBox, result))
                return;
        }
        if (n >= 5)
        {
            if (n == 5 && FOPointDistance(m_corners[0], m_corners[4]) < t)
            {
                m_corners.RemoveAt(4);
                if (TryRecognizedShape(rcBox, result))
                    return;
                m_corners.Add(m_significant[nSignificant - 1]);
            }
            CArray<CPoint> polygon;
            polygon.Copy(m_corners);
            // A closing corner that repeats the first one breaks convexity, so corners are dropped
            // from the end of the copy between tries: 8 corners are tried as 8, 7 and 6, and 12 as
            // 12 down to 9.
            for (int nTry = 0; nTry < 4 && polygon.GetSize() >= 6; ++nTry)
            {
                if (FOIsConvexPolygon(polygon.GetData(), static_cast<int>(polygon.GetSize())))
                {
                    rcBox.NormalizeRect();
                    result.nKind = FO_RECOGNIZED_ELLIPSE;
                    result.nType = 23;
                    result.rcBox = rcBox;
                    return;
                }
                polygon.RemoveAt(polygon.GetSize() - 1);
            }
        }
    }
    result.nKind = FO_RECOGNIZED_BEZIER;
    result.nType = 28;
    result.points.Copy(gathered);
}
