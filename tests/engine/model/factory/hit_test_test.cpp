// What lies under the mouse, the drawing order, and the direct edits that
// the undo actions perform.
#include "tests/engine/model/undo/UndoTestSupport.h"

#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Two overlapping rectangles: A (0, 0)-(100, 100) first, B (50, 50)-(150,
// 150) later, so B lies on top.
class TwoShapes : public ::testing::Test
{
protected:
    // Insertion order is what puts b above a. NewRect hands each rectangle over with a reference
    // for the test, which TearDown gives back, so a and b stay usable whatever a test does to the
    // page's list.
    void SetUp() override
    {
        m_page.SetCanvasRect(CRect(0, 0, 500, 400));
        a = NewRect(0, 0, 100, 100);
        b = NewRect(50, 50, 100, 100);
        m_page.InsertShape(a);
        m_page.InsertShape(b);
    }
    void TearDown() override
    {
        a->Release();
        b->Release();
    }

    CFODataModel m_page;
    CFORectShape* a = nullptr;
    CFORectShape* b = nullptr;
};
}

TEST_F(TwoShapes, TheLaterShapeIsHitWhereTheyOverlap)
{
    // (75, 75) lies inside both rectangles, so only the drawing order can decide, and all four
    // lookups must agree on b.
    const CPoint overlap(75, 75);
    EXPECT_EQ(b, m_page.HitTestShape(overlap));
    EXPECT_EQ(b, m_page.HitTestShape(overlap, TRUE));
    EXPECT_EQ(b, m_page.HitTestVisibleShape(overlap));
    EXPECT_EQ(b, m_page.HitTestShapeNear(overlap));
    EXPECT_EQ(a, m_page.HitTestShape(CPoint(20, 20)));
    EXPECT_EQ(nullptr, m_page.HitTestShape(CPoint(300, 300)));

    // Neither rectangle moves here. The answer changes from b to a through the place in the list
    // alone.
    m_page.BringToFront(a);
    EXPECT_EQ(a, m_page.HitTestShape(overlap));
}

TEST_F(TwoShapes, ASelectionProtectedShapeIsFoundOnlyByTheVisibleShapeTest)
{
    // (140, 140) is inside B and outside A, so with B barred from selection nothing else can
    // answer there. The port lookup follows the same rule: (100, 100) is the centre of B, yet its
    // port is not reported.
    b->GetDefaultProperty()->SetNoSelect(TRUE);
    const CPoint onlyB(140, 140);
    EXPECT_EQ(nullptr, m_page.HitTestShape(onlyB));
    EXPECT_EQ(nullptr, m_page.HitTestShapeNear(onlyB));
    EXPECT_EQ(nullptr, m_page.HitTestPort(CPoint(100, 100)));
    EXPECT_EQ(b, m_page.HitTestVisibleShape(onlyB));
    // Where they overlap the shape below answers instead.
    EXPECT_EQ(a, m_page.HitTestShape(CPoint(75, 75)));

    // Hiding B takes away the last lookup that still found it, so the visible-shape test ignores
    // the selection flag but not the visibility flag.
    b->GetDefaultProperty()->SetVisible(FALSE);
    EXPECT_EQ(nullptr, m_page.HitTestVisibleShape(onlyB));
}

TEST_F(TwoShapes, PortsAtAPointAndTheNearestPort)
{
    // Each rectangle has its centre port: A's at (50, 50), B's at (100, 100).
    CFOPortShape* pA = a->GetPorts().GetHead();
    CFOPortShape* pB = b->GetPorts().GetHead();
    EXPECT_EQ(pA, m_page.FindPortAtPoint(CPoint(50, 50)));
    // One pixel beside the port is already a miss, so this lookup takes no tolerance, unlike
    // FindNearestPort below with its explicit reach.
    EXPECT_EQ(nullptr, m_page.FindPortAtPoint(CPoint(51, 50)));
    EXPECT_EQ(pB, m_page.HitTestPort(CPoint(100, 100)));
    // From (60, 60) the port of A is 10 away on each axis, within the reach of 20, while the port
    // of B is 40 away on each.
    EXPECT_EQ(pA, m_page.FindNearestPort(CPoint(60, 60), 20));
    // (75, 75) is 25 from either port on each axis, about 35 in a straight line. A reach of 20
    // finds neither and a reach of 30 finds one, so the reach is not held against the
    // straight-line distance.
    EXPECT_EQ(nullptr, m_page.FindNearestPort(CPoint(75, 75), 20));
    // Equally far from both: the port met later wins.
    EXPECT_EQ(pB, m_page.FindNearestPort(CPoint(75, 75), 30));
}

TEST_F(TwoShapes, DrawingOrderMoves)
{
    // A shape already at its end of the list must stay there, without an error or a wrap to the
    // other end.
    m_page.BringForward(b);  // already the tail
    EXPECT_EQ(b, m_page.GetShapes().GetTail());
    m_page.SendBackward(a);  // already the head
    EXPECT_EQ(a, m_page.GetShapes().GetHead());
    // Reordering must leave the reference count as it was. A reference lost on the way could free
    // a shape still in the list, and one gained would leak it.
    const int nRefs = b->GetRefCount();
    m_page.SendToBack(b);
    EXPECT_EQ(b, m_page.GetShapes().GetHead());
    EXPECT_EQ(nRefs, b->GetRefCount());
    // With two shapes in the list, one step forward from the head is already the tail.
    m_page.BringForward(b);
    EXPECT_EQ(b, m_page.GetShapes().GetTail());
    // This rectangle never joins the page, so the test's own reference is the one to release at
    // the end.
    CFORectShape* pOff = NewRect(0, 0);
    m_page.BringToFront(pOff);  // not on the page: ignored
    m_page.SendToBack(nullptr);
    EXPECT_EQ(2, m_page.GetShapeCount());
    pOff->Release();
}

TEST_F(TwoShapes, SelectionSupport)
{
    // The two flags sit on different shapes, so each collector must leave out a different one. If
    // a collector read the wrong flag, the results would come out swapped.
    a->GetDefaultProperty()->SetNoDelete(TRUE);
    b->GetDefaultProperty()->SetNoPrint(TRUE);
    CFOCompList deletable, printable;
    m_page.CollectDeletableShapes(deletable);
    m_page.CollectPrintableShapes(printable);
    ASSERT_EQ(1, deletable.GetCount());
    EXPECT_EQ(b, deletable.GetHead());
    ASSERT_EQ(1, printable.GetCount());
    EXPECT_EQ(a, printable.GetHead());

    CFOCompList both;
    both.AddTail(a);
    both.AddTail(b);
    // The mark is put on a first, to show that choosing b also clears it from the former holder.
    // The list passed in must hold both shapes for this, and the call returns the shape now
    // marked.
    a->GetDefaultProperty()->SetPrimarySelection(TRUE);
    EXPECT_EQ(b, m_page.SetPrimarySelection(both, b));
    EXPECT_FALSE(a->GetDefaultProperty()->IsPrimarySelection());
    EXPECT_TRUE(b->GetDefaultProperty()->IsPrimarySelection());

    // The switch is made for the page but lands in the property record of the port itself, which
    // is why the check goes through the port and not through its shape.
    m_page.SetPortsVisible(FALSE);
    EXPECT_FALSE(a->GetPorts().GetHead()->GetDefaultProperty()->IsVisible());
}

TEST_F(TwoShapes, BoundsOfShapes)
{
    CFOCompList both;
    both.AddTail(a);
    both.AddTail(b);
    // The union of (0, 0)-(100, 100) and (50, 50)-(150, 150). An empty list gives an all-zero
    // rectangle, and the extent, the far right and bottom reach, is (0, 0) for an empty page.
    EXPECT_EQ(CRect(0, 0, 150, 150), m_page.GetShapesBounds(both));
    EXPECT_EQ(CRect(0, 0, 0, 0), m_page.GetShapesBounds(CFOCompList()));
    EXPECT_EQ(CPoint(150, 150), m_page.GetShapesExtent());
    // The first rectangle holds the bottom-right corner of B, (150, 150). The second misses them
    // all: the top-right corner of B is at (150, 50), below its bottom edge of 40.
    EXPECT_TRUE(m_page.HasShapeCornerInRect(CRect(140, 140, 160, 160)));
    EXPECT_FALSE(m_page.HasShapeCornerInRect(CRect(120, 0, 200, 40)));
    CFODataModel empty;
    EXPECT_EQ(CPoint(0, 0), empty.GetShapesExtent());
}

TEST(PageEdits, MovesAreClampedToTheCanvasWithKeepInside)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 500, 400));
    // Width and height are passed, so the rectangle spans (10, 10)-(50, 50). That leaves 10 free
    // to the left and above, 500 - 50 = 450 to the right and 400 - 50 = 350 below, the limits in
    // the table.
    CFORectShape* p = NewRect(10, 10, 40, 40);
    page.InsertShape(p);
    CFOCompList list;
    list.AddTail(p);
    struct Case
    {
        int dx, dy, wantDx, wantDy;
    };
    const Case cases[] = {
        {-30, 0, -10, 0},      // the left edge stops at 0
        {0, -30, 0, -10},      // the top edge too
        {1000, 0, 450, 0},     // the right edge stops at the canvas width
        {20, 1000, 20, 350},   // the bottom at its height
        {5, 5, 5, 5},          // inside: unchanged
    };
    page.SetKeepInside(TRUE);
    for (const Case& c : cases)
    {
        // The call cuts the offsets in place, so each case works on copies. It does not move the
        // shape, and every case starts from the same rectangle.
        int dx = c.dx, dy = c.dy;
        EXPECT_TRUE(page.ClampMoveToCanvas(list, dx, dy));
        EXPECT_EQ(c.wantDx, dx) << c.dx << "," << c.dy;
        EXPECT_EQ(c.wantDy, dy) << c.dx << "," << c.dy;
    }
    // Without keep-inside, or in form mode, nothing is cut.
    page.SetKeepInside(FALSE);
    int dx = -30, dy = 0;
    page.ClampMoveToCanvas(list, dx, dy);
    EXPECT_EQ(-30, dx);
    p->Release();
}

TEST(PageEdits, MovingScalingAndRotating)
{
    CFODataModel page;
    CFORectShape* p = NewRect(100, 100, 100, 50);
    page.InsertShape(p);
    // The flag is cleared after the insertion so that its state below tells of the moves alone. A
    // move by nothing counts no shapes and must leave the page unmodified.
    page.SetModifiedFlag(FALSE);

    CFOCompList list;
    list.AddTail(p);
    EXPECT_EQ(0, page.MoveShapes(list, 0, 0));
    EXPECT_FALSE(page.GetModifiedFlag());
    EXPECT_EQ(1, page.MoveShapes(list, 5, 0));
    EXPECT_EQ(CRect(105, 100, 205, 150), p->GetRect());
    EXPECT_TRUE(page.MoveShape(p, -5, 0));
    EXPECT_EQ(CRect(100, 100, 200, 150), p->GetRect());

    // Factors of 1 on both axes change nothing and are reported as FALSE, as is a turn by 0
    // further down.
    EXPECT_FALSE(page.ScaleShape(p, 1.0, 1.0, 0));
    // Handle 9 (none of the eight) scales about the centre.
    EXPECT_TRUE(page.ScaleShape(p, 2.0, 2.0, 9));
    // The centre (150, 125) stays while 100 by 50 becomes 200 by 100. The next call halves that
    // about handle 0, the top-left corner, so (50, 75) stays instead.
    EXPECT_EQ(CRect(50, 75, 250, 175), p->GetRect());
    EXPECT_TRUE(page.ScaleShape(p, 0.5, 0.5, 0));
    EXPECT_EQ(CRect(50, 75, 150, 125), p->GetRect());

    const CPoint centre = p->GetRect().CenterPoint();
    EXPECT_FALSE(page.RotateShape(p, 0, 0, 0));
    // Angles are in tenths of a degree, so 900 is a quarter turn: width and height change places.
    // The centre passed is (0, 0), yet the rectangle turns about its own.
    EXPECT_TRUE(page.RotateShape(p, 0, 0, 900));
    EXPECT_EQ(centre, p->GetRect().CenterPoint());
    EXPECT_EQ(50, p->GetRect().Width());
    EXPECT_EQ(100, p->GetRect().Height());

    // These single-shape edits refuse a shape that is not on the page. The list forms do not ask
    // for that: ScaleShapes and RotateShapes are used further down on shapes never inserted.
    CFORectShape* pOff = NewRect(0, 0);
    EXPECT_FALSE(page.MoveShape(pOff, 1, 1));
    EXPECT_FALSE(page.MoveShapePoint(pOff, 0, 1, 1));
    EXPECT_FALSE(page.SetShapeRect(pOff, 0, 0, 10, 10, 0, 0));
    EXPECT_TRUE(page.SetShapeRect(p, 0, 0, 10, 10, 0, 0));
    EXPECT_EQ(CRect(0, 0, 10, 10), p->GetRect());
    pOff->Release();
    p->Release();
}

TEST(PageHitTests, AnUnlockedLabelInsideACompositeIsPickedOnItsOwn)
{
    CFODataModel page;
    CFOCompositeShape* pComposite = page.CreateEmptyComposite(CRect(100, 100, 300, 200));
    CFODrawShape* pBody = NewRect(100, 100, 200, 100);
    pComposite->AddChild(pBody);
    // The composite has the body now, so the test gives up its own reference and does not use the
    // pointer again.
    pBody->Release();
    // The label's rectangle is measured from the composite's top-left corner: (20, 20)-(120, 50)
    // lies at (120, 120)-(220, 150) on the page, which is why (150, 130) is on it.
    CFOStaticShape* pLabel = pComposite->AddLabel(L"Label", L"Text", CRect(20, 20, 120, 50));
    pComposite->UpdateComp();
    page.InsertShape(pComposite);

    // The label comes locked: the composite answers.
    const CPoint onLabel(150, 130);
    EXPECT_EQ(pComposite, page.HitTestShape(onLabel));
    // Only the lock changes between the two hits. Once it is off, the child is returned in place
    // of the composite that contains it.
    pLabel->GetDefaultProperty()->SetLocked(FALSE);
    EXPECT_EQ(pLabel, page.HitTestShape(onLabel));
    // Off the label, the composite.
    EXPECT_EQ(pComposite, page.HitTestShape(CPoint(280, 190)));
    pComposite->Release();
}

TEST(PageEdits, SeveralShapesScaleAndTurnEachAboutTheirOwnPoints)
{
    CFODataModel page;
    CFORectShape* a = NewRect(0, 0, 100, 40);
    CFORectShape* b = NewRect(200, 200, 20, 20);
    CFOCompList both;
    both.AddTail(a);
    both.AddTail(b);
    EXPECT_FALSE(page.ScaleShapes(both, 1.0, 1.0, 4));
    // Each shape keeps its own bottom-right corner: a keeps (100, 40) and goes from 100 by 40 to
    // 50 by 80, b keeps (220, 220) and goes from 20 by 20 to 10 by 40.
    EXPECT_TRUE(page.ScaleShapes(both, 0.5, 2.0, 4));  // about each bottom-right corner
    EXPECT_EQ(CRect(50, -40, 100, 40), a->GetRect());
    EXPECT_EQ(CRect(210, 180, 220, 220), b->GetRect());
    EXPECT_FALSE(page.RotateShapes(both, 0));
    // The quarter turn swaps the sides about each centre: a is 50 by 80 around (75, 0) and becomes
    // 80 by 50, b is 10 by 40 around (215, 200) and becomes 40 by 10.
    EXPECT_TRUE(page.RotateShapes(both, 900));
    EXPECT_EQ(CRect(35, -25, 115, 25), a->GetRect());
    EXPECT_EQ(CRect(195, 195, 235, 205), b->GetRect());
    a->Release();
    b->Release();
}

TEST(PageEdits, ABezierCurveTurnsAboutTheGivenCentre)
{
    CFODataModel page;
    CArray<CPoint> points;
    for (int i = 0; i < 4; ++i)
        points.Add(CPoint(100 + 20 * i, 100 + (i % 2) * 20));
    // Both shapes get the same zigzag of four points, so a difference after the turn comes from
    // their kind. The calls put them on the page in order, which makes the curve the head and the
    // polyline the tail.
    page.CreateBezierLine(28, points, FALSE);
    page.CreatePolyline(26, points, FALSE);
    CFODrawShape* pCurve = page.GetShapes().GetHead();
    CFODrawShape* pLine = page.GetShapes().GetTail();
    const CPoint curveCentre = pCurve->GetRect().CenterPoint();
    const CPoint lineCentre = pLine->GetRect().CenterPoint();
    // The quarter turn about the origin takes (x, y) to (-y, x). A centre near (130, 110) so lands
    // near (-110, 130), well over the 100 in x asked for below.
    EXPECT_TRUE(page.RotateShape(pCurve, 0, 0, 900));
    EXPECT_TRUE(page.RotateShape(pLine, 0, 0, 900));
    // Turned about the far point (0, 0), the curve moves away; the polyline
    // keeps the centre of its rectangle.
    EXPECT_GT(std::abs(pCurve->GetRect().CenterPoint().x - curveCentre.x), 100);
    EXPECT_EQ(lineCentre, pLine->GetRect().CenterPoint());
}
