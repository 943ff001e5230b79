/*
 * Implements the undoable edits of a shape's points and anchors. Execute changes the shape,
 * directly for adding and removing a point and through the model for drags, after taking the
 * repaint rectangle that the point actions later report in DescribeChange. Adding and removing
 * undo each other by passing the index, and the point where it is needed, to a new action; drags
 * undo themselves with the negated offset. Some undo data exists only once Execute has run, so the
 * undo step must be requested after it.
 */
#include "engine/model/FOSpotActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawShape.h"

IMPLEMENT_DYNAMIC(CFOAddSpotAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFORemoveSpotAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOSizeSpotAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOAnchorMoveAction, CFOShapeAction)

// --- adding and removing a point ---

CFOAddSpotAction::CFOAddSpotAction(CFODataModel* pModel, CFODrawShape* pShape)
    : CFOShapeAction(pModel, pShape), m_nIndex(-1), m_ptSpot(0, 0)
{
}

CFOAddSpotAction::~CFOAddSpotAction()
{
}

void CFOAddSpotAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_ADD_SPOT);
}

BOOL CFOAddSpotAction::Execute()
{
    if (!m_pShape)
        return FALSE;
    // Comes before the insertion, so the rectangle is that of the shape without the new point.
    SetUpdateFromShape();
    m_pShape->InsertPoint(m_nIndex, m_ptSpot);
    return TRUE;
}

CFOBaseAction* CFOAddSpotAction::GetUndoAction() const
{
    // The index is enough here, because the removal reads the point from the shape when it runs.
    CFORemoveSpotAction* p = new CFORemoveSpotAction(m_pModel, m_pShape);
    p->m_nIndex = m_nIndex;
    return p;
}

CFOBaseAction* CFOAddSpotAction::GetRedoAction() const
{
    CFOAddSpotAction* p = new CFOAddSpotAction(m_pModel, m_pShape);
    // Both fields must be copied: a new action starts with index -1 and point (0, 0), which would
    // put the point in the wrong place.
    p->m_nIndex = m_nIndex;
    p->m_ptSpot = m_ptSpot;
    return p;
}

CFORemoveSpotAction::CFORemoveSpotAction(CFODataModel* pModel, CFODrawShape* pShape)
    : CFOShapeAction(pModel, pShape), m_nIndex(-1), m_ptSpot(0, 0)
{
}

CFORemoveSpotAction::~CFORemoveSpotAction()
{
}

void CFORemoveSpotAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_REMOVE_SPOT);
}

BOOL CFORemoveSpotAction::Execute()
{
    if (!m_pShape)
        return FALSE;
    SetUpdateFromShape();
    // Must precede RemovePoint: the undo step inserts this very point, and after the removal the
    // shape can no longer supply it.
    m_ptSpot = m_pShape->GetPoint(m_nIndex);
    m_pShape->RemovePoint(m_nIndex);
    return TRUE;
}

CFOBaseAction* CFORemoveSpotAction::GetUndoAction() const
{
    // Relies on Execute having filled m_ptSpot; until then it holds the constructor's (0, 0)
    // unless the creator set it.
    CFOAddSpotAction* p = new CFOAddSpotAction(m_pModel, m_pShape);
    p->m_nIndex = m_nIndex;
    p->m_ptSpot = m_ptSpot;
    return p;
}

CFOBaseAction* CFORemoveSpotAction::GetRedoAction() const
{
    // The point is left out on purpose, as Execute reads it afresh from the shape.
    CFORemoveSpotAction* p = new CFORemoveSpotAction(m_pModel, m_pShape);
    p->m_nIndex = m_nIndex;
    return p;
}

// --- dragging a point ---

CFOSizeSpotAction::CFOSizeSpotAction(CFODataModel* pModel, CFODrawShape* pShape, int nIndex, int dx, int dy)
    : CFOShapeAction(pModel, pShape), m_nExecutedIndex(nIndex), m_nIndex(nIndex), m_nDx(dx), m_nDy(dy)
{
}

CFOSizeSpotAction::~CFOSizeSpotAction()
{
}

void CFOSizeSpotAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_HANDLE_SIZE);
}

BOOL CFOSizeSpotAction::Execute()
{
    if (!m_pModel || !m_pShape)
        return FALSE;
    // Kept for GetUndoAction, which must address the same point that this run moved.
    m_nExecutedIndex = m_nIndex;
    SetUpdateFromShape();
    // The model's answer becomes the action's result, unlike adding and removing, which report
    // TRUE once there is a shape.
    return m_pModel->MoveShapePoint(m_pShape, m_nIndex, m_nDx, m_nDy);
}

CFOBaseAction* CFOSizeSpotAction::GetUndoAction() const
{
    // A drag of point 2 by (12, -5) is undone by dragging point 2 by (-12, 5).
    return new CFOSizeSpotAction(m_pModel, m_pShape, m_nExecutedIndex, -m_nDx, -m_nDy);
}

CFOBaseAction* CFOSizeSpotAction::GetRedoAction() const
{
    return new CFOSizeSpotAction(m_pModel, m_pShape, m_nIndex, m_nDx, m_nDy);
}

// --- dragging an anchor ---

CFOAnchorMoveAction::CFOAnchorMoveAction(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy)
    : CFOShapeAction(pModel, pShape), m_nDx(dx), m_nDy(dy)
{
}

CFOAnchorMoveAction::~CFOAnchorMoveAction()
{
}

void CFOAnchorMoveAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_HANDLE_SIZE);
}

// Measures the anchor before and after the move and stores the difference as the action's offset.
// The null checks also protect the derived classes' MoveAnchorOnPage and AnchorOnPage, which use
// the model and the shape without checking them.
BOOL CFOAnchorMoveAction::Execute()
{
    if (!m_pModel || !m_pShape)
        return FALSE;
    SetUpdateFromShape();
    const CPoint ptBefore = AnchorOnPage();
    // On failure the requested offset stays as it was, since no distance has been measured.
    if (!MoveAnchorOnPage(m_nDx, m_nDy))
        return FALSE;
    // A shape may hold its anchor within limits (the rounded rectangle's
    // stops at its centre): undo moves it back by the distance it really
    // went, not by the distance asked for.
    const CPoint ptAfter = AnchorOnPage();
    // Asked to move by 50 from x = 100 in a shape that stops the anchor at 130, the action ends up
    // with m_nDx = 30, so undo moves by -30 and returns to 100; -50 would overshoot to 50.
    m_nDx = ptAfter.x - ptBefore.x;
    m_nDy = ptAfter.y - ptBefore.y;
    return TRUE;
}

CFOBaseAction* CFOAnchorMoveAction::GetUndoAction() const
{
    // CreateSame is virtual, so the step has the same concrete class and moves the same anchor.
    // After Execute the offset negated here is the measured one.
    return CreateSame(-m_nDx, -m_nDy);
}

CFOBaseAction* CFOAnchorMoveAction::GetRedoAction() const
{
    // After a run that hit a limit, this repeats the distance covered and not the longer one first
    // asked for.
    return CreateSame(m_nDx, m_nDy);
}

// Writes the members of one concrete anchor action. page_move names a CFODataModel method and
// anchor a CFODrawShape getter; the two must concern the same anchor, because Execute measures
// with the getter what the method moved. A mismatched pair would compile, yet store a wrong offset
// and break undo.
#define FO_IMPLEMENT_ANCHOR_ACTION(class_name, type_code, page_move, anchor)                                      \
    IMPLEMENT_DYNAMIC(class_name, CFOAnchorMoveAction)                                                            \
    class_name::class_name(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy)                            \
        : CFOAnchorMoveAction(pModel, pShape, dx, dy)                                                             \
    {                                                                                                             \
    }                                                                                                             \
    class_name::~class_name()                                                                                     \
    {                                                                                                             \
    }                                                                                                             \
    int class_name::GetType() const                                                                               \
    {                                                                                                             \
        return type_code;                                                                                         \
    }                                                                                                             \
    CFOAnchorMoveAction* class_name::CreateSame(int dx, int dy) const                                             \
    {                                                                                                             \
        return new class_name(m_pModel, m_pShape, dx, dy);                                                        \
    }                                                                                                             \
    BOOL class_name::MoveAnchorOnPage(int dx, int dy)                                                             \
    {                                                                                                             \
        return m_pModel->page_move(m_pShape, dx, dy);                                                             \
    }                                                                                                             \
    CPoint class_name::AnchorOnPage() const                                                                       \
    {                                                                                                             \
        return m_pShape->anchor();                                                                                \
    }

// Each class named here also needs its FO_DECLARE_ANCHOR_ACTION line in the header, and its type
// code must match what GetType's callers expect for that anchor.
FO_IMPLEMENT_ANCHOR_ACTION(CFOMoveAnchorAction, FO_ACTION_MOVE_ANCHOR, MoveShapeAnchor, GetAnchor)
FO_IMPLEMENT_ANCHOR_ACTION(CFOMoveExtAnchorAction, FO_ACTION_MOVE_EXT_ANCHOR, MoveShapeExtAnchor, GetExtAnchor)
FO_IMPLEMENT_ANCHOR_ACTION(CFOMoveThirdAnchorAction, FO_ACTION_MOVE_THIRD_ANCHOR, MoveShapeThirdAnchor, GetThirdAnchor)
FO_IMPLEMENT_ANCHOR_ACTION(CFOMoveFourAnchorAction, FO_ACTION_MOVE_FOUR_ANCHOR, MoveShapeFourAnchor, GetFourAnchor)
FO_IMPLEMENT_ANCHOR_ACTION(CFOMoveFiveAnchorAction, FO_ACTION_MOVE_FIVE_ANCHOR, MoveShapeFiveAnchor, GetFiveAnchor)

// --- what the views follow ---

void CFOAddSpotAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}

void CFORemoveSpotAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}

void CFOSizeSpotAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}

// An anchor moves the shape's attached links and labels wherever they are.
void CFOAnchorMoveAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    // The rectangle Execute took covers the shape's own area, so it is not used here.
    change.SetRepaint(CFOActionChange::kRepaintWholeView);
}
