/*
 * Works out the covers' rectangles with integer arithmetic and keeps no state: each function gets
 * the current rectangle and returns or fills in a new one. A curtain drag moves one edge, while a
 * spotlight drag moves all four sides about a fixed centre. A step that breaks a limit is refused
 * whole, not shortened to fit.
 */
#include "whiteboard/tools/CoverGeometry.h"

CRect CurtainStartOpening(int nShape, int w, int h)
{
    switch (nShape) {
    case CurtainHorizontal:
        // Left and right are equal, so the opening is empty: on a 1920 x 1080 monitor both are
        // 960.
        return CRect(w / 2, 0, w / 2, h);
    case CurtainVertical:
        return CRect(0, h / 2, w, h / 2);
    default:
        return CRect(0, 0, w, h);
    }
}

int CurtainHandles(int nShape, int* handles)
{
    switch (nShape) {
    case CurtainHorizontal:
        handles[0] = CurtainLeft;
        handles[1] = CurtainRight;
        return 2;
    case CurtainVertical:
        handles[0] = CurtainTop;
        handles[1] = CurtainBottom;
        return 2;
    default:
        handles[0] = CurtainLeft;
        handles[1] = CurtainRight;
        handles[2] = CurtainTop;
        handles[3] = CurtainBottom;
        return 4;
    }
}

namespace {
// An edge moves by the step unless it would come within the gap of the
// opposite edge, or pass it.
int MovedLowEdge(int low, int high, int step, int gap) { return low + step + gap < high ? low + step : low; }
// With low 100, high 300 and gap 110, a step of -89 gives 211, but -90 would leave exactly 110 and
// is refused. With gap 0 the edges may come within one pixel.
int MovedHighEdge(int low, int high, int step, int gap) { return low < high + step - gap ? high + step : high; }
} // namespace

CRect CurtainMoveEdge(const CRect& opening, int nShape, int nHandle, CSize step)
{
    CRect o = opening;
    const int gap = nShape == CurtainStandard ? kCurtainMinPanel : 0;
    switch (nHandle) {
    case CurtainLeft:
        o.left = MovedLowEdge(o.left, o.right, step.cx, gap);
        break;
    case CurtainRight:
        o.right = MovedHighEdge(o.left, o.right, step.cx, gap);
        break;
    case CurtainTop:
        o.top = MovedLowEdge(o.top, o.bottom, step.cy, gap);
        break;
    case CurtainBottom:
        o.bottom = MovedHighEdge(o.top, o.bottom, step.cy, gap);
        break;
    default:
        break;
    }
    return o;
}

CRect SpotStartHole(int w, int h)
{
    const int s = h / 2;
    // Adding s to the rounded left and top keeps the hole exactly square. For 1920 x 1080, s is
    // 540 and the hole runs from (690, 270) to (1230, 810).
    return CRect((w - s) / 2, (h - s) / 2, (w - s) / 2 + s, (h - s) / 2 + s);
}

void SpotHandleZones(const CRect& ring, RECT* zones)
{
    // The division drops the remainder: a ring 103 wide has cells of 25, and its last 3 columns
    // lie in no zone.
    const int cw = ring.Width() / 4, ch = ring.Height() / 4;
    const RECT cells[SpotHandleCount] = {
        {0, 0, cw, ch},          {cw, 0, 3 * cw, ch},          {3 * cw, 0, 4 * cw, ch},
        {3 * cw, ch, 4 * cw, 3 * ch}, {3 * cw, 3 * ch, 4 * cw, 4 * ch}, {cw, 3 * ch, 3 * cw, 4 * ch},
        {0, 3 * ch, cw, 4 * ch}, {0, ch, cw, 3 * ch},
    };
    for (int i = 0; i < SpotHandleCount; ++i) {
        zones[i] = cells[i];
        ::OffsetRect(&zones[i], ring.left, ring.top);
    }
}

int SpotHandleAt(const RECT* zones, CPoint point)
{
    for (int i = 0; i < SpotHandleCount; ++i)
        if (::PtInRect(&zones[i], point))
            return i;
    return -1;
}

BOOL SpotResizeHole(const CRect& hole, int nHandle, CSize step, CRect* pResult)
{
    // The hole grows by the step on the right and bottom; zones on the left
    // or top turn the step round so that following the pointer there grows
    // it too.
    int dx = step.cx, dy = step.cy;
    switch (nHandle) {
    case SpotTopLeft:
        dx = -dx;
        dy = -dy;
        break;
    case SpotTop:
    case SpotTopRight:
        dy = -dy;
        break;
    case SpotBottomLeft:
    case SpotLeft:
        dx = -dx;
        break;
    default:
        break;
    }
    // Both sides move, so the size changes by twice the step: a hole 100 wide becomes 120 with dx
    // 10, while dx -35 would give 30 and is refused.
    const CRect resized(hole.left - dx, hole.top - dy, hole.right + dx, hole.bottom + dy);
    if (resized.Width() <= kSpotMinHole || resized.Height() <= kSpotMinHole)
        return FALSE;
    *pResult = resized;
    return TRUE;
}
