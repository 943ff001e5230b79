/*
 * Turns keys into edits, scrolling, a repeated mouse move or a call on a shape. KeyDown chooses
 * the path; the static functions work out what is asked from plain values, and the private ones
 * fetch those values from the view and apply the answer. Both resize paths hand a new action to
 * the view's edits instead of changing the shape or form themselves. RunModeTarget returns null in
 * design mode, which keeps keys from reaching a shape there.
 */
#include "engine/view/FOViewKeys.h"

#include "engine/lines/FOLinkShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormSizeAction.h"
#include "engine/model/FOScaleActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/view/FODrawView.h"

#include <algorithm>
#include <climits>

namespace {
// The engine's limit rectangle runs from -200000 to 200000 on both axes.
const int kFormLimit = 400000;

// The commands Ctrl with an arrow and Delete stand for.
enum
{
    kAlignLeft = 41012,
    kAlignRight = 41013,
    kAlignTop = 41014,
    kAlignBottom = 41015,
    kDelete = 57632,
};

BOOL IsKeyDown(int nKey)
{
    // GetKeyState sets the high bit of a SHORT while the key is down, which makes the value
    // negative.
    return ::GetKeyState(nKey) < 0;
}
}

// --- what a key asks for ---

BOOL CFOViewKeys::ScaleByKey(UINT nChar, double w, double h, double& sx, double& sy)
{
    // The axis that the arrow does not touch keeps 1, and so do both factors when the answer is
    // FALSE.
    sx = sy = 1;
    switch (nChar)
    {
    case VK_LEFT:
        if (w < 2)
            return FALSE;
        // A width of 50 is scaled by 49 / 50 and becomes 49. The test for 2 keeps the result at 1
        // or more.
        sx = (w - 1) / w;
        return TRUE;
    case VK_RIGHT:
        // Growing needs only a side of at least 1, which also rules out a division by zero.
        if (w < 1)
            return FALSE;
        sx = (w + 1) / w;
        return TRUE;
    case VK_UP:
        if (h < 2)
            return FALSE;
        sy = (h - 1) / h;
        return TRUE;
    // Any other key code lands here and counts as Down, so callers must pass nothing but the four
    // arrows.
    default:
        if (h < 1)
            return FALSE;
        sy = (h + 1) / h;
        return TRUE;
    }
}

BOOL CFOViewKeys::FormRectByKey(UINT nChar, CRect& rc, const CRect& rcShapes)
{
    switch (nChar)
    {
    case VK_LEFT:
        // With the shapes ending at 300, an edge at 301 may still move to 300, and the next press
        // is refused. The rectangle is left unchanged on FALSE.
        if (rc.right - 1 < rcShapes.right)
            return FALSE;
        --rc.right;
        return TRUE;
    case VK_UP:
        if (rc.bottom - 1 < rcShapes.bottom)
            return FALSE;
        --rc.bottom;
        return TRUE;
    case VK_RIGHT:
        if (rc.right + 1 > kFormLimit)
            return FALSE;
        ++rc.right;
        return TRUE;
    default:
        if (rc.bottom + 1 > kFormLimit)
            return FALSE;
        ++rc.bottom;
        return TRUE;
    }
}

UINT CFOViewKeys::AlignCommandOf(UINT nChar)
{
    return nChar == VK_LEFT ? kAlignLeft : nChar == VK_UP ? kAlignTop : nChar == VK_RIGHT ? kAlignRight : kAlignBottom;
}

CSize CFOViewKeys::NudgeOf(UINT nChar)
{
    return CSize(nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : 0, nChar == VK_UP ? -1 : nChar == VK_DOWN ? 1 : 0);
}

CPoint CFOViewKeys::PageScrollTarget(const CPoint& pt, UINT nChar, BOOL bCtrl, const CSize& sizeWindow)
{
    const int nSign = nChar == VK_PRIOR ? -1 : 1;
    // From (0, 500) with a window of 800 by 600, Page Up gives (0, -100); ScrollPageByKey brings
    // that back into range.
    CPoint to(pt);
    if (bCtrl)
        to.x += nSign * sizeWindow.cx;
    else
        to.y += nSign * sizeWindow.cy;
    return to;
}

// --- the keys ---

void CFOViewKeys::RerunMouseMove()
{
    // Copied by value, because the member is overwritten before the handler gets the position.
    const CPoint pt = m_view.m_input.m_ptLastMouse;
    UINT nFlags = 0;
    if (IsKeyDown(VK_SHIFT))
        nFlags |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL))
        nFlags |= MK_CONTROL;
    if (IsKeyDown(VK_LBUTTON))
        nFlags |= MK_LBUTTON;
    // Past the handler's shortcut for an unchanged position.
    m_view.m_input.m_ptLastMouse = CPoint(INT_MIN, INT_MIN);
    m_view.OnMouseMove(nFlags, pt);
}

// Shift with an arrow on the single selected shape.
void CFOViewKeys::ResizeByKey(UINT nChar)
{
    CFODrawShape* pShape = m_view.GetFirstSelectedShape();
    if (!pShape || m_view.IsLineShape(pShape) || dynamic_cast<CFOLinkShape*>(pShape))
        return;
    // Links do not count, so one shape selected together with links can still be resized, provided
    // the first selected shape is not itself a link.
    if (CFOViewEdits::CountNonLinks(m_view.m_selection) != 1)
        return;
    CRect rc = pShape->GetRect();
    // A rectangle with swapped edges would give a negative width or height, which ScaleByKey
    // refuses.
    rc.NormalizeRect();
    double sx = 1, sy = 1;
    if (!ScaleByKey(nChar, rc.Width(), rc.Height(), sx, sy))
        return;
    // The view's limits are applied before the action is made, so the action carries the factors
    // that are really used.
    m_view.ClampScaleFactors(sx, sy);
    m_view.m_edits.Execute(new CFOScaleExtendAction(m_view.GetModel(), pShape, sx, sy, 0));
}

void CFOViewKeys::ResizeFormByKey(UINT nChar)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel->GetOutlineShape() || !m_view.m_hitTest.IsFormSizeHandleShown())
        return;
    CRect rc = m_view.GetFormRect();
    CFOCompList all;
    for (POSITION pos = pModel->GetShapes().GetHeadPosition(); pos;)
        all.AddTail(pModel->GetShapes().GetNext(pos));
    // Without shapes the bounds sit at LONG_MIN, so the comparisons in FormRectByKey never stop
    // the edge from moving in.
    const CRect rcShapes = all.IsEmpty() ? CRect(LONG_MIN, LONG_MIN, LONG_MIN, LONG_MIN) : pModel->GetShapesBounds(all);
    if (!FormRectByKey(nChar, rc, rcShapes))
        return;
    m_view.m_edits.Execute(new CFOFormSizeAction(pModel, pModel->GetOutlineShape(), rc.left, rc.top, rc.right, rc.bottom));
}

void CFOViewKeys::ScrollPageByKey(UINT nChar, BOOL bCtrl)
{
    CRect rcClient;
    m_view.GetClientRect(&rcClient);
    const double dZoom = m_view.GetZoomScale();
    // The page step follows the zoom scale: a client width of 800 at a scale of 0.5 gives 400. The
    // casts drop any fraction.
    const CSize sizeWindow(static_cast<int>(rcClient.Width() * dZoom), static_cast<int>(rcClient.Height() * dZoom));
    CPoint pt = PageScrollTarget(m_view.GetScrollPosition(), nChar, bCtrl, sizeWindow);
    m_view.ClampScrollPosition(pt);
    const CSize limit = m_view.m_viewportControl.Current().ScrollLimit();
    // The upper limit is applied last and would win if it were below 0. The 0L and the casts give
    // std::max and std::min two arguments of one type.
    pt.x = std::min(std::max(pt.x, 0L), static_cast<LONG>(limit.cx));
    pt.y = std::min(std::max(pt.y, 0L), static_cast<LONG>(limit.cy));
    m_view.ScrollToDevicePoint(pt.x, pt.y, TRUE);
    m_view.RedrawBackBuffer(FALSE, TRUE);
}

CFODrawShape* CFOViewKeys::RunModeTarget()
{
    if (!m_view.GetModel() || m_view.IsDesignMode())
        return nullptr;
    CFODrawShape* pShape = m_view.GetFirstSelectedShape();
    if (pShape)
        pShape->SetOwnerWnd(&m_view);
    return pShape;
}

BOOL CFOViewKeys::KeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_view.GetModel())
        return TRUE;
    // Read before the shape's handler runs, so the rest of this key follows one mode even if the
    // handler switches it.
    const BOOL bDesign = m_view.IsDesignMode();
    if (CFODrawShape* pShape = RunModeTarget())
        pShape->OnKeyDown(nChar, nRepCnt, nFlags);
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    switch (nChar)
    {
    case VK_RETURN:
        // In run mode the shape has already had the key above; FALSE keeps the default handling
        // from following.
        if (!bDesign)
            return FALSE;
        if (m_view.m_selection.GetCount() == 1)
            m_view.InvalidateShape(m_view.GetFirstSelectedShape());
        break;
    case VK_CONTROL:
    case VK_SHIFT:
        // The band and cursor follow a modifier as it goes down (and up),
        // so a square or an axis line shows before the next move.
        if (nRepCnt == 1)
            RerunMouseMove();
        break;
    case VK_PRIOR:
    case VK_NEXT:
        // Paging works in both modes, in run mode after the shape has seen the key.
        ScrollPageByKey(nChar, bCtrl);
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (!bDesign)
            return FALSE;
        // Ctrl is tested first, so Ctrl and Shift together align and do not resize.
        if (bCtrl)
            m_view.RunViewCommand(AlignCommandOf(nChar));
        else if (IsKeyDown(VK_SHIFT))
        {
            if (m_view.m_selection.IsEmpty())
                ResizeFormByKey(nChar);
            else
                ResizeByKey(nChar);
        }
        else
        {
            // The page test covers the whole collected list before anything moves, so a nudge that
            // fails it moves none of the shapes.
            const CSize d = NudgeOf(nChar);
            CFOCompList shapes;
            m_view.CollectMovableSelection(shapes);
            if (m_view.AreShapesInsidePage(shapes, d.cx, d.cy))
                m_view.DoMoveShapes(shapes, d.cx, d.cy);
        }
        break;
    case VK_DELETE:
        if (bDesign)
            m_view.RunViewCommand(kDelete);
        break;
    default:
        break;
    }
    return TRUE;
}

void CFOViewKeys::ModifierUp(UINT nChar, UINT nRepCnt)
{
    if ((nChar == VK_SHIFT || nChar == VK_CONTROL) && nRepCnt == 1 && m_view.GetModel())
        RerunMouseMove();
}

// Does nothing in design mode or without a model, where RunModeTarget gives null; Char works the
// same way.
void CFOViewKeys::KeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CFODrawShape* pShape = RunModeTarget())
        pShape->OnKeyUp(nChar, nRepCnt, nFlags);
}

void CFOViewKeys::Char(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CFODrawShape* pShape = RunModeTarget())
        pShape->OnChar(nChar, nRepCnt, nFlags);
}
