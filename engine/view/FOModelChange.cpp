/*
 * Works out, without touching a window, what a view should select and repaint after one action.
 * The constructor does all the work: it derives the new selection, gathers the touched shapes
 * without duplicates and reduces them to a single repaint kind with its list or rectangle. The
 * results are then read through const getters, and the old selection must be passed in before the
 * view alters it.
 */
#include "engine/view/FOModelChange.h"

#include "engine/model/FOBaseAction.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"

namespace {
void AddOnce(CFOCompList& list, FOIUnknown* pShape)
{
    if (pShape && !list.Find(pShape))
        list.AddTail(pShape);
}

void AddAll(CFOCompList& list, const CFOCompList& from)
{
    for (POSITION pos = from.GetHeadPosition(); pos;)
        AddOnce(list, from.GetNext(pos));
}

BOOL AnyVisible(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (CFOModelChange::IsVisibleShape(static_cast<CFODrawShape*>(shapes.GetNext(pos))))
            return TRUE;
    return FALSE;
}
}

// A shape without a property object counts as visible; a null shape does not.
BOOL CFOModelChange::IsVisibleShape(const CFODrawShape* pShape)
{
    const CFOCompProperties* r = pShape ? pShape->ReadDefaultProperty() : nullptr;
    return pShape && (!r || r->IsVisible());
}

CFOModelChange::CFOModelChange(const CFOActionChange& change, const CFOCompList& selectionBefore,
                               const CRect& rcLinks, const CSize& sizeHandle)
    : m_bReselect(FALSE), m_bPrimary(FALSE), m_bFormHandle(FALSE), m_repaint(kNothing), m_rcLogical(0, 0, 0, 0)
{
    // Leaving here keeps the initial values: no reselection, no repaint and no form handle. One
    // visible shape among those named is enough to go on.
    if (change.m_selection == CFOActionChange::kSelectIfVisible && !AnyVisible(change.Selected()))
        return; // a hidden shape changed: nothing on the screen did
    const BOOL bWasEmpty = selectionBefore.IsEmpty();
    // The shapes that change on the screen: the old selection loses its
    // marks whenever the selection changes, the named shapes are redrawn.
    CFOCompList touched;
    if (change.m_selection != CFOActionChange::kKeepSelection)
    {
        m_bReselect = TRUE;
        AddAll(touched, selectionBefore);
        for (POSITION pos = change.Selected().GetHeadPosition(); pos;)
        {
            FOIUnknown* pShape = change.Selected().GetNext(pos);
            // Hidden shapes, and all shapes when the selection is being cleared, stay out of the
            // new selection. They still join the touched list below, so the place they occupied is
            // repainted.
            if (change.m_selection != CFOActionChange::kClearSelection &&
                IsVisibleShape(static_cast<CFODrawShape*>(pShape)))
                AddOnce(m_selection, pShape);
            AddOnce(touched, pShape);
        }
        m_bPrimary = change.m_bPrimary && change.m_selection != CFOActionChange::kClearSelection;
    }
    AddAll(touched, change.Repainted());
    // The conditional case looks at the selection as it was before the action, not at the new one
    // built above.
    m_bFormHandle = change.m_formHandle == CFOActionChange::kFormHandleAlways ||
                    (change.m_formHandle == CFOActionChange::kFormHandleIfWasEmpty && bWasEmpty);

    switch (change.m_repaint)
    {
    case CFOActionChange::kRepaintNothing:
        break;
    case CFOActionChange::kRepaintShapes:
        if (!touched.IsEmpty())
        {
            m_repaint = kShapes;
            AddAll(m_shapes, touched);
        }
        break;
    case CFOActionChange::kRepaintArea:
    {
        CRect rc = FOUnion(CFOAction::GetShapesBoundRect(touched), change.m_rcRecorded);
        if (change.m_bLinks)
            rc = FOUnion(rc, rcLinks);
        // With no shapes, recorded area or links there is nothing to show, and the repaint kind
        // stays kNothing.
        if (rc.IsRectNull())
            break;
        rc.NormalizeRect();
        // Room for the selection marks around the shapes.
        rc.InflateRect(sizeHandle.cx / 2 + 2, sizeHandle.cy / 2 + 2);
        // For a mark of 8 by 8 the rectangle has grown by 8 / 2 + 2 = 6 on every side.
        m_repaint = kLogicalRect;
        m_rcLogical = rc;
        break;
    }
    case CFOActionChange::kRepaintRecorded:
        m_repaint = kLogicalRect;
        // Unlike the area case, this adds no room for marks, leaves the links out and reports a
        // rectangle even when it is empty.
        m_rcLogical = FOUnion(change.m_rcRecorded, CFOAction::GetShapesBoundRect(touched));
        break;
    case CFOActionChange::kRepaintWholeView:
        m_repaint = kWholeView;
        break;
    case CFOActionChange::kRepaintLayout:
        m_repaint = kLayout;
        break;
    }
}
