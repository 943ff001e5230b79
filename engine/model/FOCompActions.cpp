/*
 * Inserts shapes into a page's model and removes them, as undoable steps that are each other's
 * inverse. Execute leaves the work to the model and turns its answer into success or failure; undo
 * builds the opposite action and redo the same kind, both over the same shape pointers. The list
 * variants share a base that holds the shapes, and they record an update rectangle before the
 * model changes. DescribeChange tells the views what to select or repaint.
 */
#include "engine/model/FOCompActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawShape.h"

IMPLEMENT_DYNAMIC(CFOAddCompAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFORemoveCompAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOCompsAction, CFOAction)
IMPLEMENT_DYNAMIC(CFOAddCompsAction, CFOCompsAction)
IMPLEMENT_DYNAMIC(CFORemoveCompsAction, CFOCompsAction)

// --- one shape ---

CFOAddCompAction::CFOAddCompAction(CFODataModel* pModel, CFODrawShape* pShape) : CFOShapeAction(pModel, pShape)
{
}

CFOAddCompAction::~CFOAddCompAction()
{
}

void CFOAddCompAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_ADD_SHAPE);
}

BOOL CFOAddCompAction::Execute()
{
    // Without a model the step fails and nothing is inserted.
    return m_pModel && m_pModel->InsertShape(m_pShape);
}

CFOBaseAction* CFOAddCompAction::GetUndoAction() const
{
    return new CFORemoveCompAction(m_pModel, m_pShape);
}

CFOBaseAction* CFOAddCompAction::GetRedoAction() const
{
    return new CFOAddCompAction(m_pModel, m_pShape);
}

CFORemoveCompAction::CFORemoveCompAction(CFODataModel* pModel, CFODrawShape* pShape)
    : CFOShapeAction(pModel, pShape)
{
}

CFORemoveCompAction::~CFORemoveCompAction()
{
}

void CFORemoveCompAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_REMOVE_SHAPE);
}

BOOL CFORemoveCompAction::Execute()
{
    return m_pModel && m_pModel->RemoveShape(m_pShape);
}

CFOBaseAction* CFORemoveCompAction::GetUndoAction() const
{
    return new CFOAddCompAction(m_pModel, m_pShape);
}

CFOBaseAction* CFORemoveCompAction::GetRedoAction() const
{
    return new CFORemoveCompAction(m_pModel, m_pShape);
}

// --- a list ---

CFOCompsAction::CFOCompsAction(CFODataModel* pModel, const CFOCompList& shapes)
    : CFOAction(pModel), m_shapes(shapes.GetCount() > 0 ? shapes.GetCount() : 1)
{
    // The number given to m_shapes above is the shape count, or 1 for an empty list, so it is
    // never 0.
    m_shapes.AddTailList(&shapes);
}

CFOCompsAction::~CFOCompsAction()
{
}

void CFOCompsAction::AddShape(CFODrawShape* pShape)
{
    // Null and a shape already listed are ignored. AddShapes makes neither check itself before
    // appending its list.
    if (pShape && !m_shapes.Find(pShape))
        m_shapes.AddTail(pShape);
}

void CFOCompsAction::AddShapes(const CFOCompList& shapes)
{
    m_shapes.AddTailList(&shapes);
}

void CFOCompsAction::RemoveShape(CFODrawShape* pShape)
{
    // A shape that is not listed leaves the list unchanged; one listed twice loses one entry per
    // call.
    if (POSITION pos = m_shapes.Find(pShape))
        m_shapes.RemoveAt(pos);
}

void CFOCompsAction::RemoveAllShapes()
{
    m_shapes.RemoveAll();
}

CFOAddCompsAction::CFOAddCompsAction(CFODataModel* pModel, const CFOCompList& shapes)
    : CFOCompsAction(pModel, shapes), m_bKeepNames(FALSE)
{
}

CFOAddCompsAction::~CFOAddCompsAction()
{
}

void CFOAddCompsAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_ADD_SHAPES);
}

BOOL CFOAddCompsAction::Execute()
{
    if (!m_pModel)
        return FALSE;
    // Taken before the insertion, so the link bounds are those of the page without the new shapes;
    // the shapes' own bounds come from the list.
    SetUpdateRect(GetShapesBoundRect(m_shapes));
    // Partial success counts: with 2 of 5 shapes inserted this is TRUE, with none it is FALSE.
    return m_pModel->InsertShapes(m_shapes, m_bKeepNames) > 0;
}

CFOBaseAction* CFOAddCompsAction::GetUndoAction() const
{
    return new CFORemoveCompsAction(m_pModel, m_shapes);
}

CFOBaseAction* CFOAddCompsAction::GetRedoAction() const
{
    CFOAddCompsAction* pRepeat = new CFOAddCompsAction(m_pModel, m_shapes);
    // A new action starts with m_bKeepNames FALSE, so the setting must be handed on, or repeating
    // a restoration would give the shapes new names.
    pRepeat->SetKeepNames(m_bKeepNames);
    return pRepeat;
}

CFORemoveCompsAction::CFORemoveCompsAction(CFODataModel* pModel, const CFOCompList& shapes)
    : CFOCompsAction(pModel, shapes)
{
}

CFORemoveCompsAction::~CFORemoveCompsAction()
{
}

void CFORemoveCompsAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_REMOVE_SHAPES);
}

BOOL CFORemoveCompsAction::Execute()
{
    if (!m_pModel)
        return FALSE;
    // This must come before RemoveShapes: once the shapes are gone, the bounds of the remaining
    // links might no longer cover the area to repaint.
    SetUpdateRect(GetShapesBoundRect(m_shapes));
    return m_pModel->RemoveShapes(m_shapes) > 0;
}

CFOBaseAction* CFORemoveCompsAction::GetUndoAction() const
{
    CFOAddCompsAction* pInverse = new CFOAddCompsAction(m_pModel, m_shapes);
    pInverse->SetKeepNames(TRUE);
    return pInverse;
}

CFOBaseAction* CFORemoveCompsAction::GetRedoAction() const
{
    return new CFORemoveCompsAction(m_pModel, m_shapes);
}

// --- what the views follow ---

void CFOAddCompAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetAddition();
}

// Nothing stays selected, so the form's size handle shows again.
void CFORemoveCompAction::DescribeChange(CFOActionChange& change) const
{
    change.SetRemoval();
    change.RepaintShape(m_pShape);
}

void CFOAddCompsAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShapes(m_shapes);
    change.SetAddition();
}

void CFORemoveCompsAction::DescribeChange(CFOActionChange& change) const
{
    change.SetRemoval();
    // The action's list still holds the shapes after they have left the page, so the views can be
    // told which ones to paint over.
    change.RepaintShapes(m_shapes);
}
