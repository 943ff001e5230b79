// Keyboard input: in design mode the keys nudge, resize or align the
// selection, delete it, scroll by a page and refresh the mouse feedback when
// Ctrl or Shift changes; in run mode they go to the first selected shape.
#include "engine/view/FODrawView.h"

#include "engine/lines/FOLinkShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormSizeAction.h"
#include "engine/model/FOScaleActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"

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

BOOL KeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}
}

// The mouse-move handling once more at the last pointer position, so a band
// or cursor follows a modifier that went down or up.
void CFODrawView::RerunMouseMove()
{
    const CPoint pt = m_input.m_ptLastMouse;
    UINT nFlags = 0;
    if (KeyDown(VK_SHIFT))
        nFlags |= MK_SHIFT;
    if (KeyDown(VK_CONTROL))
        nFlags |= MK_CONTROL;
    if (KeyDown(VK_LBUTTON))
        nFlags |= MK_LBUTTON;
    // Past the handler's shortcut for an unchanged position.
    m_input.m_ptLastMouse = CPoint(INT_MIN, INT_MIN);
    OnMouseMove(nFlags, pt);
}

// Shift with an arrow on the single selected shape: one unit wider,
// narrower, taller or shorter.
void CFODrawView::ResizeByKey(UINT nChar)
{
    CFODrawShape* pShape = GetFirstSelectedShape();
    if (!pShape || IsLineShape(pShape) || dynamic_cast<CFOLinkShape*>(pShape))
        return;
    if (CountSelectedNonLinks() != 1)
        return;
    CRect rc = pShape->GetRect();
    rc.NormalizeRect();
    const double w = rc.Width(), h = rc.Height();
    double sx = 1, sy = 1;
    switch (nChar)
    {
    case VK_LEFT:
        if (w < 2)
            return;
        sx = (w - 1) / w;
        break;
    case VK_RIGHT:
        if (w < 1)
            return;
        sx = (w + 1) / w;
        break;
    case VK_UP:
        if (h < 2)
            return;
        sy = (h - 1) / h;
        break;
    default:
        if (h < 1)
            return;
        sy = (h + 1) / h;
        break;
    }
    ClampScaleFactors(sx, sy);
    Execute(new CFOScaleExtendAction(m_pModel, pShape, sx, sy, 0));
}

// Shift with an arrow and nothing selected on a form: the form's right or
// bottom edge one unit in (never over a shape) or out (up to the limit).
void CFODrawView::ResizeFormByKey(UINT nChar)
{
    if (!m_pModel->GetOutlineShape() || !IsFormSizeHandleShown())
        return;
    CRect rc = GetFormRect();
    CFOCompList all;
    for (POSITION pos = m_pModel->GetShapes().GetHeadPosition(); pos;)
        all.AddTail(m_pModel->GetShapes().GetNext(pos));
    const CRect rcShapes = all.IsEmpty() ? CRect(LONG_MIN, LONG_MIN, LONG_MIN, LONG_MIN) : m_pModel->GetShapesBounds(all);
    switch (nChar)
    {
    case VK_LEFT:
        if (rc.right - 1 < rcShapes.right)
            return;
        --rc.right;
        break;
    case VK_UP:
        if (rc.bottom - 1 < rcShapes.bottom)
            return;
        --rc.bottom;
        break;
    case VK_RIGHT:
        if (rc.right + 1 > kFormLimit)
            return;
        ++rc.right;
        break;
    default:
        if (rc.bottom + 1 > kFormLimit)
            return;
        ++rc.bottom;
        break;
    }
    Execute(new CFOFormSizeAction(m_pModel, m_pModel->GetOutlineShape(), rc.left, rc.top, rc.right, rc.bottom));
}

void CFODrawView::ScrollPageByKey(UINT nChar, BOOL bCtrl)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CPoint pt = GetScrollPosition();
    const int dx = static_cast<int>(rcClient.Width() * GetZoomScale()), dy = static_cast<int>(rcClient.Height() * GetZoomScale());
    const int nSign = nChar == VK_PRIOR ? -1 : 1;
    if (bCtrl)
        pt.x += nSign * dx;
    else
        pt.y += nSign * dy;
    ClampScrollPosition(pt);
    const CSize limit = ScrollLimit();
    pt.x = std::min(std::max(pt.x, 0L), static_cast<LONG>(limit.cx));
    pt.y = std::min(std::max(pt.y, 0L), static_cast<LONG>(limit.cy));
    ScrollToDevicePoint(pt.x, pt.y, TRUE);
    RedrawBackBuffer(FALSE, TRUE);
}

void CFODrawView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_pModel)
    {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const BOOL bDesign = IsDesignMode();
    if (!bDesign)
        if (CFODrawShape* pShape = GetFirstSelectedShape())
        {
            pShape->SetOwnerWnd(this);
            pShape->OnKeyDown(nChar, nRepCnt, nFlags);
        }
    const BOOL bCtrl = KeyDown(VK_CONTROL);
    switch (nChar)
    {
    case VK_RETURN:
        if (!bDesign)
            return;
        if (m_selection.GetCount() == 1)
            InvalidateShape(GetFirstSelectedShape());
        break;
    case VK_CONTROL:
    case VK_SHIFT:
        // The band and cursor follow a modifier as it goes down (and up,
        // below), so a square or an axis line shows before the next move.
        if (nRepCnt == 1)
            RerunMouseMove();
        break;
    case VK_PRIOR:
    case VK_NEXT:
        ScrollPageByKey(nChar, bCtrl);
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (!bDesign)
            return;
        if (bCtrl)
            RunViewCommand(nChar == VK_LEFT ? kAlignLeft
                           : nChar == VK_UP ? kAlignTop
                           : nChar == VK_RIGHT ? kAlignRight
                                               : kAlignBottom);
        else if (KeyDown(VK_SHIFT))
        {
            if (m_selection.IsEmpty())
                ResizeFormByKey(nChar);
            else
                ResizeByKey(nChar);
        }
        else
        {
            const int dx = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : 0;
            const int dy = nChar == VK_UP ? -1 : nChar == VK_DOWN ? 1 : 0;
            CFOCompList shapes;
            CollectMovableSelection(shapes);
            if (AreShapesInsidePage(shapes, dx, dy))
                DoMoveShapes(shapes, dx, dy);
        }
        break;
    case VK_DELETE:
        if (bDesign)
            RunViewCommand(kDelete);
        break;
    default:
        break;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFODrawView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if ((nChar == VK_SHIFT || nChar == VK_CONTROL) && nRepCnt == 1 && m_pModel)
        RerunMouseMove();
    CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
    if (m_pModel && !IsDesignMode())
        if (CFODrawShape* pShape = GetFirstSelectedShape())
        {
            pShape->SetOwnerWnd(this);
            pShape->OnKeyUp(nChar, nRepCnt, nFlags);
        }
}

void CFODrawView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnChar(nChar, nRepCnt, nFlags);
    if (m_pModel && !IsDesignMode())
        if (CFODrawShape* pShape = GetFirstSelectedShape())
        {
            pShape->SetOwnerWnd(this);
            pShape->OnChar(nChar, nRepCnt, nFlags);
        }
}
