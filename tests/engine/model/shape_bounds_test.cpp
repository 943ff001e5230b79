// The rectangle around a list of shapes under each caller's rule: how the
// first rectangle, an all-zero one and an empty one count.
#include "engine/base/FOCompList.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/shapes/FORectShape.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// Builds one shape list per table row and compares the rectangle found around it with the row's
// expected one. The shapes' own rectangles play no part: a callback looks each shape up in a map
// and hands over the rectangle the row gives it, so a row can feed in flat or all-zero values
// directly. The same inputs recur under different rules, which shows where the rules part ways.
TEST(FOShapeListBounds, EachRuleTreatsZeroAndEmptyRectanglesItsOwnWay)
{
    const CRect zero(0, 0, 0, 0);
    const CRect a(10, 10, 20, 20), b(30, 5, 40, 15);
    // Top equals bottom, so the rectangle has width but no height. A union ignores it, while an
    // enclosing rule still stretches to its edges: with a it gives left 5, right 60 and bottom 50.
    const CRect flat(5, 50, 60, 50); // empty, not all zero
    struct Row
    {
        const char* what;
        FO_BOUNDS_RULE rule;
        std::vector<CRect> rects;
        CRect expected;
    };
    const Row rows[] = {
        { "no shapes: all zero", FO_BOUNDS_UNION, {}, zero },
        { "no shapes: all zero", FO_BOUNDS_ENCLOSE_AFTER_NULL, {}, zero },
        { "union skips an all-zero member", FO_BOUNDS_UNION, { a, zero, b }, CRect(10, 5, 40, 20) },
        { "union takes an all-zero first member, then drops it", FO_BOUNDS_UNION, { zero, a }, a },
        { "union drops a flat member", FO_BOUNDS_UNION, { a, CRect(15, 15, 15, 15) }, a },
        { "enclose counts the origin of an all-zero member", FO_BOUNDS_ENCLOSE, { a, zero, b }, CRect(0, 0, 40, 20) },
        { "enclose keeps an all-zero first member", FO_BOUNDS_ENCLOSE, { zero, a }, CRect(0, 0, 20, 20) },
        { "after null, an all-zero start is replaced", FO_BOUNDS_ENCLOSE_AFTER_NULL, { zero, a, b },
          CRect(10, 5, 40, 20) },
        { "after null, a later all-zero member counts", FO_BOUNDS_ENCLOSE_AFTER_NULL, { a, zero },
          CRect(0, 0, 20, 20) },
        { "union rect skips an empty member", FO_BOUNDS_UNION_RECT, { a, flat, b }, CRect(10, 5, 40, 20) },
        { "enclose counts an empty member", FO_BOUNDS_ENCLOSE, { a, flat }, CRect(5, 10, 60, 50) },
        { "union rect after null", FO_BOUNDS_UNION_RECT_AFTER_NULL, { zero, a, b }, CRect(10, 5, 40, 20) },
    };
    for (const Row& row : rows)
    {
        CFOCompList list;
        std::map<const CFODrawShape*, CRect> rectOf;
        for (const CRect& rc : row.rects)
        {
            // The shape's real rectangle is the same in each row and differs from those in the
            // table, so a result taken from the shape instead of the callback would show up.
            CFORectShape* p = new CFORectShape;
            p->AddRef();
            p->Create(CRect(0, 0, 10, 10), CString());
            rectOf[p] = rc;
            list.AddTail(p);
            // Drops the creating reference; the list's own keeps the shape alive while its address
            // serves as a map key.
            p->Release();
        }
        list.AddTail(nullptr); // a null member is skipped under every rule
        const CRect rc =
            FOShapeListBounds(list, [&](const CFODrawShape& s) { return rectOf.at(&s); }, row.rule);
        EXPECT_TRUE(rc == row.expected) << row.what << ": (" << rc.left << ", " << rc.top << ", " << rc.right
                                        << ", " << rc.bottom << ")";
    }
}
