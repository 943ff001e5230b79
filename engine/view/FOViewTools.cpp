/*
 * Holds the tables that turn a command id into a tool, and the arithmetic behind the creation
 * tools. A command is looked up in kTools or kLinks, and the type it arms is kept in
 * m_nCreateType, from which IsToolChecked works out the menu marks. The mouse states are numbered
 * in runs of three per tool, and the base functions reduce any of them to the armed one. The rest
 * shapes curve points and snaps positions, changing only what the caller passes in.
 */
#include "engine/view/FOViewTools.h"

#include "engine/base/FOGeometry.h"
#include "engine/model/FOFormProperties.h"
#include "engine/view/FOViewInput.h"

#include <cmath>

namespace {
// The port tool's command, checked by its state rather than by a type.
const UINT kPortToolId = 41174;
// Shape types whose tools come in a free and an axis-constrained command.
const int kLineType = 23;
const int kTextBoxType = 30;
// The line tools' types: the plain line, the arrow line and the line along
// an axis; the S-curve tool's type and the Bezier curve it makes.
const int kPlainLineType = 24;
const int kArrowLineType = 25;
const int kAxisLineType = 39;
const int kSCurveType = 36;
const int kBezierType = 28;

// Types 30 and 23 stand in two rows each, which differ in bConstrain; the type alone does not tell
// which of the two commands is armed.
const FOToolArming kTools[] = {
    {41036, 2, FO_STATE_BOX_ARMED, 28309, FALSE},
    {41039, 32, FO_STATE_BOX_ARMED, 28293, FALSE},
    {41056, 22, FO_STATE_BOX_ARMED, 28251, FALSE},
    {41095, kTextBoxType, FO_STATE_BOX_ARMED, 28293, FALSE},
    {41160, kTextBoxType, FO_STATE_BOX_ARMED, 28293, TRUE},
    {41179, 42, FO_STATE_BOX_ARMED, 28293, FALSE},
    {41070, kLineType, FO_STATE_ELLIPSE_ARMED, 28322, FALSE},
    {41159, kLineType, FO_STATE_ELLIPSE_ARMED, 28322, TRUE},
    {41172, 40, FO_STATE_ROUND_RECT_ARMED, 28293, FALSE},
    {kPortToolId, 90, FO_STATE_PORT_TOOL, 29001, FALSE},
    {41082, 24, FO_STATE_LINE_ARMED, 28344, FALSE},
    {41084, 25, FO_STATE_LINE_ARMED, 28344, FALSE},
    {41143, 39, FO_STATE_LINE_ARMED, 28344, TRUE},
    {41173, 41, FO_STATE_DIM_LINE_ARMED, 29004, FALSE},
    {41138, 36, FO_STATE_CURVE_ARMED, 29003, FALSE},
    {41083, 26, FO_STATE_POLYLINE_ARMED, 28346, FALSE},
    {41085, 27, FO_STATE_POLYGON_ARMED, 28342, FALSE},
    {41086, 28, FO_STATE_BEZIER_ARMED, 28345, FALSE},
    {41093, 29, FO_STATE_CLOSED_BEZIER_ARMED, 28343, FALSE},
};

// Each link type has three commands, one for each routing option from 0 to 2, so type and option
// together identify a row.
const FOLinkArming kLinks[] = {
    {41155, 91, FALSE, 0}, {41161, 91, FALSE, 1}, {41162, 91, FALSE, 2}, {41157, 92, TRUE, 0},
    {41165, 92, TRUE, 1},  {41166, 92, TRUE, 2},  {41156, 93, TRUE, 0},  {41163, 93, TRUE, 1},
    {41164, 93, TRUE, 2},  {41158, 94, FALSE, 0}, {41167, 94, FALSE, 1}, {41168, 94, FALSE, 2},
};

int Round(double d)
{
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, which keeps grid steps
    // even across zero.
    return static_cast<int>(std::floor(d + 0.5));
}
}

// The result points into the static table, so it stays valid and is not to be freed.
const FOToolArming* CFOViewTools::FindTool(UINT nId)
{
    for (const FOToolArming& t : kTools)
        if (t.nId == nId)
            return &t;
    return nullptr;
}

const FOLinkArming* CFOViewTools::FindLink(UINT nId)
{
    for (const FOLinkArming& l : kLinks)
        if (l.nId == nId)
            return &l;
    return nullptr;
}

BOOL CFOViewTools::IsToolChecked(UINT nId, int nState) const
{
    if (const FOToolArming* t = FindTool(nId))
    {
        if (t->nId == kPortToolId)
            return nState == FO_STATE_PORT_TOOL;
        // No row has type 0, so after Disarm none of the commands compared by type shows as
        // checked.
        if (m_nCreateType != t->nType)
            return FALSE;
        // The free and the constrained command of one type check apart.
        return t->nType != kTextBoxType && t->nType != kLineType ? TRUE : m_bConstrainAlways == t->bConstrain;
    }
    if (const FOLinkArming* l = FindLink(nId))
        return m_nCreateType == l->nType && m_nLinkOption == l->nOption;
    return FALSE;
}

int CFOViewTools::DragToolBase(int nState)
{
    static const int kBases[] = {FO_STATE_ELLIPSE_ARMED,   FO_STATE_BOX_ARMED,      FO_STATE_ROUND_RECT_ARMED,
                                 FO_STATE_PLACE_ITEM_ARMED, FO_STATE_LINE_ARMED,     FO_STATE_DIM_LINE_ARMED,
                                 FO_STATE_CURVE_ARMED};
    // Relies on each base being followed by its pressed and dragging states; new states must not
    // be put between them.
    for (int nBase : kBases)
        if (nState >= nBase && nState <= nBase + 2)
            return nBase;
    return -1;
}

int CFOViewTools::PolyToolBase(int nState)
{
    // Relies on the four poly tools being numbered one after another with three states each. An
    // offset of 7 gives 7 / 3 * 3 = 6, the armed state of the third tool.
    if (nState >= FO_STATE_POLYLINE_ARMED && nState <= FO_STATE_CLOSED_BEZIER_ARMED + 2)
        return FO_STATE_POLYLINE_ARMED + (nState - FO_STATE_POLYLINE_ARMED) / 3 * 3;
    return -1;
}

BOOL CFOViewTools::IsLineToolBase(int nBase)
{
    return nBase == FO_STATE_LINE_ARMED || nBase == FO_STATE_DIM_LINE_ARMED || nBase == FO_STATE_CURVE_ARMED;
}

BOOL CFOViewTools::IsBoxToolBase(int nBase)
{
    return nBase == FO_STATE_ELLIPSE_ARMED || nBase == FO_STATE_BOX_ARMED || nBase == FO_STATE_ROUND_RECT_ARMED ||
           nBase == FO_STATE_PLACE_ITEM_ARMED;
}

void CFOViewTools::CompleteBezierPoints(CArray<CPoint>& pts)
{
    const INT_PTR n = pts.GetSize();
    if (n < 2)
        return;
    // The remainder tells how far the last segment got: 0 means the curve is complete, 1 that only
    // its end was added, 2 that it has one control point and the end.
    const int r = static_cast<int>((n - 1) % 3);
    if (r == 1)
    {
        const CPoint q = pts[n - 2], l = pts[n - 1];
        // An end 10 units or less from the previous point gets no control points, and the array
        // stays as it was. Otherwise, (0, 0) to (40, 0) becomes (0, 0), (10, 0), (30, 0), (40, 0).
        if (FOPointDistance(q, l) > 10)
        {
            pts[n - 1] = CPoint(q.x + (l.x - q.x) / 4, q.y + (l.y - q.y) / 4);
            pts.Add(CPoint(q.x + 3 * (l.x - q.x) / 4, q.y + 3 * (l.y - q.y) / 4));
            pts.Add(l);
        }
    }
    else if (r == 2)
    {
        // Copied first, because the lines below overwrite two of these places while their old
        // values are still needed.
        const CPoint s = pts[n - 3], q = pts[n - 2], l = pts[n - 1];
        pts[n - 2] = CPoint(s.x + 2 * (q.x - s.x) / 3, s.y + 2 * (q.y - s.y) / 3);
        pts[n - 1] = CPoint(q.x + 2 * (l.x - q.x) / 3, q.y + 2 * (l.y - q.y) / 3);
        pts.Add(l);
    }
}

CPoint CFOViewTools::GridPoint(const CFOFormProperties* pForm, int x, int y)
{
    // The spacing test also guards the divisions below against zero.
    if (!pForm || !pForm->IsSnapToGrid() || pForm->GetGridX() <= 0 || pForm->GetGridY() <= 0)
        return CPoint(x, y);
    const double gx = pForm->GetGridX(), gy = pForm->GetGridY();
    // The grid starts at 0: with a spacing of 8, x = 13 is 1.625 steps, rounded to 2, and lands on
    // 16.
    return CPoint(Round(Round(x / gx) * gx), Round(Round(y / gy) * gy));
}

int CFOViewTools::SnapPoint(CFODataModel* pModel, const CFOCompList& selection, CPoint& pt, BOOL bGrid,
                            BOOL bAllSpots) const
{
    if (!pModel)
        return FO_SNAP_NONE;
    int nSnapped = FO_SNAP_NONE;
    const CFOFormProperties* pForm = pModel->GetFormProperties();
    // The grid must be visible here, and GridPoint also wants snapping switched on; the flag is
    // set even if GridPoint returns the point unchanged.
    if (bGrid && pForm && pForm->IsGridVisible())
    {
        pt = GridPoint(pForm, pt.x, pt.y);
        nSnapped |= FO_SNAP_GRID;
    }
    if (m_bSnapToSpots)
    {
        // The search for a spot starts from the point already moved to the grid, and a spot that
        // is found wins over the grid.
        POINT spot = pt;
        if (pModel->HitTestSpot(selection, spot, pt, bAllSpots))
        {
            pt = spot;
            nSnapped |= FO_SNAP_SPOT;
        }
    }
    return nSnapped;
}

int CFOViewTools::LineTypeOf(int nType, BOOL& bArrow)
{
    // Type 25 gives 24 with an arrow and type 39 gives 24 without one; other types come back
    // unchanged, also without one.
    bArrow = nType == kArrowLineType;
    return nType == kArrowLineType || nType == kAxisLineType ? kPlainLineType : nType;
}

BOOL CFOViewTools::IsAxisLineType(int nType)
{
    return nType == kAxisLineType;
}

int CFOViewTools::CurveTypeOf(int nType)
{
    return nType == kSCurveType ? kBezierType : nType;
}

void CFOViewTools::TwoPointCurve(const CPoint& ptDown, const CPoint& ptUp, CArray<CPoint>& pts)
{
    // From (0, 0) to (100, 40) the points are (0, 0), (50, 0), (50, 40), (100, 40), so the curve
    // leaves and arrives horizontally.
    const int mx = (ptDown.x + ptUp.x) / 2;
    // The array is emptied before the ends are read, so ptDown and ptUp must not refer to elements
    // of pts.
    pts.RemoveAll();
    pts.Add(ptDown);
    pts.Add(CPoint(mx, ptDown.y));
    pts.Add(CPoint(mx, ptUp.y));
    pts.Add(ptUp);
}

BOOL CFOViewTools::IsStrokeDrawingState(int nState)
{
    // Only the states in which a stroke is being drawn count, not those in which such a tool is
    // merely armed.
    return nState == FO_STATE_PEN_DRAWING || nState == FO_STATE_BRUSH_DRAWING ||
           nState == FO_STATE_RECOGNIZE_DRAWING || nState == FO_STATE_CLOSED_DRAWING;
}
