/*
 * Joins the rectangles of a shape list, with the caller choosing how each is measured and joined;
 * an empty list gives the zero rectangle.
 */
#include "engine/model/FOShapeBounds.h"

#include "engine/model/FOBaseAction.h"
#include "engine/base/FOCompList.h"
#include "engine/shapes/FODrawShape.h"

#include <algorithm>

namespace {
// Unlike UnionRect, this also counts rectangles without width or height, such as a vertical
// line's.
CRect Enclose(const CRect& a, const CRect& b)
{
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}
}

CRect FOShapeListBounds(const CFOCompList& shapes, const std::function<CRect(const CFODrawShape&)>& rectOf,
                        FO_BOUNDS_RULE rule)
{
    const BOOL bAfterNull = rule == FO_BOUNDS_ENCLOSE_AFTER_NULL || rule == FO_BOUNDS_UNION_RECT_AFTER_NULL;
    CRect rc(0, 0, 0, 0);
    BOOL bFirst = TRUE;
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        const CFODrawShape* pShape = static_cast<const CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape)
            continue;
        const CRect r = rectOf(*pShape);
        // The after-null rules start afresh while the result is all zeros. For (0,0,0,0) then
        // (10,10,20,20), they give (10,10,20,20), while plain enclosing gives (0,0,20,20).
        if (bAfterNull ? rc.IsRectNull() : bFirst)
            rc = r;
        else if (rule == FO_BOUNDS_UNION)
            rc = FOUnion(rc, r);
        else if (rule == FO_BOUNDS_ENCLOSE || rule == FO_BOUNDS_ENCLOSE_AFTER_NULL)
            rc = Enclose(rc, r);
        else
            rc.UnionRect(rc, r);
        bFirst = FALSE;
    }
    return rc;
}

// Swaps reversed edges in a copy, so (30,10,5,20) becomes (5,10,30,20); it can serve as rectOf
// above.
CRect FONormalizedRect(const CFODrawShape& shape)
{
    CRect rc = shape.GetRect();
    rc.NormalizeRect();
    return rc;
}
