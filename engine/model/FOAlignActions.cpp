/*
 * Builds and runs the layout macros, which hold one child action per shape to be changed. The
 * creator sets the kind and, for align and size, the anchor, then adds shapes. Align and spacing
 * work out their offsets in Execute and write them into the move children; size fixes its factors
 * when shapes are added. Execute then runs the children in list order. Undo and redo build a fresh
 * macro of the same class from the paired children and shapes, whose kind stays 0 so that nothing
 * is computed again.
 */
#include "engine/model/FOAlignActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOMoveActions.h"
#include "engine/model/FOPairedSteps.h"
#include "engine/model/FOScaleActions.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"

#include <vector>

IMPLEMENT_DYNAMIC(CFOLayoutMacro, CFOActionMacro)
IMPLEMENT_DYNAMIC(CFOAlignAction, CFOLayoutMacro)
IMPLEMENT_DYNAMIC(CFOSizeAction, CFOLayoutMacro)
IMPLEMENT_DYNAMIC(CFOSpacingAction, CFOLayoutMacro)

// --- shared ---

CFOLayoutMacro::CFOLayoutMacro(CFODataModel* pModel)
    : CFOActionMacro(pModel), m_nKind(0), m_shapes(10), m_pAnchor(nullptr)
{
}

CFOLayoutMacro::~CFOLayoutMacro()
{
}

// The cast holds because each CreateEmptyMacro in these classes returns a CFOLayoutMacro. The new
// macro starts with empty lists, and TRUE asks for the inverse of each step where GetRedoAction
// passes FALSE for its repeat.
CFOBaseAction* CFOLayoutMacro::GetUndoAction() const
{
    CFOLayoutMacro* pMacro = static_cast<CFOLayoutMacro*>(CreateEmptyMacro());
    FOAppendPairedSteps(m_actions, m_shapes, TRUE, pMacro->m_actions, pMacro->m_shapes);
    return pMacro;
}

CFOBaseAction* CFOLayoutMacro::GetRedoAction() const
{
    CFOLayoutMacro* pMacro = static_cast<CFOLayoutMacro*>(CreateEmptyMacro());
    FOAppendPairedSteps(m_actions, m_shapes, FALSE, pMacro->m_actions, pMacro->m_shapes);
    return pMacro;
}

void CFOLayoutMacro::SetUpdateRectFromShapes()
{
    SetUpdateRect(CFOAction::GetShapesBoundRect(m_shapes));
}

// Searches from the tail, so a shape with several move children always yields the one added last;
// Execute relies on this to put an offset into a single child.
CFOMoveCompAction* CFOLayoutMacro::FindMoveChild(const CFODrawShape* pShape) const
{
    for (POSITION pos = m_actions.GetTailPosition(); pos;)
    {
        CFOMoveCompAction* pMove = dynamic_cast<CFOMoveCompAction*>(m_actions.GetPrev(pos));
        if (pMove && pMove->GetShape() == pShape)
            return pMove;
    }
    return nullptr;
}

// Adds the child only. The callers put the shape into m_shapes themselves, and must do both to
// keep the two lists in step.
void CFOLayoutMacro::AddMoveChild(CFODrawShape* pShape)
{
    m_actions.AddTail(new CFOMoveCompAction(m_pModel, pShape, 0, 0));
}

void CFOLayoutMacro::ExecuteChildren()
{
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        m_actions.GetNext(pos)->Execute();
}

// --- align ---

CFOAlignAction::CFOAlignAction(CFODataModel* pModel) : CFOLayoutMacro(pModel)
{
}

CFOAlignAction::~CFOAlignAction()
{
}

CFOBaseActionMacro* CFOAlignAction::CreateEmptyMacro() const
{
    CFOAlignAction* p = new CFOAlignAction(m_pModel);
    p->m_pAnchor = m_pAnchor;
    return p;
}

void CFOAlignAction::GetDescription(CString& strDesc) const
{
    // Ordered by kind, from 1 to 6, so kind 4 reads kIds[3], Align Left. Kind 0, which rebuilt
    // macros carry, takes the unknown text.
    static const UINT kIds[] = {IDS_FO_ACTION_ALIGN_TOP,  IDS_FO_ACTION_ALIGN_MIDDLE, IDS_FO_ACTION_ALIGN_BOTTOM,
                                IDS_FO_ACTION_ALIGN_LEFT, IDS_FO_ACTION_ALIGN_CENTER, IDS_FO_ACTION_ALIGN_RIGHT};
    strDesc = FOActionText(m_nKind >= 1 && m_nKind <= 6 ? kIds[m_nKind - 1] : IDS_FO_ACTION_UNKNOWN);
}

void CFOAlignAction::AddShape(CFODrawShape* pShape)
{
    if (!pShape || m_shapes.Find(pShape))
        return;
    m_shapes.AddTail(pShape);
    AddMoveChild(pShape);
}

// Unlike AddShape this does not look for duplicates. A shape listed twice gets two children, but
// Execute sets the offset on the last one and leaves the other at (0, 0), so the shape still moves
// once.
void CFOAlignAction::AddShapes(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        AddMoveChild(static_cast<CFODrawShape*>(shapes.GetNext(pos)));
    m_shapes.AddTailList(&shapes);
}

BOOL CFOAlignAction::Execute()
{
    // Measured before any child runs, so the rectangle covers the places the shapes are about to
    // leave.
    SetUpdateRectFromShapes();
    if (m_shapes.IsEmpty())
        return TRUE;
    if (m_pAnchor)
    {
        const CRect A = m_pAnchor->GetRect();
        // Centres are whole numbers. With an anchor from 100 to 200, cx is 150; a shape from 20 to
        // 60 has its centre at 40, so dx is 110 and it ends at 130 to 170.
        const int cx = (A.left + A.right) / 2;
        const int cy = (A.top + A.bottom) / 2;
        for (POSITION pos = m_shapes.GetTailPosition(); pos;)
        {
            CFODrawShape* pShape = m_shapes.GetPrev(pos);
            // A link keeps its child at (0, 0), so aligning gives it no offset of its own.
            if (!pShape || FOAsLink(pShape))
                continue;
            CFOMoveCompAction* pChild = FindMoveChild(pShape);
            if (!pChild)
                continue;
            const CRect r = pShape->GetRect();
            int dx = 0, dy = 0;
            switch (m_nKind)
            {
            case FO_ALIGN_TOP: dy = A.top - r.top; break;
            case FO_ALIGN_MIDDLE: dy = cy - (r.top + r.bottom) / 2; break;
            case FO_ALIGN_BOTTOM: dy = A.bottom - r.bottom; break;
            case FO_ALIGN_LEFT: dx = A.left - r.left; break;
            case FO_ALIGN_CENTER: dx = cx - (r.left + r.right) / 2; break;
            case FO_ALIGN_RIGHT: dx = A.right - r.right; break;
            default: break;
            }
            // In a rebuilt macro the kind is 0, no case matches and both offsets stay 0. Skipping
            // the write then preserves the offset the child already carries; writing zeros would
            // make undo and redo do nothing.
            if (dx != 0 || dy != 0)
                pChild->SetOffset(dx, dy);
        }
    }
    ExecuteChildren();
    return TRUE;
}

// --- same size ---

CFOSizeAction::CFOSizeAction(CFODataModel* pModel) : CFOLayoutMacro(pModel)
{
}

CFOSizeAction::~CFOSizeAction()
{
}

CFOBaseActionMacro* CFOSizeAction::CreateEmptyMacro() const
{
    CFOSizeAction* p = new CFOSizeAction(m_pModel);
    p->m_pAnchor = m_pAnchor;
    return p;
}

void CFOSizeAction::GetDescription(CString& strDesc) const
{
    switch (m_nKind)
    {
    case FO_SAME_WIDTH: strDesc = FOActionText(IDS_FO_ACTION_SAME_HORZ_SIZE); break;
    case FO_SAME_HEIGHT: strDesc = FOActionText(IDS_FO_ACTION_SAME_VERT_SIZE); break;
    case FO_SAME_SIZE: strDesc = FOActionText(IDS_FO_ACTION_SAME_SIZE); break;
    default: strDesc = FOActionText(IDS_FO_ACTION_UNKNOWN); break;
    }
}

// The factors are taken from the sizes at this moment and Execute does not refresh them. For an
// anchor of 120 by 50 and a shape of 80 by 40, FO_SAME_SIZE gives 1.5 and 1.25, while
// FO_SAME_WIDTH gives 1.5 and 1.0.
void CFOSizeAction::AddShapes(const CFOCompList& shapes)
{
    const CRect A = m_pAnchor ? m_pAnchor->GetPositionRect() : CRect(0, 0, 0, 0);
    const bool bWidth = m_nKind == FO_SAME_WIDTH || m_nKind == FO_SAME_SIZE;
    const bool bHeight = m_nKind == FO_SAME_HEIGHT || m_nKind == FO_SAME_SIZE;
    for (POSITION pos = shapes.GetHeadPosition(); pos && m_pAnchor;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape || FOAsLink(pShape))
            continue;
        const CRect& r = pShape->GetPositionRect();
        // A shape without width or height has no factor that gives it the
        // anchor's; it keeps that side as it is.
        const double sx = bWidth && r.Width() != 0 ? static_cast<double>(A.Width()) / r.Width() : 1.0;
        const double sy = bHeight && r.Height() != 0 ? static_cast<double>(A.Height()) / r.Height() : 1.0;
        m_actions.AddTail(new CFOScaleExtendAction(m_pModel, pShape, sx, sy, 0));
    }
    m_shapes.AddTailList(&shapes);
}

BOOL CFOSizeAction::Execute()
{
    SetUpdateRectFromShapes();
    if (!m_shapes.IsEmpty())
        ExecuteChildren();
    return TRUE;
}

// --- spacing ---

CFOSpacingAction::CFOSpacingAction(CFODataModel* pModel) : CFOLayoutMacro(pModel)
{
}

CFOSpacingAction::~CFOSpacingAction()
{
}

CFOBaseActionMacro* CFOSpacingAction::CreateEmptyMacro() const
{
    // No anchor is copied, since spacing measures the shapes only against each other.
    return new CFOSpacingAction(m_pModel);
}

void CFOSpacingAction::GetDescription(CString& strDesc) const
{
    switch (m_nKind)
    {
    case 0: strDesc = FOActionText(IDS_FO_ACTION_UNKNOWN); break;
    case FO_SPACING_ACROSS: strDesc = FOActionText(IDS_FO_ACTION_SPACING_ACROSS); break;
    case FO_SPACING_DOWN: strDesc = FOActionText(IDS_FO_ACTION_SPACING_DOWN); break;
    default: strDesc = FOActionText(IDS_FO_ACTION_NONE); break;
    }
}

void CFOSpacingAction::AddShape(CFODrawShape* pShape)
{
    if (!pShape || m_shapes.Find(pShape))
        return;
    m_shapes.AddTail(pShape);
    AddMoveChild(pShape);
}

void CFOSpacingAction::AddShapes(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        AddMoveChild(static_cast<CFODrawShape*>(shapes.GetNext(pos)));
    m_shapes.AddTailList(&shapes);
}

BOOL CFOSpacingAction::Execute()
{
    SetUpdateRectFromShapes();
    // Two shapes have a single gap, which is already even. The test also keeps the divisor below
    // at 2 or more.
    if (m_shapes.GetCount() < 3)
        return TRUE;
    if (m_nKind == FO_SPACING_ACROSS || m_nKind == FO_SPACING_DOWN)
    {
        const bool bAcross = m_nKind == FO_SPACING_ACROSS;
        // Low and high edge of a rectangle along the spacing direction.
        auto low = [bAcross](const CRect& r) { return bAcross ? r.left : r.top; };
        auto high = [bAcross](const CRect& r) { return bAcross ? r.right : r.bottom; };
        auto centre = [&](CFODrawShape* p) {
            const CRect r = p->GetRect();
            return (low(r) + high(r)) / 2;
        };

        std::vector<CFODrawShape*> sorted;
        for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
            sorted.push_back(m_shapes.GetNext(pos));
        // An exchange sort that swaps only on a strictly smaller centre, so
        // shapes with equal centres keep their list order.
        for (size_t i = 0; i + 1 < sorted.size(); ++i)
            for (size_t j = 0; j + 1 < sorted.size() - i; ++j)
                if (centre(sorted[j + 1]) < centre(sorted[j]))
                    std::swap(sorted[j], sorted[j + 1]);

        // Gaps are signed, so overlapping neighbours subtract from the sum and the common gap can
        // be negative.
        int nSum = 0;
        for (size_t i = 0; i + 1 < sorted.size(); ++i)
            nSum += low(sorted[i + 1]->GetRect()) - high(sorted[i]->GetRect());
        // Shapes at 0-10, 20-30 and 60-70 have gaps of 10 and 30, so nGap is 20. The second moves
        // by 10 to 30-40 and the third stays. The division drops any remainder, so the last shape
        // can shift by a few units.
        const int nGap = nSum / static_cast<int>(sorted.size() - 1);

        int nEdge = high(sorted[0]->GetRect());
        for (size_t i = 1; i < sorted.size(); ++i)
        {
            CFOMoveCompAction* pChild = FindMoveChild(sorted[i]);
            if (!pChild)
                continue;
            const CRect r = sorted[i]->GetRect();
            nEdge += nGap;
            const int nShift = nEdge - low(r);
            if (nShift != 0)
                pChild->SetOffset(bAcross ? nShift : 0, bAcross ? 0 : nShift);
            // No shape has moved yet, so the edge the next one is measured from must include the
            // shift just worked out.
            nEdge = high(r) + nShift;
        }
    }
    ExecuteChildren();
    return TRUE;
}

// --- what the views follow ---

void CFOLayoutMacro::DescribeChange(CFOActionChange& change) const
{
    change.SelectShapes(m_shapes);
    // The area is the one Execute measured, so the macro has to run before its change is
    // described.
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}
