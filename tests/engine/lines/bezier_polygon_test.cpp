/*
 * Checks the open Bezier line, the closed Bezier shape and the polygon through their public calls:
 * the points they keep, their starting types and colours, arrows, stored bytes, hit areas and
 * drawn pixels. Points go in through SetPointArray or Create and come back through PointsOf as
 * number pairs, so a mismatch prints readable lists. Drawing goes to a small Canvas whose single
 * pixels are then read, with the shadow switched off so that it cannot colour them.
 */
#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FOPolygonShapes.h"

#include "Canvas.h"
#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/lines/FOLineEndKinds.h"
#include "engine/base/DefaultShapeStyle.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

namespace {
// Fills pts with a zigzag in which no two points are equal, so a dropped or swapped point shows: n
// = 4 gives (0,0), (10,40), (20,0), (30,40). Returning the same array lets the call stand as an
// argument.
CArray<CPoint>& Numbered(CArray<CPoint>& pts, int n)
{
    pts.RemoveAll();
    for (int i = 0; i < n; ++i)
        pts.Add(CPoint(i * 10, (i % 2) * 40));
    return pts;
}
}

TEST(CFOBezierShapes, PointRuleKeepsWholeSegments)
{
    // Neighbouring cubic segments share an end point, so k whole segments need 3k + 1 points and
    // the rest is cut: 6 given keeps 4, 11 keeps 10. Counts of 2 and 3 are left to the next test,
    // where the open line keeps them.
    const struct { int given, kept; } cases[] = {{1, 1}, {4, 4}, {5, 4}, {6, 4}, {7, 7}, {10, 10}, {11, 10}};
    CArray<CPoint> pts;
    for (const auto& c : cases)
    {
        Held closed(new CFOCloseBezierShape);
        EXPECT_TRUE(static_cast<CFOCloseBezierShape*>(closed.shape)->SetPointArray(Numbered(pts, c.given)));
        EXPECT_EQ(c.kept, closed.shape->GetPointCount()) << c.given;
        Held open(new CFOBezierLineShape);
        static_cast<CFOBezierLineShape*>(open.shape)->SetPointArray(pts);
        EXPECT_EQ(c.kept, open.shape->GetPointCount()) << c.given;
        // The first points are kept as given.
        EXPECT_EQ(ToPts(pts.GetData(), c.kept), PointsOf(*open.shape));
    }

    CArray<CPoint> none;
    Held closed(new CFOCloseBezierShape);
    bool thrown = false;
    try
    {
        static_cast<CFOCloseBezierShape*>(closed.shape)->SetPointArray(none);
    }
    catch (CInvalidArgException* e)
    {
        // MFC exceptions are thrown as pointers, so the handler has to delete the one it catches.
        // The flag makes the test fail if the empty array is accepted quietly.
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
}

TEST(CFOBezierShapes, BelowFourPointsALineStaysAStraightLineOrPolyline)
{
    CArray<CPoint> pts;
    pts.Add(CPoint(10, 20));
    pts.Add(CPoint(90, 20));
    Held held(new CFOBezierLineShape);
    auto* line = static_cast<CFOBezierLineShape*>(held.shape);
    line->SetPointArray(pts);
    EXPECT_EQ((Pts{{10, 20}, {90, 20}}), PointsOf(*line));
    EXPECT_TRUE(line->GetArea()->PtInArea(50, 25, 8));
    line->GetDefaultProperty()->SetShadow(FALSE);
    line->GetDefaultProperty()->SetPenWidth(1);
    line->GetDefaultProperty()->SetPenColor(RGB(0, 128, 0));
    Canvas canvas(100, 40);
    line->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(0, 128, 0), canvas.at(50, 20));

    pts.Add(CPoint(90, 35));
    line->SetPointArray(pts);
    EXPECT_EQ((Pts{{10, 20}, {90, 20}, {90, 35}}), PointsOf(*line));
    // The point is 2 to the right of the new upright segment but about 10 from (90, 20), so the
    // first segment alone could not give this hit within 8.
    EXPECT_TRUE(line->GetArea()->PtInArea(92, 30, 8));
}

TEST(CFOBezierShapes, DefaultsAndHandles)
{
    DefaultShapeStyle style;
    FOGetDefaultStyle(style);
    Held closed(new CFOCloseBezierShape);
    Held polygon(new CFOPolygonShape);
    Held bezier(new CFOBezierLineShape);
    EXPECT_EQ(29, closed.shape->GetDefaultProperty()->GetType());
    EXPECT_EQ(27, polygon.shape->GetDefaultProperty()->GetType());
    EXPECT_EQ(28, bezier.shape->GetDefaultProperty()->GetType());
    EXPECT_EQ(RGB(255, 255, 255), closed.shape->GetDefaultProperty()->GetFillColor());
    EXPECT_EQ(style.m_crFillColor, polygon.shape->GetDefaultProperty()->GetFillColor());
    EXPECT_TRUE(closed.shape->IsPointEditing());
    EXPECT_TRUE(polygon.shape->IsPointEditing());

    bezier.shape->Create(CRect(0, 0, 101, 51), L"");
    closed.shape->Create(CRect(0, 0, 101, 51), L"");
    CArray<CPoint> handles;
    bezier.shape->GetResizeHandles(handles);
    EXPECT_EQ(4, handles.GetSize());
    closed.shape->GetResizeHandles(handles);
    // The array still held four handles from the line; 8 and not 12 shows that GetResizeHandles
    // replaces what it is given.
    EXPECT_EQ(8, handles.GetSize());
}

TEST(CFOBezierShapes, EndArrowFollowsTheLastTangentAndIsStored)
{
    Held held(new CFOBezierLineShape);
    auto* line = static_cast<CFOBezierLineShape*>(held.shape);
    line->Create(CRect(0, 0, 101, 51), L"");
    // The numbers choose the arrow's class: after loading, 3 is expected back as
    // CFOSolidArrowObject and 39 as CFOTArrowObject.
    line->SetEndArrowType(3);
    line->SetStartArrowType(39);
    line->UpdateComp();
    EXPECT_EQ(3, line->GetDefaultProperty()->GetEndArrow());
    ASSERT_NE(nullptr, line->GetEndArrow());
    POINT tip, tail;
    // Create put the control points at (50, 0) and (101, 25), halves of 101 and 51 rounded down.
    // The end arrow therefore runs from (101, 25) to (101, 51), straight down.
    line->GetEndArrow()->GetEnds(tip, tail);
    EXPECT_EQ(101, tip.x);
    EXPECT_EQ(51, tip.y);
    EXPECT_EQ(101, tail.x); // the last control point
    EXPECT_EQ(25, tail.y);
    line->GetStartArrow()->GetEnds(tip, tail);
    EXPECT_EQ(0, tip.x);
    EXPECT_EQ(50, tail.x); // the first control point

    const std::vector<BYTE> bytes = StoreObject(*line);
    Held loadedHeld(new CFOBezierLineShape);
    auto* loaded = static_cast<CFOBezierLineShape*>(loadedHeld.shape);
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    ASSERT_NE(nullptr, loaded->GetEndArrow());
    EXPECT_EQ(RUNTIME_CLASS(CFOSolidArrowObject), loaded->GetEndArrow()->GetRuntimeClass());
    EXPECT_EQ(RUNTIME_CLASS(CFOTArrowObject), loaded->GetStartArrow()->GetRuntimeClass());
    EXPECT_EQ(bytes, StoreObject(*loaded));

    // The closed shapes store the drawing shape's record alone.
    for (CFODrawShape* shape : {static_cast<CFODrawShape*>(new CFOCloseBezierShape),
                                static_cast<CFODrawShape*>(new CFOPolygonShape)})
    {
        Held h(shape);
        shape->Create(CRect(10, 20, 110, 70), L"");
        // The qualified call skips virtual dispatch and runs the base class's Serialize, while
        // StoreObject takes the virtual one; equal bytes mean the derived class adds nothing.
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { shape->CFODrawShape::Serialize(ar); }), StoreObject(*shape));
    }
}

TEST(CFOBezierShapes, ClosedShapesFillTheirOutline)
{
    Held polygon(new CFOPolygonShape);
    CFOCompProperties* record = polygon.shape->GetDefaultProperty();
    record->SetFillColor(RGB(0, 0, 200));
    record->SetFillType(1);
    record->SetShadow(FALSE);
    polygon.shape->Create(CRect(10, 10, 50, 30), L"");
    Canvas canvas(60, 40);
    polygon.shape->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(0, 0, 200), canvas.at(30, 20));
    EXPECT_TRUE(polygon.shape->GetArea()->PtInArea(30, 20, 8));
    // Its saved area is the open chain: no closing segment back to the start.
    EXPECT_EQ(3, polygon.shape->GetArea(TRUE)->GetCount());
}
