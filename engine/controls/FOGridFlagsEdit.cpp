/*
 * Sets three display flags on whichever grid is passed to Apply and can produce the edit that
 * reverses or repeats it. It keeps no pointer to the grid, only the two sets of flags.
 */
#include "engine/controls/FOGridFlagsEdit.h"

#include "engine/controls/FOGridShape.h"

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

CFOGridFlagsEdit::CFOGridFlagsEdit(const FOGridFlags& flags) : m_new(flags), m_old(flags)
{
}

BOOL CFOGridFlagsEdit::Apply(CFODrawShape* pShape)
{
    CFOGridShape* pGrid = dynamic_cast<CFOGridShape*>(pShape);
    if (!pGrid)
        return FALSE;
    m_old = FOGridFlags::Of(*pGrid);
    m_new.ApplyTo(*pGrid);
    return TRUE;
}

std::unique_ptr<CFOShapeEdit> CFOGridFlagsEdit::Inverse() const
{
    // Only meaningful after Apply has succeeded, because m_old starts out equal to m_new.
    return std::make_unique<CFOGridFlagsEdit>(m_old);
}

std::unique_ptr<CFOShapeEdit> CFOGridFlagsEdit::Repeat() const
{
    return std::make_unique<CFOGridFlagsEdit>(m_new);
}

