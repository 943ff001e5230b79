/*
 * Sorts the numbered mouse states into groups and does the arithmetic of a drag step, without
 * calling on a window. DragStateOf leads from a press to its drag, and IsShapeDragState accepts
 * the states that it returns. Both lean on AnchorOfState for the ten anchor states, so the
 * numbering in the enum must keep its order and parity. The static functions work on their
 * arguments alone, while StepAngle reads the rotation settings and the tracking functions change
 * the lists and outlines.
 */
#include "engine/view/FOViewInput.h"

#include <cmath>
#include <cstdlib>

BOOL CFOViewInput::IsAutoScrollState(int nState)
{
    switch (nState)
    {
    case FO_STATE_ZOOM_DRAGGING:
    case FO_STATE_RESIZE_DRAGGING:
    case FO_STATE_PAGE_RESIZE_DRAGGING:
    case FO_STATE_LINE_END_PRESSED:
    case FO_STATE_LINE_END_DRAGGING:
    case FO_STATE_MOVE_DRAGGING:
        return TRUE;
    default:
        // The range 60 to 71 takes in the edit point and the five anchors, pressed as well as
        // dragged; rotation, at 72 to 74, stays outside.
        return nState >= FO_STATE_EDIT_POINT_PRESSED && nState <= FO_STATE_ANCHOR5_DRAGGING;
    }
}

int CFOViewInput::DragStateOf(int nPressed)
{
    switch (nPressed)
    {
    case FO_STATE_MOVE_PRESSED: return FO_STATE_MOVE_DRAGGING;
    case FO_STATE_RESIZE_PRESSED: return FO_STATE_RESIZE_DRAGGING;
    case FO_STATE_PAGE_RESIZE_PRESSED: return FO_STATE_PAGE_RESIZE_DRAGGING;
    case FO_STATE_EDIT_POINT_PRESSED: return FO_STATE_EDIT_POINT_DRAGGING;
    case FO_STATE_ROTATE_PRESSED: return FO_STATE_ROTATE_DRAGGING;
    case FO_STATE_LINE_END_PRESSED: return FO_STATE_LINE_END_DRAGGING;
    // Anchor 3 pressed is 66 and gives 67; 67 itself is odd and gives -1, so a running drag does
    // not start again.
    default:
        // Each anchor's pressed state is even, its dragging state the next.
        return AnchorOfState(nPressed) && nPressed % 2 == 0 ? nPressed + 1 : -1;
    }
}

BOOL CFOViewInput::IsShapeDragState(int nState)
{
    switch (nState)
    {
    case FO_STATE_MOVE_DRAGGING:
    case FO_STATE_RESIZE_DRAGGING:
    case FO_STATE_PAGE_RESIZE_DRAGGING:
    case FO_STATE_EDIT_POINT_DRAGGING:
    case FO_STATE_ROTATE_DRAGGING:
    case FO_STATE_LINE_END_DRAGGING:
        return TRUE;
    default:
        return AnchorOfState(nState) && nState % 2 == 1;
    }
}

int CFOViewInput::AnchorOfState(int nState)
{
    if (nState < FO_STATE_ANCHOR1_PRESSED || nState > FO_STATE_ANCHOR5_DRAGGING)
        return 0;
    // The integer division puts both states of an anchor together: 66 gives 4 / 2 + 1 = 3, and 67
    // gives 5 / 2 + 1 = 3.
    return (nState - FO_STATE_ANCHOR1_PRESSED) / 2 + 1;
}

void CFOViewInput::KeepLargerAxis(int& dx, int& dy)
{
    if (std::abs(dx) > std::abs(dy))
        dy = 0;
    else
        dx = 0;
}

int CFOViewInput::OppositeHandle(int nHandle)
{
    return nHandle >= 0 && nHandle <= 7 ? (nHandle + 4) % 8 : 8;
}

BOOL CFOViewInput::IsCornerHandle(int nHandle)
{
    return nHandle == 0 || nHandle == 2 || nHandle == 4 || nHandle == 6;
}

CPoint CFOViewInput::HandleOf(const CRect& rc, int nHandle)
{
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    const CPoint pts[8] = { { rc.left, rc.top },    { cx, rc.top },         { rc.right, rc.top },
                            { rc.right, cy },       { rc.right, rc.bottom }, { cx, rc.bottom },
                            { rc.left, rc.bottom }, { rc.left, cy } };
    return nHandle >= 0 && nHandle <= 7 ? pts[nHandle] : CPoint(cx, cy);
}

void CFOViewInput::ResizeFactors(int nHandle, const CPoint& ptDown, const CPoint& pt, double w, double h,
                                 double& sx, double& sy)
{
    // Keeps the divisions below from dividing by zero.
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    sx = sy = 1.0;
    // With w = 100, a pointer 20 units to the right gives right = 1.2 and left = 0.8. Past the
    // opposite side the factor turns negative, which mirrors the box.
    const double left = (ptDown.x - pt.x) / w + 1, right = (pt.x - ptDown.x) / w + 1;
    const double top = (ptDown.y - pt.y) / h + 1, bottom = (pt.y - ptDown.y) / h + 1;
    switch (nHandle)
    {
    case 0: sx = left; sy = top; break;
    case 1: sy = top; break;
    case 2: sx = right; sy = top; break;
    case 3: sx = right; break;
    case 4: sx = right; sy = bottom; break;
    case 5: sy = bottom; break;
    case 6: sx = left; sy = bottom; break;
    case 7: sx = left; break;
    default: break;
    }
}

void CFOViewInput::KeepAspect(double& sx, double& sy)
{
    // Factors of 1.5 and -1.2 become 1.5 and -1.5; a zero counts as positive.
    if (std::fabs(sy) < std::fabs(sx))
        sy = sy >= 0 ? std::fabs(sx) : -std::fabs(sx);
    else
        sx = sx >= 0 ? std::fabs(sy) : -std::fabs(sy);
}

int CFOViewInput::StepAngle(int nAngle, BOOL bShift) const
{
    // The division drops the remainder towards zero: with a step of 150, 299 gives 150 and -299
    // gives -150. A step of 0 or less turns stepping off.
    if ((bShift || m_bAlwaysStep) && m_nRotateStep > 0)
        return m_nRotateStep * (nAngle / m_nRotateStep);
    return nAngle;
}

void CFOViewInput::ResetTracking()
{
    // The scale factors, offsets and angles of the last drag keep their values here.
    m_actors.Clear();
    m_trackList.RemoveAll();
    m_trackList2.RemoveAll();
    m_rcTrack.SetRectEmpty();
}

void CFOViewInput::BeginTracking(const CFOCompList& shapes)
{
    // The old lists are emptied first, so the list passed in must not be one of this object's own.
    ResetTracking();
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (FOIUnknown* p = shapes.GetNext(pos))
        {
            m_trackList.AddTail(p);
            m_trackList2.AddTail(p);
        }
    m_actors.SetShapes(m_trackList2);
}
