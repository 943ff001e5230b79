/*
 * Recolours one shape, or the page together with its outline shape, as undoable steps. Execute
 * reads the colours in force and then sets the new ones. The undo action receives the remembered
 * old pair as its new pair, and the redo action receives the same new pair again. Execute
 * therefore has to succeed before GetUndoAction is of use, since the old colours start at 0, which
 * is black.
 */
#include "engine/model/FOColorActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"

IMPLEMENT_DYNAMIC(CFOColorChangeAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOFormColorChangeAction, CFOShapeAction)

CFOColorChangeAction::CFOColorChangeAction(CFODataModel* pModel, CFODrawShape* pShape, COLORREF crFill,
                                           COLORREF crText)
    : CFOShapeAction(pModel, pShape), m_crNewFill(crFill), m_crOldFill(0), m_crNewText(crText), m_crOldText(0)
{
}

CFOColorChangeAction::~CFOColorChangeAction()
{
}

void CFOColorChangeAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_BACK_COLOR);
}

BOOL CFOColorChangeAction::Execute()
{
    CFOCompProperties* pRecord = m_pShape ? m_pShape->GetDefaultProperty() : nullptr;
    if (!pRecord)
        return FALSE;
    // Both old colours are read before the setters below overwrite them; read afterwards, they
    // would make undo apply the new colours again.
    m_crOldText = pRecord->GetTextColor();
    m_crOldFill = pRecord->GetFillColor();
    pRecord->SetTextColor(m_crNewText);
    pRecord->ResetFillBrush();
    pRecord->SetFillColor(m_crNewFill);
    return TRUE;
}

CFOBaseAction* CFOColorChangeAction::GetUndoAction() const
{
    // If the fill went from red to blue, the inverse gets red as its new fill and, when it runs,
    // remembers blue as its old one.
    return new CFOColorChangeAction(m_pModel, m_pShape, m_crOldFill, m_crOldText);
}

CFOBaseAction* CFOColorChangeAction::GetRedoAction() const
{
    return new CFOColorChangeAction(m_pModel, m_pShape, m_crNewFill, m_crNewText);
}

CFOFormColorChangeAction::CFOFormColorChangeAction(CFODataModel* pModel, CFODrawShape* pOutline, COLORREF crPage,
                                                   COLORREF crText)
    : CFOShapeAction(pModel, pOutline), m_crNewPage(crPage), m_crOldPage(0), m_crNewText(crText), m_crOldText(0)
{
}

CFOFormColorChangeAction::~CFOFormColorChangeAction()
{
}

void CFOFormColorChangeAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_FORM_COLOR);
}

BOOL CFOFormColorChangeAction::Execute()
{
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    if (!pForm)
        return FALSE;
    // Only the form's colours are remembered. The outline shape is given the same pair as the
    // form, on undo as well.
    m_crOldText = pForm->GetTextColor();
    m_crOldPage = pForm->GetPageColor();
    return m_pModel->SetShapeAndFormColors(m_pShape, m_crNewPage, m_crNewText);
}

CFOBaseAction* CFOFormColorChangeAction::GetUndoAction() const
{
    return new CFOFormColorChangeAction(m_pModel, m_pShape, m_crOldPage, m_crOldText);
}

CFOBaseAction* CFOFormColorChangeAction::GetRedoAction() const
{
    return new CFOFormColorChangeAction(m_pModel, m_pShape, m_crNewPage, m_crNewText);
}

// --- what the views follow ---

void CFOColorChangeAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    // Assigned after SelectShape, so this mode stands whatever that call has set.
    change.m_selection = CFOActionChange::kSelectIfVisible;
    change.SetRepaint(CFOActionChange::kRepaintShapes);
}

void CFOFormColorChangeAction::DescribeChange(CFOActionChange& change) const
{
    // The page colour lies behind everything, so repainting single shapes would not be enough. No
    // selection is requested.
    change.SetRepaint(CFOActionChange::kRepaintWholeView);
}
