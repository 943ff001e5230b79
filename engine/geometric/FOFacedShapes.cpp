/*
 * Draws shapes made of several faces by walking tables of point indexes. The shared base class
 * fills one polygon per face and, during a drag, draws runs of connected lines; each concrete
 * class only supplies its two tables and its type code. The tables rely on the order in which the
 * outline rule for that type lays out the points, so a change to one needs a matching change to
 * the other.
 */
#include "engine/geometric/FOFacedShapes.h"

#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"
#include "framework/DC.h"

// The class has pure virtual methods and can't be instantiated, so it gets run-time type
// information without the archive's object creation.
IMPLEMENT_DYNAMIC(CFOFacedShape, CFOGeometricShape)

namespace {
// These two are the only negative values a table may hold: the loops below check an index against
// the point count but not against zero.
const int kEnd = -1;
const int kLast = -2;

// Cube: points 0-3 the back face, 4-7 the front face. Top, front, right;
// the three back edges stay hidden.
const int kCubeFaces[] = {0, 1, 5, 4, kEnd, 4, 5, 6, 7, kEnd, 5, 1, 2, 6, kEnd, kLast};
// Bevel: points 0-3 the outer rectangle, 4-7 the inner one.
const int kBevelFaces[] = {0, 4, 7, 3, kEnd, 0, 1, 5, 4, kEnd, 1, 2, 6, 5, kEnd,
                           2, 3, 7, 6, kEnd, 4, 5, 6, 7, kEnd, kLast};
// Corner: the whole outline, then the folded triangle over it.
const int kCornerFaces[] = {0, 1, 2, 3, 4, 5, kEnd, 2, 4, 3, kEnd, kLast};

// While dragging the cube shows its full wire frame, hidden edges too; the
// bevel its two rectangles and the four corner diagonals.
const int kBoxRuns[] = {0, 1, 2, 3, 0, kEnd, 4, 5, 6, 7, 4, 0, kEnd, 5, 1, kEnd, 6, 2, kEnd, 7, 3, kEnd, kLast};
// The first run goes round the sheet to point 2, then round the fold, 2-4-3-2; the second finishes
// the sheet. Each of the seven lines is drawn once.
const int kCornerRuns[] = {0, 1, 2, 4, 3, 2, kEnd, 4, 5, 0, kEnd, kLast};
}

// One polygon through the cube's points in stored order would jump from back corner 3 to front
// corner 4 and not follow the visible outline, so the box round the points is used instead.
void CFOFacedShape::UpdateArea(CFOArea* pArea)
{
    BuildBoundingBoxArea(pArea);
}

// Collects points until an end mark, fills them as one polygon and starts again. For the cube this
// gives 0-1-5-4, then 4-5-6-7, then 5-1-2-6; back corner 3 is in no face.
void CFOFacedShape::DrawBody(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    const int n = GetPointCount();
    POINT face[8];
    int nFace = 0;
    for (const int* p = GetFaces(); *p != kLast; ++p)
    {
        if (*p != kEnd)
        {
            // A stored shape may hold fewer points than its table names. Indexes beyond the list
            // are left out, and the limit of eight keeps the local array from overflowing; the
            // longest face in the tables has six.
            if (*p < n && nFace < 8)
                face[nFace++] = m_points[*p];
            continue;
        }
        // Filling happens only at an end mark, so the last face too needs its own end mark before
        // the list's end.
        FillPolygon(pDC, face, nFace, pRecord->GetFillColor(), pRecord->GetPatternColor(), pRecord->GetFillType());
        nFace = 0;
    }
}

void CFOFacedShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    const int n = static_cast<int>(track.size());
    HDC hdc = pDC->m_hDC;
    // True until a run has placed its first point. It is cleared only after a point is used, so if
    // a run's first index is beyond the list, the next valid one becomes the starting point and no
    // line is drawn from the run before.
    bool bFirst = true;
    for (const int* p = GetTrackRuns(); *p != kLast; ++p)
    {
        if (*p == kEnd)
        {
            bFirst = true;
            continue;
        }
        // A missing point inside a run is passed over, and its neighbours are joined directly.
        if (*p >= n)
            continue;
        if (bFirst)
            ::MoveToEx(hdc, track[*p].x, track[*p].y, nullptr);
        else
            ::LineTo(hdc, track[*p].x, track[*p].y);
        bFirst = false;
    }
    // The hook is called even when the track is empty and no line was drawn.
    DrawTrackHook(pDC);
}

// Defines everything a concrete faced shape needs. The one type code goes both to the constructor,
// which stores it in the record, and to GetOutlineType, which chooses the outline in Create, so
// the two can't differ. The comparison with 61 yields the default-style flag: true for 59 and 60,
// false for 61. A new type that must keep its own style needs this test extended.
#define FO_IMPLEMENT_FACED_SHAPE(class_name, type_code, faces, runs)                                              \
    IMPLEMENT_SERIAL(class_name, CFOFacedShape, VERSIONABLE_SCHEMA | 3)                                           \
    class_name::class_name() : CFOFacedShape(type_code, type_code != 61)                                          \
    {                                                                                                             \
    }                                                                                                             \
    class_name::class_name(const class_name& source) : CFOFacedShape(source)                                      \
    {                                                                                                             \
    }                                                                                                             \
    class_name::~class_name()                                                                                     \
    {                                                                                                             \
    }                                                                                                             \
    CFODrawShape* class_name::Copy() const                                                                        \
    {                                                                                                             \
        return new class_name(*this);                                                                             \
    }                                                                                                             \
    int class_name::GetOutlineType() const                                                                        \
    {                                                                                                             \
        return type_code;                                                                                         \
    }                                                                                                             \
    const int* class_name::GetFaces() const                                                                       \
    {                                                                                                             \
        return faces;                                                                                             \
    }                                                                                                             \
    const int* class_name::GetTrackRuns() const                                                                   \
    {                                                                                                             \
        return runs;                                                                                              \
    }

// The cube and the bevel take the program's default style; the corner
// keeps its record's own with a white fill.
FO_IMPLEMENT_FACED_SHAPE(CFOCubeShape, 59, kCubeFaces, kBoxRuns)
FO_IMPLEMENT_FACED_SHAPE(CFOBevelShape, 60, kBevelFaces, kBoxRuns)
FO_IMPLEMENT_FACED_SHAPE(CFOCornerShape, 61, kCornerFaces, kCornerRuns)
