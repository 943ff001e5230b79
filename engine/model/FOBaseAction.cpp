/*
 * Gives undoable steps their shared defaults and the rectangle arithmetic behind their repaint
 * areas. A list's area unites the inflated point bounds of its shapes; SetUpdateRect then adds the
 * bounds of the page's links and stores the result. An action that overrides neither Execute nor
 * DescribeChange succeeds and reports no change.
 */
#include "engine/model/FOBaseAction.h"

#include "engine/model/FOActionChange.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/base/FOGeometry.h"

IMPLEMENT_DYNAMIC(CFOBaseAction, CObject)
IMPLEMENT_DYNAMIC(CFOAction, CFOBaseAction)

CRect FOInflated(const CRect& rc, int n)
{
    // For example, (10, 10, 20, 20) with n = 3 becomes (7, 7, 23, 23).
    return CRect(rc.left - n, rc.top - n, rc.right + n, rc.bottom + n);
}

CRect FOUnion(const CRect& a, const CRect& b)
{
    POINT out[2];
    FOUnionRect(out, a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
    return CRect(out[0], out[1]);
}

CFOBaseAction::CFOBaseAction() : m_bStopFlag(TRUE)
{
}

CFOBaseAction::~CFOBaseAction()
{
}

BOOL CFOBaseAction::Execute()
{
    return TRUE;
}

CFOAction::CFOAction(CFODataModel* pModel) : m_rcUpdate(0, 0, 0, 0), m_pModel(pModel)
{
}

CFOAction::~CFOAction()
{
}

void CFOAction::SetUpdateRect(const CRect& rc)
{
    // The links are measured at the moment of this call, so calling it before the page changes
    // records where they were.
    m_rcUpdate = m_pModel ? FOUnion(m_pModel->GetLinksBounds(), rc) : rc;
}

CRect CFOAction::GetShapesBoundRect(const CFOCompList& shapes)
{
    return FOShapeListBounds(
        shapes, [](const CFODrawShape& s) { return FOInflated(s.GetPointsBoundRect(), s.GetExtraMargin()); },
        FO_BOUNDS_UNION);
}

void CFOBaseAction::DescribeChange(CFOActionChange& change) const
{
    (void)change;
}
