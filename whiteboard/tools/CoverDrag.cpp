/*
 * Measures a drag step but leaves the anchor for Accept to move.
 */
#include "whiteboard/tools/CoverDrag.h"

BOOL CCoverDrag::Step(UINT nFlags, CPoint point, CSize* pStep) const
{
    if (!IsActive() || !(nFlags & MK_LBUTTON) || point == m_ptLast)
        return FALSE;
    *pStep = point - m_ptLast;
    return TRUE;
}
