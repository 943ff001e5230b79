// Freehand shape recognition: turns a sketched stroke into the clean shape
// the presenter meant (a straight line, a triangle, a rounded rectangle, a
// diamond, a polyline through the corners, an ellipse) or, failing all of
// those, a Bezier curve through the stroke. Window-free, so a stroke can be
// classified without a view; the view makes the shape it names.
#pragma once

#include "framework/Array.h"
#include "framework/Geometry.h"

// Angles here are degrees with pi taken as 3.14, the scale every threshold
// below was tuned with (a straight angle measures about 180.05).
double FOAngleOf3Points(const CPoint& a, const CPoint& b, const CPoint& c);
double FOPointDistance(const CPoint& a, const CPoint& b);
double FODistanceToChordMid(const CPoint& p, const CPoint& a, const CPoint& b);
// FALSE for a vertical segment, which has no slope.
BOOL FOSlope(const CPoint& a, const CPoint& b, double& dSlope);
// The segment's direction, about -90 to +90; exactly 90 when vertical.
double FOSegmentAngle(const CPoint& a, const CPoint& b);
// Every point but i and j strictly on one side of the line through them.
BOOL FOAllOnOneSide(const CPoint* pts, int i, int j, int nCount);
BOOL FOIsConvexPolygon(const CPoint* pts, int nCount);

// The recogniser's constants; a derived view may set its own.
struct FORecognitionSettings
{
    double dCornerFactor = 0.8;
    double dToleranceFactor = 0.1;
    int nAngleTolerance = 10;
    int nTurnThreshold = 10;
    BOOL bArrow = FALSE;
};

// What a stroke was recognised as.
enum FO_RECOGNIZED_KIND
{
    FO_RECOGNIZED_LINE,        // points: the two ends (type 24)
    FO_RECOGNIZED_TRIANGLE,    // points: the three corners (type 27)
    FO_RECOGNIZED_ROUND_RECT,  // rect: the stroke box (type 40)
    FO_RECOGNIZED_DIAMOND,     // rect: the stroke box (type 51)
    FO_RECOGNIZED_POLYLINE,    // points: the corners (type 26)
    FO_RECOGNIZED_ELLIPSE,     // rect: the stroke box (type 23)
    FO_RECOGNIZED_BEZIER,      // points: every gathered point (type 28)
};

// Classes of a corner list.
enum
{
    FO_CORNERS_NONE = 0,
    FO_CORNERS_RECTANGLE = 1,
    FO_CORNERS_EQUAL_SIDED = 2,
    FO_CORNERS_PARALLEL_SIDED = 3,
};

struct FORecognition
{
    FORecognition() = default;
    FORecognition(const FORecognition& other) { *this = other; }
    FORecognition& operator=(const FORecognition& other)
    {
        nKind = other.nKind;
        nType = other.nType;
        points.Copy(other.points);
        rcBox = other.rcBox;
        return *this;
    }

    int nKind = FO_RECOGNIZED_BEZIER;
    int nType = 28;
    CArray<CPoint> points;
    CRect rcBox;
};

class CFOStrokeRecognizer
{
public:
    FORecognitionSettings m_settings;

    // Forgets the last stroke's significant points and corners.
    void Reset();
    // Whether p, about to join the gathered points, marks a turn of the
    // path by more than the turn threshold.
    BOOL IsSignificantPoint(const CArray<CPoint>& gathered, const CPoint& p) const;
    // Classifies a stroke of gathered points (each already past the
    // proximity rule), rebuilding its significant points as they were met.
    void Recognize(const CArray<CPoint>& gathered, FORecognition& result);

    void FindCorners(int nFirst, int nLast, const CRect& rcBox);
    int ClassifyCorners(const CArray<CPoint>& corners, const CRect& rcBox) const;

    const CArray<CPoint>& GetSignificantPoints() const { return m_significant; }
    const CArray<CPoint>& GetCorners() const { return m_corners; }

private:
    BOOL TryRecognizedShape(const CRect& rcBox, FORecognition& result) const;

    CArray<CPoint> m_significant;
    CArray<CPoint> m_corners;
};
