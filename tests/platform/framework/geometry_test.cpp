/*
 * Checks the arithmetic of rectangles, points and sizes; no window or DC is needed. Where an
 * operation has many cases, a table pairs inputs with expected results and a loop runs each row,
 * for intersection and union through the method, the operator and the compound assignment alike. A
 * rectangle contains its left and top edges but not its right and bottom ones, which explains the
 * results for touching edges, zero widths and hit tests. Other tests change one object step by
 * step, so their expected values depend on the order of the statements.
 */
#include "framework/Geometry.h"
#include <gtest/gtest.h>

namespace {

::testing::AssertionResult RectIs(const CRect& actual, int l, int t, int r, int b)
{
    // Compares the edges one by one, so the check does not rest on CRect's own comparison.
    if (actual.left == l && actual.top == t && actual.right == r && actual.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.left << "," << actual.top << ","
                                         << actual.right << "," << actual.bottom << ")";
}

TEST(CRect, NormalizesReversedEdges)
{
    struct Case { CRect in; CRect out; };
    const Case cases[] = {
        {CRect(10, 20, 0, 5), CRect(0, 5, 10, 20)},   // both reversed, as from a drag up-left
        {CRect(10, 0, 0, 5), CRect(0, 0, 10, 5)},
        {CRect(0, 20, 10, 5), CRect(0, 5, 10, 20)},
        {CRect(0, 0, 10, 5), CRect(0, 0, 10, 5)},
        {CRect(-5, -5, -10, -10), CRect(-10, -10, -5, -5)},
    };
    for (const Case& c : cases)
    {
        CRect r = c.in;
        // Each axis is put in order by itself: (10, 0, 0, 5) swaps only left and right and becomes
        // (0, 0, 10, 5).
        r.NormalizeRect();
        EXPECT_TRUE(RectIs(r, c.out.left, c.out.top, c.out.right, c.out.bottom));
        EXPECT_GE(r.Width(), 0);
        EXPECT_GE(r.Height(), 0);
    }
}

TEST(CRect, IntersectsAndUnitesLikeTheApi)
{
    struct Case { CRect a, b; BOOL intersects; CRect intersection; CRect unionRect; };
    // An intersection takes the larger left and top and the smaller right and bottom: in the first
    // row 5, 5, 10, 10. A union does the reverse, but ignores an empty rectangle, so the row with
    // the empty b gives back a.
    const Case cases[] = {
        {CRect(0, 0, 10, 10), CRect(5, 5, 15, 15), TRUE, CRect(5, 5, 10, 10), CRect(0, 0, 15, 15)},
        {CRect(0, 0, 10, 10), CRect(2, 3, 4, 5), TRUE, CRect(2, 3, 4, 5), CRect(0, 0, 10, 10)},
        {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), FALSE, CRect(), CRect(0, 0, 20, 10)},  // shared edge
        {CRect(0, 0, 10, 10), CRect(20, 20, 30, 30), FALSE, CRect(), CRect(0, 0, 30, 30)},
        {CRect(0, 0, 10, 10), CRect(5, 5, 5, 20), FALSE, CRect(), CRect(0, 0, 10, 10)},     // empty b
        {CRect(-10, -10, 0, 0), CRect(-5, -20, 5, -5), TRUE, CRect(-5, -10, 0, -5), CRect(-10, -20, 5, 0)},
    };
    for (const Case& c : cases)
    {
        // Starts with other values, so the rows without an overlap also show that the result is
        // reset to zeros.
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(c.intersects, r.IntersectRect(&c.a, &c.b));
        EXPECT_TRUE(r == c.intersection);
        EXPECT_TRUE((c.a & c.b) == c.intersection);
        EXPECT_TRUE((c.a | c.b) == c.unionRect);
        CRect u;
        u.UnionRect(c.a, c.b);
        EXPECT_TRUE(u == c.unionRect);
        // The compound forms change their left side, so they work on copies.
        CRect in = c.a;
        in &= c.b;
        EXPECT_TRUE(in == c.intersection);
        CRect un = c.a;
        un |= c.b;
        EXPECT_TRUE(un == c.unionRect);
    }
    CRect bothEmpty;
    // The second rectangle has height but no width, so both are empty and there is nothing to
    // unite.
    EXPECT_FALSE(bothEmpty.UnionRect(CRect(), CRect(3, 3, 3, 9)));
    EXPECT_TRUE(bothEmpty.IsRectEmpty());
}

TEST(CRect, SubtractsOnlyWholeStrips)
{
    CRect r;
    // The result must be a single rectangle. The strip spans the full width, so the top can move
    // from 0 to 4; a hole in the middle would leave a ring, so there the first rectangle is kept
    // whole.
    EXPECT_TRUE(r.SubtractRect(CRect(0, 0, 10, 10), CRect(0, 0, 10, 4)));
    EXPECT_TRUE(RectIs(r, 0, 4, 10, 10));
    EXPECT_TRUE(r.SubtractRect(CRect(0, 0, 10, 10), CRect(3, 3, 6, 6)));  // hole: unchanged
    EXPECT_TRUE(RectIs(r, 0, 0, 10, 10));
    // The second rectangle covers the first completely, so nothing is left and the call returns
    // FALSE.
    EXPECT_FALSE(r.SubtractRect(CRect(0, 0, 10, 10), CRect(-1, -1, 11, 11)));
    EXPECT_TRUE(r.IsRectEmpty());
}

TEST(CRect, HitTestExcludesRightAndBottom)
{
    const CRect r(0, 0, 10, 5);
    struct Case { CPoint p; BOOL inside; };
    const Case cases[] = {
        {CPoint(0, 0), TRUE}, {CPoint(9, 4), TRUE}, {CPoint(10, 4), FALSE},
        {CPoint(9, 5), FALSE}, {CPoint(-1, 2), FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, r.PtInRect(c.p)) << c.p.x << "," << c.p.y;
    // With left at 10 and right at 0, no x is both at least 10 and below 0.
    EXPECT_FALSE(CRect(10, 0, 0, 5).PtInRect(CPoint(5, 2)));  // not normalised: nothing inside
}

// Null means that all four edges are zero; empty means that the width or height is zero or
// negative, as with (5, 5, 0, 9), whose width is -5.
TEST(CRect, EmptyAndNullAreDifferent)
{
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect(5, 5, 0, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
}

TEST(CRect, ResizesAndMoves)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(20, r.Width());
    EXPECT_EQ(40, r.Height());
    EXPECT_TRUE(r.Size() == CSize(20, 40));
    EXPECT_TRUE(r.CenterPoint() == CPoint(20, 40));
    // The middle is -1.5 and is rounded towards zero, not down to -2.
    EXPECT_TRUE(CRect(-3, -3, 0, 0).CenterPoint() == CPoint(-1, -1));

    // Two values apply to both sides of each axis: left goes from 10 to 8 and right from 30 to 32.
    // Four values apply to left, top, right and bottom in turn. Each deflate undoes the inflate
    // before it.
    r.InflateRect(2, 3);
    EXPECT_TRUE(RectIs(r, 8, 17, 32, 63));
    r.DeflateRect(2, 3);
    EXPECT_TRUE(RectIs(r, 10, 20, 30, 60));
    r.InflateRect(1, 2, 3, 4);
    EXPECT_TRUE(RectIs(r, 9, 18, 33, 64));
    r.DeflateRect(CRect(1, 2, 3, 4));
    EXPECT_TRUE(RectIs(r, 10, 20, 30, 60));

    r.MoveToXY(0, 0);
    EXPECT_TRUE(RectIs(r, 0, 0, 20, 40));
    // Moving one axis keeps the size of 20 by 40, so right becomes 15 and, after the next line,
    // bottom 47.
    r.MoveToX(-5);
    r.MoveToY(7);
    EXPECT_TRUE(RectIs(r, -5, 7, 15, 47));
    r.OffsetRect(5, -7);
    EXPECT_TRUE(RectIs(r, 0, 0, 20, 40));

    EXPECT_TRUE(RectIs(r + CPoint(1, 2), 1, 2, 21, 42));
    EXPECT_TRUE(RectIs(r - CSize(1, 2), -1, -2, 19, 38));
    const CRect border(1, 1, 1, 1);
    // Passing an address selects the overload that takes a rectangle, which moves each edge
    // outwards instead of shifting the whole.
    EXPECT_TRUE(RectIs(r + &border, -1, -1, 21, 41));   // a rect inflates
    EXPECT_TRUE(RectIs(r - &border, 1, 1, 19, 39));
    // With the point on the left, a rectangle's address means a shift again, not an inflation.
    EXPECT_TRUE(RectIs(CPoint(3, 4) + &r, 3, 4, 23, 44));

    r.SetRect(1, 2, 3, 4);
    EXPECT_TRUE(RectIs(r, 1, 2, 3, 4));
    r.SetRectEmpty();
    EXPECT_TRUE(r.IsRectNull());
}

TEST(CRect, CornersAreViewsOfTheEdges)
{
    CRect r(1, 2, 3, 4);
    // Both corners are references into the rectangle, so changing them changes its edges: bottom
    // right goes from (3, 4) to (13, 14).
    r.TopLeft() = CPoint(-1, -2);
    r.BottomRight().Offset(10, 10);
    EXPECT_TRUE(RectIs(r, -1, -2, 13, 14));
    RECT raw = {5, 6, 7, 8};
    r.CopyRect(&raw);
    EXPECT_TRUE(r.EqualRect(&raw));
    LPRECT asPointer = r;        // passes straight to APIs
    // The pointer is the address of r itself, so an API that writes through it changes r.
    EXPECT_EQ(static_cast<RECT*>(&r), asPointer);
    // A size is added to the corner, giving 1 + 3 and 2 + 4, while a second point is taken as the
    // opposite corner.
    EXPECT_TRUE(CRect(CPoint(1, 2), CSize(3, 4)) == CRect(1, 2, 4, 6));
    EXPECT_TRUE(CRect(CPoint(1, 2), CPoint(3, 4)) == CRect(1, 2, 3, 4));
}

TEST(CPointAndSize, Arithmetic)
{
    CPoint p(3, 4);
    p.Offset(1, 1);
    EXPECT_TRUE(p == CPoint(4, 5));
    // From (4, 5) this gives (5, 7), and the next line brings it to (3, 5).
    p += CSize(1, 2);
    p -= CPoint(2, 2);
    EXPECT_TRUE(p == CPoint(3, 5));
    EXPECT_TRUE(p - CPoint(1, 1) == CSize(2, 4));    // point - point is a size
    EXPECT_TRUE(p + CSize(1, 1) == CPoint(4, 6));
    EXPECT_TRUE(p - CSize(1, 1) == CPoint(2, 4));
    EXPECT_TRUE(-p == CPoint(-3, -5));
    EXPECT_TRUE(p != CPoint(0, 0));

    CSize s(2, 3);
    s += CSize(1, 1);
    EXPECT_TRUE(s == CSize(3, 4));
    EXPECT_TRUE(s - CSize(3, 4) == CSize(0, 0));
    EXPECT_TRUE(-s == CSize(-3, -4));
    // A size plus a point is a point, whichever of the two comes first.
    EXPECT_TRUE(s + CPoint(1, 1) == CPoint(4, 5));
    EXPECT_TRUE(CPoint(CSize(7, 8)) == CPoint(7, 8));
    EXPECT_TRUE(CSize(CPoint(7, 8)) == CSize(7, 8));
}

} // namespace
