/*
 * Swaps three display flags of one grid as a single step of the page model. Execute first reads
 * the grid's current flags into m_old and then writes m_new, so the undo and redo actions are
 * simply new actions of the same class carrying one set or the other.
 */
#include "engine/controls/FOGridFlagsAction.h"

#include "engine/controls/FOGridShape.h"
#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"

IMPLEMENT_DYNAMIC(CFOGridFlagsAction, CFOShapeAction)

namespace {
// Not one of the page model's own kinds: views treat it by what
// DescribeChange says.
const int kGridFlagsActionType = 80;
}

FOGridFlags FOGridFlags::Of(const CFOGridShape& grid)
{
    return FOGridFlags{grid.m_bHeaderColumn, grid.m_bHeaderRow, grid.m_bGridLines};
}

void FOGridFlags::ApplyTo(CFOGridShape& grid) const
{
    grid.m_bHeaderColumn = bColumnHeader;
    grid.m_bHeaderRow = bRowHeader;
    grid.m_bGridLines = bGridLines;
}

CFOGridFlagsAction::CFOGridFlagsAction(CFODataModel* pModel, CFOGridShape* pGrid, const FOGridFlags& flags)
    : CFOShapeAction(pModel, pGrid), m_new(flags), m_old(flags)
{
}

CFOGridShape* CFOGridFlagsAction::Grid() const
{
    return dynamic_cast<CFOGridShape*>(m_pShape);
}

int CFOGridFlagsAction::GetType() const
{
    return kGridFlagsActionType;
}

BOOL CFOGridFlagsAction::Execute()
{
    CFOGridShape* pGrid = Grid();
    if (!pGrid)
        return FALSE;
    // The old flags must be read before the new ones go in. Until this has run, m_old equals
    // m_new, so an undo action made earlier would only set the new flags again.
    m_old = FOGridFlags::Of(*pGrid);
    m_new.ApplyTo(*pGrid);
    SetUpdateFromShape();
    return TRUE;
}

CFOBaseAction* CFOGridFlagsAction::GetUndoAction() const
{
    return new CFOGridFlagsAction(m_pModel, Grid(), m_old);
}

CFOBaseAction* CFOGridFlagsAction::GetRedoAction() const
{
    return new CFOGridFlagsAction(m_pModel, Grid(), m_new);
}

void CFOGridFlagsAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_BOOL);
}

void CFOGridFlagsAction::DescribeChange(CFOActionChange& change) const
{
    change.m_selection = CFOActionChange::kSelectShapes;
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}
