/*
 * Runs one CFOShapeEdit on a shape and builds the undo and redo steps from that edit. Execute
 * takes the repaint rectangle, applies the edit and then marks the model modified; DescribeChange
 * hands the rectangle on to the views, so it belongs after Execute. Undo and redo steps own
 * separate edit objects, made by Inverse and Repeat.
 */
#include "engine/model/FOShapeEditAction.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"

IMPLEMENT_DYNAMIC(CFOShapeEditAction, CFOShapeAction)

namespace {
// Not one of the page model's own kinds: views treat it by what
// DescribeChange says.
const int kShapeEditActionType = 80;
}

CFOShapeEditAction::CFOShapeEditAction(CFODataModel* pModel, CFODrawShape* pShape,
                                       std::unique_ptr<CFOShapeEdit> pEdit)
    : CFOShapeAction(pModel, pShape), m_pEdit(std::move(pEdit))
{
}

CFOShapeEditAction::~CFOShapeEditAction() = default;

int CFOShapeEditAction::GetType() const
{
    return kShapeEditActionType;
}

BOOL CFOShapeEditAction::Execute()
{
    if (!m_pEdit || !m_pShape)
        return FALSE;
    // Taken before Apply, while the shape still has its old outline.
    SetUpdateFromShape();
    if (!m_pEdit->Apply(m_pShape))
        return FALSE;
    // Reached only when Apply succeeded, so a refused edit does not mark the page.
    if (m_pModel)
        m_pModel->SetModifiedFlag(TRUE);
    return TRUE;
}

CFOBaseAction* CFOShapeEditAction::GetUndoAction() const
{
    // Without an edit the new step has none either, and its Execute returns FALSE.
    return new CFOShapeEditAction(m_pModel, m_pShape, m_pEdit ? m_pEdit->Inverse() : nullptr);
}

CFOBaseAction* CFOShapeEditAction::GetRedoAction() const
{
    return new CFOShapeEditAction(m_pModel, m_pShape, m_pEdit ? m_pEdit->Repeat() : nullptr);
}

void CFOShapeEditAction::GetDescription(CString& strDesc) const
{
    const bool bFlag = m_pEdit && m_pEdit->GetKind() == CFOShapeEdit::kFlagChange;
    strDesc = FOActionText(bFlag ? IDS_FO_ACTION_BOOL : IDS_FO_ACTION_SHAPE_PROPERTY);
}

void CFOShapeEditAction::DescribeChange(CFOActionChange& change) const
{
    if (m_pEdit && m_pEdit->SelectsShape())
        change.m_selection = CFOActionChange::kSelectShapes;
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}
