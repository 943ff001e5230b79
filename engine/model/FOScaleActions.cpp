/*
 * Resizes one shape, or a list of shapes, by two factors about a numbered handle. AddShapes makes
 * a child per shape with the same factors and handle, and Execute records the repaint area before
 * it runs them. Undo uses the reciprocal factors and, after a flip, the mirrored handle. A zero
 * factor has no reciprocal, so both the single action and the macro refuse it, and their inverses
 * refuse it as well.
 */
#include "engine/model/FOScaleActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOPairedSteps.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"

IMPLEMENT_DYNAMIC(CFOScaleExtendAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOScaleAction, CFOActionMacro)

CFOScaleExtendAction::CFOScaleExtendAction(CFODataModel* pModel, CFODrawShape* pShape, double sx, double sy,
                                           int nHandle)
    : CFOShapeAction(pModel, pShape), m_dXFactor(sx), m_dYFactor(sy), m_nHandle(nHandle)
{
}

CFOScaleExtendAction::~CFOScaleExtendAction()
{
}

void CFOScaleExtendAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_RESIZE);
}

BOOL CFOScaleExtendAction::Execute()
{
    if (!m_pModel || !m_pShape || IsRefused())
        return FALSE;
    // The rectangle is read before scaling, so it covers the area the shape had until now.
    SetUpdateRect(FOInflated(m_pShape->GetRect(), m_pShape->GetExtraMargin()));
    return m_pModel->ScaleShape(m_pShape, m_dXFactor, m_dYFactor, m_nHandle);
}

int CFOScaleExtendAction::MirroredHandle(int nHandle, double sx, double sy)
{
    // Pairs of handles that trade places when the shape flips.
    static const int kBoth[8] = {4, 1, 6, 3, 0, 5, 2, 7};
    // For a flip in x alone: 0 trades with 2, 3 with 7 and 4 with 6, while 1 and 5 stay.
    static const int kX[8] = {2, 1, 0, 7, 6, 5, 4, 3};
    // For a flip in y alone: 0 trades with 6, 1 with 5 and 2 with 4, while 3 and 7 stay.
    static const int kY[8] = {6, 5, 4, 3, 2, 1, 0, 7};
    // A handle outside the tables is passed through unchanged, which also keeps the index within
    // bounds.
    if (nHandle < 0 || nHandle > 7)
        return nHandle;
    if (sx < 0 && sy < 0)
        return kBoth[nHandle];
    if (sx < 0)
        return kX[nHandle];
    if (sy < 0)
        return kY[nHandle];
    return nHandle;
}

CFOBaseAction* CFOScaleExtendAction::GetUndoAction() const
{
    // A plain copy avoids dividing by zero, and it refuses to run just as this action does.
    if (IsRefused())
        return new CFOScaleExtendAction(m_pModel, m_pShape, m_dXFactor, m_dYFactor, m_nHandle);
    // Factors -2 and 0.5 about handle 0 are undone by -0.5 and 2 about handle 2. The signs survive
    // the reciprocal, so undoing the undo leads back to handle 0.
    return new CFOScaleExtendAction(m_pModel, m_pShape, 1.0 / m_dXFactor, 1.0 / m_dYFactor,
                                    MirroredHandle(m_nHandle, m_dXFactor, m_dYFactor));
}

CFOBaseAction* CFOScaleExtendAction::GetRedoAction() const
{
    return new CFOScaleExtendAction(m_pModel, m_pShape, m_dXFactor, m_dYFactor, m_nHandle);
}

// --- the macro ---

CFOScaleAction::CFOScaleAction(CFODataModel* pModel) : CFOActionMacro(pModel), m_shapes(10), m_bRefused(FALSE)
{
}

CFOScaleAction::~CFOScaleAction()
{
}

CFOBaseActionMacro* CFOScaleAction::CreateEmptyMacro() const
{
    return new CFOScaleAction(m_pModel);
}

void CFOScaleAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_RESIZE);
}

BOOL CFOScaleAction::Execute()
{
    if (m_bRefused)
        return FALSE;
    CRect rc(0, 0, 0, 0);
    BOOL bFirst = TRUE;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        const CRect r = m_shapes.GetNext(pos)->GetRect();
        // The first rectangle is taken as it is, so the zero rectangle rc starts with never enters
        // the union.
        rc = bFirst ? r : FOUnion(rc, r);
        bFirst = FALSE;
    }
    SetUpdateRect(rc);
    if (!m_shapes.IsEmpty())
        for (POSITION pos = m_actions.GetHeadPosition(); pos;)
            m_actions.GetNext(pos)->Execute();
    return TRUE;
}

void CFOScaleAction::AddShapes(const CFOCompList& shapes, double sx, double sy, int nHandle)
{
    // Checked before anything is added, so a refused call leaves both lists as they were. The flag
    // stays set even if a later call brings usable factors.
    if (sx == 0.0 || sy == 0.0)
    {
        m_bRefused = TRUE;
        return;
    }
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        // Links get no child of their own but are still listed below, so they count for the
        // repaint area and the selection.
        if (pShape && !FOAsLink(pShape))
            m_actions.AddTail(new CFOScaleExtendAction(m_pModel, pShape, sx, sy, nHandle));
    }
    m_shapes.AddTailList(&shapes);
}

CFOBaseAction* CFOScaleAction::Rebuild(BOOL bUndo) const
{
    CFOScaleAction* pMacro = new CFOScaleAction(m_pModel);
    // Without the flag, the inverse of a refused macro would run as an empty step and report
    // success.
    pMacro->m_bRefused = m_bRefused;
    FOAppendPairedSteps(m_actions, m_shapes, bUndo, pMacro->m_actions, pMacro->m_shapes);
    return pMacro;
}

CFOBaseAction* CFOScaleAction::GetUndoAction() const
{
    return Rebuild(TRUE);
}

CFOBaseAction* CFOScaleAction::GetRedoAction() const
{
    return Rebuild(FALSE);
}

// --- what the views follow ---

void CFOScaleExtendAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate, TRUE);
    change.m_formHandle = CFOActionChange::kFormHandleIfWasEmpty;
}

void CFOScaleAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShapes(m_shapes);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate, TRUE);
}
