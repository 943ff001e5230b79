/*
 * Swaps a tab shape's pages and side as one step that can be undone. Page lists are cloned on the
 * way in and out, so the shape can change its pages without altering what the action remembers.
 * Undo and redo are new actions of the same class, built from the saved and the new state.
 */
#include "engine/controls/FOTabPagesAction.h"

#include "engine/controls/FOTabShape.h"
#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"

IMPLEMENT_DYNAMIC(CFOTabPagesAction, CFOShapeAction)

CFOTabPagesAction::CFOTabPagesAction(CFODataModel* pModel, CFOTabShape* pShape, CFOTabPageList pages,
                                     int nOrientation)
    : CFOShapeAction(pModel, pShape), m_pages(std::move(pages)), m_nOrientation(nOrientation),
      m_nBeforeOrientation(nOrientation)
{
}

CFOTabPagesAction::~CFOTabPagesAction() = default;

CFOTabShape* CFOTabPagesAction::GetTab() const
{
    return dynamic_cast<CFOTabShape*>(m_pShape);
}

void CFOTabPagesAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_SHAPE_PROPERTY);
}

BOOL CFOTabPagesAction::Execute()
{
    CFOTabShape* pTab = GetTab();
    if (!pTab)
        return FALSE;
    SetUpdateFromShape();
    // Has to come before SetPages, or undo would save the new pages as the old ones.
    m_before = FOClonePages(pTab->GetPages());
    m_nBeforeOrientation = pTab->GetOrientation();
    pTab->SetPages(FOClonePages(m_pages));
    pTab->SetOrientation(m_nOrientation);
    if (m_pModel)
        m_pModel->SetModifiedFlag(TRUE);
    return TRUE;
}

CFOBaseAction* CFOTabPagesAction::GetUndoAction() const
{
    // Meaningful only after Execute: until then m_before is empty and the saved side equals the
    // new one.
    return new CFOTabPagesAction(m_pModel, GetTab(), FOClonePages(m_before), m_nBeforeOrientation);
}

CFOBaseAction* CFOTabPagesAction::GetRedoAction() const
{
    return new CFOTabPagesAction(m_pModel, GetTab(), FOClonePages(m_pages), m_nOrientation);
}

void CFOTabPagesAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}
