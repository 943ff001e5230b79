// Points, transforms, anchors, handles and tracking of the drawing shape.
// Every geometry change either appends a step to the matrix and maps the
// base points again, or changes the base points (mapping a page point back
// through the matrix), and then rebuilds the hit area and the position.
#include "engine/shapes/FODrawShape.h"

#include "engine/base/FOGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {
// Angles come in tenths of a degree: 450 times this factor is 0.785, the radians of 45 degrees.
const double kTenthsToRadians = 3.14159265358979323846 / 1800.0;

// A null matrix stands for no transform. pt is a copy, so a stored point passed in is left as it
// was.
CPoint Mapped(const CFOMatrix* pMatrix, POINT pt)
{
    if (pMatrix)
        pMatrix->TransformPoint(pt);
    return pt;
}

CPoint Unmapped(const CFOMatrix* pMatrix, POINT pt)
{
    if (pMatrix)
        pMatrix->InverseTransformPoint(pt);
    return pt;
}

// Moves a base point by a distance measured on screen, that is after the
// matrix.
void OffsetBasePoint(const CFOMatrix* pMatrix, POINT& base, int dx, int dy)
{
    // The distance is added between the two mappings because the base point lies before the
    // matrix. Under a matrix that doubles sizes, moving base (10, 10) by 6 across goes to (20,
    // 20), then (26, 20), and back to (13, 10).
    CPoint pt = Mapped(pMatrix, base);
    pt.Offset(dx, dy);
    base = Unmapped(pMatrix, pt);
}

CRect BoundsOf(const std::vector<POINT>& pts)
{
    CRect rc(0, 0, 0, 0);
    if (!pts.empty())
    {
        FOBoundRectOfPoints(rc, pts.data(), static_cast<int>(pts.size()));
        rc.NormalizeRect();
    }
    return rc;
}
}

// --- matrix ---

CFOMatrix* CFODrawShape::GetOrCreateMatrix()
{
    if (!m_pMatrix)
        SetMatrix(new CFOMatrix);
    return m_pMatrix;
}

// Takes ownership of pMatrix and frees the one held before, unless it is the same. The points are
// not mapped again here; that takes a RecalcPoints.
void CFODrawShape::SetMatrix(CFOMatrix* pMatrix)
{
    if (pMatrix != m_pMatrix)
        delete m_pMatrix;
    m_pMatrix = pMatrix;
}

// An empty kept list means that m_points also serve as the base points. Without a transform a kept
// list is copied back and dropped, which restores that sharing. With one, the points are computed
// from the base points, so rounding does not build up over repeated transforms.
void CFODrawShape::RecalcPoints()
{
    if (!HasTransform())
    {
        // The points are the base points: one copy serves as both.
        if (!KeptBasePoints().empty())
        {
            m_points.assign(KeptBasePoints().begin(), KeptBasePoints().end());
            DropBasePoints();
        }
    }
    else
    {
        // On the first transform this call saves the unmapped points as base points, so it has to
        // run before the loop overwrites m_points.
        const std::vector<POINT>& base = OwnBasePoints();
        m_points.resize(base.size());
        for (size_t i = 0; i < base.size(); ++i)
            m_points[i] = Mapped(m_pMatrix, base[i]);
    }
}

// Ends the sharing by copying the current points, if there is no list yet. Do not use the
// reference after RecalcPoints or DropBasePoints, which can free the list.
std::vector<POINT>& CFODrawShape::OwnBasePoints()
{
    // While they share, the current points hold the base points' values.
    std::vector<POINT>& base = BaseStore();
    if (base.empty())
        base = m_points;
    return base;
}

CFODrawShape::Rare& CFODrawShape::GetRare()
{
    if (!m_pRare)
        m_pRare.reset(new Rare);
    return *m_pRare;
}

const std::vector<POINT>& CFODrawShape::NoPoints()
{
    static const std::vector<POINT> s_none;
    return s_none;
}

void CFODrawShape::DropBasePoints()
{
    if (!m_pRare)
        return;
    // Swapping with a temporary gives the memory back, which clear() need not do. The call below
    // may then delete the whole record.
    std::vector<POINT>().swap(m_pRare->basePoints);
    FreeRareIfEmpty();
}

void CFODrawShape::DropTrackPoints()
{
    if (!m_pRare)
        return;
    std::vector<POINT>().swap(m_pRare->trackPoints);
    FreeRareIfEmpty();
}

// Needs a non-null m_pRare, which the drop functions check first. Tracking state, a track pen or
// an anchor away from (0, 0) keeps the record, since deleting it would lose them.
void CFODrawShape::FreeRareIfEmpty()
{
    const Rare& rare = *m_pRare;
    if (rare.basePoints.empty() && rare.trackPoints.empty() && !rare.tracking && !rare.trackPen &&
        std::all_of(std::begin(rare.anchors), std::end(rare.anchors),
                    [](const POINT& pt) { return pt.x == 0 && pt.y == 0; }))
        m_pRare.reset();
}

void CFODrawShape::BakeMatrix()
{
    DropBasePoints();
    if (m_pMatrix)
        m_pMatrix->Reset();
}

// --- points ---

void CFODrawShape::SetCornerPoints(const RECT& rc)
{
    // Writes by index, so m_points must already hold four points. They run clockwise from the top
    // left, and the base points are not touched.
    m_points[0] = POINT{rc.left, rc.top};
    m_points[1] = POINT{rc.right, rc.top};
    m_points[2] = POINT{rc.right, rc.bottom};
    m_points[3] = POINT{rc.left, rc.bottom};
}

void CFODrawShape::SetBoxOutline(const RECT& rc)
{
    // Saves the base points before the box overwrites m_points. The box is a current outline
    // alone: the next RecalcPoints computes the points from the saved ones again.
    OwnBasePoints();
    m_rcPosition = rc;
    m_points.resize(4);
    SetCornerPoints(rc);
}

// Discards the old points but keeps the matrix. Code that then fills m_points directly, such as
// LoadPointsFromTextFile, calls BakeMatrix so that the new values become the base points.
void CFODrawShape::SetPointCount(int n)
{
    if (n < 0)
        return;
    m_points.assign(static_cast<size_t>(n), POINT{0, 0});
    // All zeros: they share with the points unless the matrix moves them.
    if (HasTransform())
        BaseStore().assign(static_cast<size_t>(n), POINT{0, 0});
    else
        DropBasePoints();
    DropTrackPoints();
}

void CFODrawShape::GetPoints(CArray<CPoint>& points) const
{
    points.SetSize(GetPointCount());
    for (int i = 0; i < GetPointCount(); ++i)
        points[i] = m_points[i];
}

void CFODrawShape::SetPoints(const CArray<CPoint>& points)
{
    const int n = static_cast<int>(points.GetSize());
    SetPointCount(n);
    for (int i = 0; i < n; ++i)
        m_points[i] = points[i];
    BakeMatrix();
}

// pts must not point into this shape's own lists, since the track and base lists are freed before
// the copy.
void CFODrawShape::SetPoints(const POINT* pts, int n)
{
    if (pts && n >= 0)
    {
        // What setting the count, copying and baking the matrix leave: the
        // points alone, with no own base or track points and no transform.
        // A pen stroke's points are written once, not cleared first.
        DropTrackPoints();
        DropBasePoints();
        m_points.assign(pts, pts + n);
        if (m_pMatrix)
            m_pMatrix->Reset();
        return;
    }
    SetPointCount(n);
    if (pts)
        for (int i = 0; i < GetPointCount(); ++i)
            m_points[i] = pts[i];
    BakeMatrix();
}

// Computes the point from its base point, not from m_points. An index outside the list gives (0,
// 0), which a caller cannot tell from a real point there.
CPoint CFODrawShape::GetPoint(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetPointCount())
        return CPoint(0, 0);
    // Reading makes no matrix: a page of strokes is read point by point.
    return Mapped(m_pMatrix, BasePoints()[nIndex]);
}

void CFODrawShape::SetPoint(int nIndex, POINT pt)
{
    if (nIndex < 0 || nIndex >= GetPointCount())
        return;
    CFOMatrix* pMatrix = GetOrCreateMatrix();
    // While the points share, writing m_points is enough. Otherwise the base point must change
    // too, or the next RecalcPoints would undo the edit. The hit area is not rebuilt here.
    if (!KeptBasePoints().empty() || HasTransform())
        OwnBasePoints()[nIndex] = Unmapped(pMatrix, pt);
    m_points[nIndex] = pt;
}

BOOL CFODrawShape::AddPoint(POINT pt)
{
    return InsertPoints(GetPointCount(), &pt, 1);
}

BOOL CFODrawShape::AddPointArray(const CArray<CPoint>& points)
{
    return InsertPointArray(GetPointCount(), points);
}

BOOL CFODrawShape::AddPoints(const POINT* pts, int n)
{
    return InsertPoints(GetPointCount(), pts, n);
}

BOOL CFODrawShape::InsertPoint(int nIndex, POINT pt)
{
    return InsertPoints(nIndex, &pt, 1);
}

BOOL CFODrawShape::InsertPointArray(int nIndex, const CArray<CPoint>& points)
{
    return InsertPoints(nIndex, points.GetData(), static_cast<int>(points.GetSize()));
}

// Takes page points and puts them before nIndex; an index equal to the count appends, which is
// what the Add functions use.
BOOL CFODrawShape::InsertPoints(int nIndex, const POINT* pts, int n)
{
    if (nIndex < 0 || nIndex > GetPointCount() || !pts || n <= 0)
        return FALSE;
    CFOMatrix* pMatrix = GetOrCreateMatrix();
    // The new points are mapped back into a separate list first, so pts is read to its end before
    // the base list grows and may move its memory.
    std::vector<POINT> added;
    added.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        added.push_back(Unmapped(pMatrix, pts[i]));
    std::vector<POINT>& base = OwnBasePoints();
    base.insert(base.begin() + nIndex, added.begin(), added.end());
    RecalcPoints();
    UpdateComp();
    return TRUE;
}

BOOL CFODrawShape::RemovePoint(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetPointCount())
        return FALSE;
    std::vector<POINT>& base = OwnBasePoints();
    base.erase(base.begin() + nIndex);
    RecalcPoints();
    UpdateComp();
    return TRUE;
}

BOOL CFODrawShape::MovePoint(int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= GetPointCount())
        return FALSE;
    OffsetBasePoint(m_pMatrix, OwnBasePoints()[nIndex], dx, dy);
    RecalcPoints();
    UpdateComp();
    return TRUE;
}

CRect CFODrawShape::GetPointsBoundRect() const
{
    return BoundsOf(m_points);
}

void CFODrawShape::UpdateRectFromPoints()
{
    m_rcPosition = BoundsOf(m_points);
}

// Reads a count from the first line, then points as "x,y" lines. A line without a comma is skipped
// and does not count. If the file ends early, the remaining points stay at (0, 0) and the result
// is still TRUE. A file that does not open or a bad count leaves the shape as it was.
BOOL CFODrawShape::LoadPointsFromTextFile(LPCTSTR lpszPathName)
{
    FILE* pFile = _wfopen(lpszPathName, L"rt");
    if (!pFile)
        return FALSE;
    std::fseek(pFile, 0, SEEK_END);
    const long nSize = std::ftell(pFile);
    std::fseek(pFile, 0, SEEK_SET);
    char line[256];
    int nCount = 0;
    if (std::fgets(line, sizeof(line), pFile))
        nCount = std::atoi(line);
    // Every point takes at least two characters of the file, so a larger
    // count cannot be real.
    if (nCount < 0 || nCount > nSize / 2)
    {
        std::fclose(pFile);
        return FALSE;
    }
    SetPointCount(nCount);
    int nFilled = 0;
    while (nFilled < nCount && std::fgets(line, sizeof(line), pFile))
    {
        const char* pComma = std::strchr(line, ',');
        if (!pComma)
            continue;
        m_points[nFilled].x = std::atoi(line);
        m_points[nFilled].y = std::atoi(pComma + 1);
        ++nFilled;
    }
    std::fclose(pFile);
    ResetTrackPoints();
    BakeMatrix();
    UpdateComp();
    return TRUE;
}

// Gives the direction from point 0 to point 1 in tenths of a degree, and 0 for fewer than two
// points or two equal ones.
int CFODrawShape::GetRotateAngle()
{
    if (GetPointCount() < 2)
        return 0;
    const CPoint p0 = GetPoint(0), p1 = GetPoint(1);
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    double angle;
    if (dx != 0)
    {
        // atan covers just -90 to 90 degrees, so a line running left gets half a turn added. From
        // (0, 0) to (-10, 10) it gives -45, then 135, and the result is 1350.
        angle = std::atan(dy / dx) * 57.29577951308232;
        if (dx < 0)
            angle += 180;
    }
    else
    {
        angle = dy < 0 ? -90 : dy > 0 ? 90 : 0;
    }
    return FORound(angle * 10);
}

// --- transforms ---

void CFODrawShape::Offset(POINT ptOffset)
{
    GetOrCreateMatrix()->Offset(ptOffset);
    RecalcPoints();
    UpdateComp();
}

void CFODrawShape::Offset(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    Offset(CPoint(dx, dy));
}

// Moves (cx, cy) to the origin, applies the step and moves back, so that point stays fixed.
// Doubling about (10, 10) takes (15, 10) through (5, 0) and (10, 0) to (20, 10). RecalcPoints
// precedes UpdateComp because the hit area depends on the current points.
template<class Step> void CFODrawShape::TransformAbout(double cx, double cy, Step&& step)
{
    CFOMatrix* pMatrix = GetOrCreateMatrix();
    pMatrix->Translate(-cx, -cy);
    step(pMatrix);
    pMatrix->Translate(cx, cy);
    RecalcPoints();
    ResetTrackPoints();
    UpdateComp();
}

void CFODrawShape::Rotate(int nAngle, double cx, double cy)
{
    TransformAbout(cx, cy, [&](CFOMatrix* pMatrix) { pMatrix->Rotate(nAngle); });
}

void CFODrawShape::SkewX(int nAngle, double cx, double cy)
{
    TransformAbout(cx, cy, [&](CFOMatrix* pMatrix) { pMatrix->ShearX(nAngle * kTenthsToRadians); });
}

void CFODrawShape::SkewY(int nAngle, double cx, double cy)
{
    TransformAbout(cx, cy, [&](CFOMatrix* pMatrix) { pMatrix->ShearY(nAngle * kTenthsToRadians); });
}

void CFODrawShape::Scale(double sx, double sy, double cx, double cy)
{
    TransformAbout(cx, cy, [&](CFOMatrix* pMatrix) { pMatrix->Scale(sx, sy); });
}

// size is the wanted width and height, and nHandle names the point that stays fixed. A 100 by 50
// rectangle with size 200 by 50 and handle 0 doubles in width with its top left corner in place. A
// zero size is ignored, since a scale by zero cannot be mapped back.
void CFODrawShape::ScaleByHandle(const SIZE& size, int nHandle)
{
    if (size.cx == 0 || size.cy == 0)
        return;
    const CRect r = GetRect();
    const double sx = static_cast<double>(size.cx) / (r.right - r.left);
    const double sy = static_cast<double>(size.cy) / (r.bottom - r.top);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    POINT pivot;
    switch (nHandle)
    {
    case 0: pivot = {r.left, r.top}; break;
    case 1: pivot = {cx, r.top}; break;
    case 2: pivot = {r.right, r.top}; break;
    case 3: pivot = {r.right, cy}; break;
    case 4: pivot = {r.right, r.bottom}; break;
    case 5: pivot = {cx, r.bottom}; break;
    case 6: pivot = {r.left, r.bottom}; break;
    case 7: pivot = {r.left, cy}; break;
    default: pivot = {cx, cy}; break;
    }
    Scale(sx, sy, pivot.x, pivot.y);
    ResetTrackPoints();
    UpdateComp();
}

void CFODrawShape::FitToRect(const RECT& rcTarget)
{
    const int tw = rcTarget.right - rcTarget.left, th = rcTarget.bottom - rcTarget.top;
    if (tw <= 0 || th <= 0)
        return;
    // The size comes from the hit area's bounds, not from the points. Empty bounds return early
    // because the scale factors divide by them.
    const CRect b = GetArea()->GetBoundRect();
    if (b.Width() == 0 || b.Height() == 0)
        return;
    CFOMatrix* pMatrix = GetOrCreateMatrix();
    pMatrix->Translate(-b.left, -b.top);
    // Bounds (10, 10)-(60, 35) fitted to (0, 0)-(100, 100) are scaled by 2 and 4 about their top
    // left corner, then shifted by (-10, -10).
    pMatrix->Scale(static_cast<double>(tw) / b.Width(), static_cast<double>(th) / b.Height());
    pMatrix->Translate(b.left, b.top);
    pMatrix->Translate(rcTarget.left - b.left, rcTarget.top - b.top);
    RecalcPoints();
    UpdateComp();
    ResetTrackPoints();
}

// --- handles and spots ---

void CFODrawShape::GetResizeHandles(CArray<CPoint>& handles)
{
    // Numbers run clockwise from the top left, corners even and edge middles odd. ScaleByHandle
    // and TrackResizeByHandle rely on the same numbering.
    const CRect r = GetRect();
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    handles.SetSize(8);
    handles[0] = CPoint(r.left, r.top);
    handles[1] = CPoint(cx, r.top);
    handles[2] = CPoint(r.right, r.top);
    handles[3] = CPoint(r.right, cy);
    handles[4] = CPoint(r.right, r.bottom);
    handles[5] = CPoint(cx, r.bottom);
    handles[6] = CPoint(r.left, r.bottom);
    handles[7] = CPoint(r.left, cy);
}

void CFODrawShape::GetSpotPoints(CArray<CPoint>& spots)
{
    spots.SetSize(GetPointCount());
    for (int i = 0; i < GetPointCount(); ++i)
        spots[i] = Mapped(m_pMatrix, BasePoints()[i]);
}

// Tries the shape's own points first, then sixteen places round the rectangle and its centre. The
// first match wins, not the nearest, and ptSpot is written just on TRUE.
BOOL CFODrawShape::HitSpot(POINT& ptSpot, POINT pt)
{
    auto inBox = [&](POINT c) {
        // The box is half open: with pt.x = 100, a spot at 96 to 103 matches and one at 104 does
        // not.
        return c.x >= pt.x - 4 && c.x < pt.x + 4 && c.y >= pt.y - 4 && c.y < pt.y + 4;
    };
    for (const POINT& c : m_points)
    {
        if (inBox(c))
        {
            ptSpot = c;
            return TRUE;
        }
    }
    const CRect r = GetRect();
    const int qw = FORound((r.right - r.left) * 0.25), qh = FORound((r.bottom - r.top) * 0.25);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const POINT spots[] = {
        {r.left, r.top},       {r.left + qw, r.top},   {cx, r.top},          {cx + qw, r.top},
        {r.right, r.top},      {r.right, r.top + qh},  {r.right, cy},        {r.right, cy + qh},
        {r.right, r.bottom},   {cx + qw, r.bottom},    {cx, r.bottom},       {r.left + qw, r.bottom},
        {r.left, r.bottom},    {r.left, r.bottom - qh}, {r.left, cy},        {r.left, r.top + qh},
        {cx, cy},
    };
    for (const POINT& c : spots)
    {
        if (inBox(c))
        {
            ptSpot = c;
            return TRUE;
        }
    }
    return FALSE;
}

// --- area ---

CFOArea* CFODrawShape::BuildClosedArea() const
{
    CFOArea* pArea = new CFOArea;
    if (!m_points.empty())
    {
        std::vector<POINT> closed(m_points);
        // The area is built as an open polyline, so the first point is repeated to close it.
        closed.push_back(m_points.front());
        pArea->Build(closed.data(), static_cast<int>(closed.size()), CFOArea::OpenPolyline);
    }
    return pArea;
}

// --- anchors ---

CPoint CFODrawShape::GetAnchorPoint(int nAnchor)
{
    return CurrentAnchor(nAnchor);
}

CPoint CFODrawShape::CurrentAnchor(int nAnchor) const
{
    // Anchors are stored before the matrix and mapped when read, so a transform moves them without
    // a step of its own.
    return Mapped(m_pMatrix, BaseAnchor(nAnchor));
}

void CFODrawShape::SetAnchorPoint(int nAnchor, POINT pt)
{
    AnchorStore(nAnchor) = Unmapped(GetOrCreateMatrix(), pt);
}

BOOL CFODrawShape::MoveAnchorPoint(int nAnchor, int dx, int dy)
{
    OffsetBasePoint(m_pMatrix, AnchorStore(nAnchor), dx, dy);
    RecalcPoints();
    return TRUE;
}

BOOL CFODrawShape::TrackAnchorPoint(int nAnchor, int dx, int dy)
{
    // Starts from the base anchor each time, so dx and dy are the distance from the start of the
    // drag, not from the last call.
    CPoint pt = Mapped(Scratch(), BaseAnchor(nAnchor));
    pt.Offset(dx, dy);
    GetTracking().anchors[nAnchor] = pt;
    return TRUE;
}

CPoint CFODrawShape::GetAnchorTrackPoint(int nAnchor) const
{
    if (nAnchor < 0 || nAnchor >= AnchorCount)
        return CPoint(0, 0);
    // Before any tracking step the track copy is the current anchor.
    const Tracking* pTracking = TrackingState();
    return pTracking ? CPoint(pTracking->anchors[nAnchor]) : CurrentAnchor(nAnchor);
}

// --- track points ---

void CFODrawShape::SetTrackPointCount(int n)
{
    if (n < 0)
        return;
    // An empty track list means that the current points are used, so a count of zero drops the
    // copy.
    if (n == 0)
        DropTrackPoints();
    else
        TrackStore().assign(static_cast<size_t>(n), POINT{0, 0});
}

void CFODrawShape::EnsureTrackPoints()
{
    if (KeptTrackPoints().empty())
        TrackStore() = m_points;
}

// Makes the copy first, so that writing through the pointer leaves the current points alone. The
// pointer ends when that list is dropped or resized, and is null for a shape without points.
POINT* CFODrawShape::GetTrackPointData()
{
    EnsureTrackPoints();
    std::vector<POINT>& track = TrackStore();
    return track.empty() ? nullptr : track.data();
}

// Created on first use with all anchors at their current places, so TrackAnchorPoint can set one
// and leave the others valid.
CFODrawShape::Tracking& CFODrawShape::GetTracking()
{
    Rare& rare = GetRare();
    if (!rare.tracking)
    {
        rare.tracking.reset(new Tracking);
        for (int i = 0; i < AnchorCount; ++i)
            rare.tracking->anchors[i] = Mapped(m_pMatrix, rare.anchors[i]);
    }
    return *rare.tracking;
}

void CFODrawShape::GetTrackPoints(CArray<CPoint>& points) const
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    points.SetSize(static_cast<INT_PTR>(track.size()));
    for (size_t i = 0; i < track.size(); ++i)
        points[static_cast<INT_PTR>(i)] = track[i];
}

void CFODrawShape::SetTrackPoints(const CArray<CPoint>& points)
{
    SetTrackPoints(points.GetData(), static_cast<int>(points.GetSize()));
}

void CFODrawShape::SetTrackPoints(const POINT* pts, int n)
{
    SetTrackPointCount(n);
    if (pts)
        for (size_t i = 0; i < KeptTrackPoints().size(); ++i)
            TrackStore()[i] = pts[i];
}

void CFODrawShape::ResetTrackPoints()
{
    // Back to the current points: the copy goes.
    DropTrackPoints();
    if (Tracking* pTracking = TrackingState())
        for (int i = 0; i < AnchorCount; ++i)
            pTracking->anchors[i] = Mapped(m_pMatrix, BaseAnchor(i));
}

// Expects the scratch matrix to be set by the caller. The preview is computed from the base
// points, not from the last preview, so rounding does not build up, and m_points and the shape's
// matrix stay untouched.
void CFODrawShape::TrackFromScratch()
{
    EnsureTrackPoints();
    Tracking& tracking = GetTracking();
    const std::vector<POINT>& base = BasePoints();
    std::vector<POINT>& track = TrackStore();
    // The track list can differ in length, as after SetTrackPointCount; track points past the
    // shorter length keep their values.
    const size_t n = std::min(track.size(), base.size());
    for (size_t i = 0; i < n; ++i)
        track[i] = Mapped(&tracking.scratch, base[i]);
    for (int i = 0; i < AnchorCount; ++i)
        tracking.anchors[i] = Mapped(&tracking.scratch, BaseAnchor(i));
}

void CFODrawShape::TrackOffset(POINT ptOffset)
{
    CFOMatrix& scratch = GetTracking().scratch;
    // Scratch starts again from the shape's own matrix, so ptOffset is the whole distance of the
    // drag: offsets of 5 and then 8 show a move of 8, not 13.
    scratch = m_pMatrix ? *m_pMatrix : CFOMatrix();
    scratch.Offset(ptOffset);
    TrackFromScratch();
}

void CFODrawShape::TrackOffset(int dx, int dy, int n3, int n4)
{
    (void)n3;
    (void)n4;
    TrackOffset(CPoint(dx, dy));
}

void CFODrawShape::TrackScale(double sx, double sy, double cx, double cy)
{
    CFOMatrix& scratch = GetTracking().scratch;
    // Uses the pivot sequence of TransformAbout on the scratch matrix. Factors are relative to the
    // untouched shape: 2 and then 3 show three times the size.
    scratch = m_pMatrix ? *m_pMatrix : CFOMatrix();
    scratch.Translate(-cx, -cy);
    scratch.Scale(sx, sy);
    scratch.Translate(cx, cy);
    TrackFromScratch();
}

void CFODrawShape::TrackRotate(int nAngle, double cx, double cy)
{
    CFOMatrix& scratch = GetTracking().scratch;
    scratch = m_pMatrix ? *m_pMatrix : CFOMatrix();
    scratch.Translate(-cx, -cy);
    scratch.Rotate(nAngle);
    scratch.Translate(cx, cy);
    TrackFromScratch();
}

BOOL CFODrawShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    // The index must fit both lists, since the point is read from the base list and written to the
    // track list.
    if (nIndex < 0 || nIndex >= GetTrackPointCount() || nIndex >= GetPointCount())
        return FALSE;
    CPoint pt = Mapped(Scratch(), BasePoints()[nIndex]);
    pt.Offset(dx, dy);
    EnsureTrackPoints();
    TrackStore()[nIndex] = pt;
    return TRUE;
}

CPoint CFODrawShape::GetTrackPoint(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetTrackPointCount())
        return CPoint(0, 0);
    return Mapped(Scratch(), TrackOrCurrentPoints()[nIndex]);
}

void CFODrawShape::SetTrackPoint(int nIndex, POINT pt)
{
    if (nIndex < 0 || nIndex >= GetTrackPointCount())
        return;
    EnsureTrackPoints();
    TrackStore()[nIndex] = Unmapped(Scratch(), pt);
}

CRect CFODrawShape::GetTrackBoundRect() const
{
    return BoundsOf(TrackOrCurrentPoints());
}

// nHandle is the point that stays fixed, as in ScaleByHandle, and pt is where the opposite corner
// or side was dragged. With rc (0, 0, 100, 50) and pt (150, 80), handle 0 gives (0, 0, 150, 80)
// and handle 7 gives (0, 0, 150, 50).
void CFODrawShape::TrackResizeByHandle(RECT rc, int nHandle, POINT pt, int n1, int n2)
{
    EnsureTrackPoints();
    std::vector<POINT>& track = TrackStore();
    if (track.size() < 4)
        track.resize(4, POINT{0, 0});
    // Points 0 and 2 are opposite corners both in the order written below and in that of
    // SetCornerPoints, so they span the old box either way.
    const CRect rcOld(track[0], track[2]);
    CRect r(rc);
    switch (nHandle)
    {
    case 0: r.right = pt.x; r.bottom = pt.y; break;
    case 1: r.bottom = pt.y; break;
    case 2: r.left = pt.x; r.bottom = pt.y; break;
    case 3: r.left = pt.x; break;
    case 4: r.left = pt.x; r.top = pt.y; break;
    case 5: r.top = pt.y; break;
    case 6: r.right = pt.x; r.top = pt.y; break;
    case 7: r.right = pt.x; break;
    default: break;
    }
    // These corners go down the left side first, the reverse of SetCornerPoints. r is not
    // normalized, so a drag past the fixed side leaves left greater than right.
    track[0] = POINT{r.left, r.top};
    track[1] = POINT{r.left, r.bottom};
    track[2] = POINT{r.right, r.bottom};
    track[3] = POINT{r.right, r.top};
    OnTrackResize(rcOld, r, n1, n2);
}
