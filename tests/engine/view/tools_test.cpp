// The shape tools and the recognition pen driven by real mouse messages:
// what the page holds afterwards and which state the view is left in.
#include "ViewTestSupport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPolygonShapes.h"
#include "engine/shapes/FOPortShape.h"

#include <cmath>

using namespace viewtest;

namespace {
// Keeps the points each poly tool hands to the page.
class RecordingView : public CFODrawView
{
public:
    // Replaced on each call, so it holds only the points of the latest poly shape. Tests read it
    // to see the list as the view finished it, before the created shape can change it.
    std::vector<CPoint> m_lastPoly;
    // Starts at a point no drag here uses, so a band that was never drawn can't pass for a drawn
    // one.
    CPoint m_ptLastRectBand = CPoint(-1, -1);
    void DrawRectBand(int x, int y) override
    {
        // Recorded first and then forwarded, so the view still draws its band and the drag runs
        // its normal course.
        m_ptLastRectBand = CPoint(x, y);
        CFODrawView::DrawRectBand(x, y);
    }
    void CreatePolyToolShape(int nType, const CArray<CPoint>& pts) override
    {
        // The pointer pair is a half-open range, so an empty array gives an empty vector.
        m_lastPoly.assign(pts.GetData(), pts.GetData() + pts.GetSize());
        CFODrawView::CreatePolyToolShape(nType, pts);
    }
};

// A test arms a tool, sends it mouse messages through these helpers, then reads the page's shapes
// and the view's state. The view is a RecordingView, which is why tests may cast View() to that
// type.
class Tools : public ViewFixture<RecordingView>
{
protected:
    // Position in the page's own list, counted from 0. The result of FindIndex is used unchecked,
    // so nIndex must be below the shape count; assert the count first.
    CFODrawShape* ShapeAt(int nIndex) { return m_page.GetShapes().GetAt(m_page.GetShapes().FindIndex(nIndex)); }
    // Returns a copy, so the points stay valid and unchanged whatever the page does to the shape
    // afterwards.
    std::vector<CPoint> PointsOf(int nIndex)
    {
        CArray<CPoint> pts;
        ShapeAt(nIndex)->GetPoints(pts);
        return std::vector<CPoint>(pts.GetData(), pts.GetData() + pts.GetSize());
    }
    void Drag(int x0, int y0, int x1, int y1, UINT nFlags = 0)
    {
        // The flags, such as a modifier key, go with the press, every move and the release alike,
        // so the view sees the same keys for the whole drag.
        Down(x0, y0, nFlags);
        // Eight even moves rather than one jump. Integer division truncates the steps between, but
        // the last has i equal to n and lands exactly on the end: from x 50 to 200 the first move
        // is at 68 and the last at 200.
        const int n = 8;
        for (int i = 1; i <= n; ++i)
            Move(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, MK_LBUTTON | nFlags);
        Up(x1, y1, nFlags);
    }
    // Sends the double-click message alone, without the press that comes before it in real use. A
    // test that wants a point at that place must send Down there first.
    void DoubleClick(int x, int y) { View().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(x, y)); }
    void RightClick(int x, int y)
    {
        // The press carries MK_RBUTTON and the release 0, because mouse flags tell which buttons
        // are down after the event.
        View().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(x, y));
        View().SendMessage(WM_RBUTTONUP, 0, At(x, y));
    }
    // A stroke with the recognition pen through the given corners.
    void RecognitionStroke(std::initializer_list<CPoint> path)
    {
        // Armed afresh for each stroke, since the view is idle again once a stroke has been turned
        // into a shape.
        View().ArmTool(0, FO_STATE_RECOGNIZE_ARMED);
        std::vector<CPoint> v(path);
        Down(v[0].x, v[0].y);
        for (size_t s = 1; s < v.size(); ++s)
        {
            const double dx = v[s].x - v[s - 1].x, dy = v[s].y - v[s - 1].y;
            // About one move per 10 units of length, and at least one so that a short segment
            // still reaches its corner. From (50, 100) to (248, 72) the length is just under 200,
            // which gives 19 moves.
            const int n = std::max(1, static_cast<int>(std::sqrt(dx * dx + dy * dy) / 10));
            for (int i = 1; i <= n; ++i)
                Move(static_cast<int>(std::lround(v[s - 1].x + dx * i / n)),
                     static_cast<int>(std::lround(v[s - 1].y + dy * i / n)));
        }
        Up(v.back().x, v.back().y);
    }
    // A rectangle with a port at (x, y) relative to the page.
    CFOPortShape* AddPortedRect(const CRect& rc, const CPoint& ptPort)
    {
        CFORectShape* pRect = AddRect(rc, kBlue);
        CFOPortShape* pPort = new CFOPortShape;
        // This reference keeps the port alive while it is attached and handed to the rectangle,
        // and is dropped below. The caller gets a plain pointer with no reference of its own, good
        // only as long as the rectangle keeps the port.
        pPort->AddRef();
        pPort->Attach(ptPort.x, ptPort.y, pRect);
        pRect->AddPort(pPort);
        pPort->Release();
        return pPort;
    }
};
}

TEST_F(Tools, TheConstrainedLineIsAlwaysHorizontalOrVertical)
{
    Command(41143);
    EXPECT_EQ(25, View().GetMouseState());
    EXPECT_EQ(39, View().GetCreateType());
    Drag(50, 50, 200, 90);
    ASSERT_EQ(1, m_page.GetShapeCount());
    std::vector<CPoint> pts = PointsOf(0);
    ASSERT_EQ(2u, pts.size());
    EXPECT_EQ(CPoint(50, 50), pts[0]);
    // The longer side decides the axis: 150 across against 40 down keeps y at 50. The second drag
    // goes 20 across and 190 down, so there x stays at 60.
    EXPECT_EQ(CPoint(200, 50), pts[1]);
    // One line uses the tool up, so the second needs the command again.
    Command(41143);
    Drag(60, 60, 80, 250);
    pts = PointsOf(1);
    EXPECT_EQ(CPoint(60, 250), pts[1]);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    EXPECT_EQ(0, View().GetCreateType());
    EXPECT_EQ(2, m_page.GetUndoCount());
}

TEST_F(Tools, ALineClickWithoutADragMakesNothingAndStaysArmed)
{
    Command(41082);
    Click(80, 80);
    EXPECT_EQ(0, m_page.GetShapeCount());
    // The same state as straight after arming, so the user can press again without choosing the
    // tool anew.
    EXPECT_EQ(25, View().GetMouseState());
}

TEST_F(Tools, ARectangleClickMakesTheDefaultSizeAtTheClickAndADragItsBox)
{
    Command(41095);
    Click(150, 120);
    ASSERT_EQ(1, m_page.GetShapeCount());
    // The page is asked for the same type in an empty rectangle at the click, so the expected
    // default size isn't written down here. The call doesn't add the shape to the page: the count
    // further down is 2, not 3.
    CFODrawShape* pDefault = m_page.DoCreateShapeByType(30, CRect(150, 120, 150, 120), CString());
    ASSERT_NE(nullptr, pDefault);
    EXPECT_EQ(pDefault->GetRect(), ShapeAt(0)->GetRect());
    // The shape belongs to the caller and not to the page, so the test releases it.
    pDefault->Release();
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());

    // Dragged up and to the left: the rectangle is normalised.
    Command(41095);
    Drag(300, 250, 200, 180);
    ASSERT_EQ(2, m_page.GetShapeCount());
    EXPECT_EQ(CRect(200, 180, 300, 250), ShapeAt(1)->GetRect());
}

TEST_F(Tools, APolylineDoubleClickAfterOneClickMakesNothing)
{
    Command(41083);
    Down(50, 50);
    Move(60, 60);
    DoubleClick(60, 60);
    EXPECT_EQ(0, m_page.GetShapeCount());
    // The tool is still armed, which lets the presses below start a new polyline with no further
    // command.
    EXPECT_EQ(38, View().GetMouseState());

    // Three points make a polyline through them.
    Down(50, 50);
    Move(100, 50);
    Down(100, 50);
    Move(100, 120);
    Down(100, 120);
    // Ends the line at the point just pressed without adding it again, so three presses give three
    // points and not four.
    DoubleClick(100, 120);
    ASSERT_EQ(1, m_page.GetShapeCount());
    const std::vector<CPoint> pts = PointsOf(0);
    ASSERT_EQ(3u, pts.size());
    EXPECT_EQ(CPoint(100, 120), pts[2]);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
}

TEST_F(Tools, ARightClickInAPolyToolDropsItsPointsAndKeepsTheTool)
{
    Command(41085);
    Down(50, 50);
    Move(100, 50);
    Down(100, 50);
    Move(120, 90);
    RightClick(120, 90);
    EXPECT_EQ(41, View().GetMouseState());
    // The two pressed points are gone while the tool's state stays, so the next press would begin
    // a new shape rather than continue this one.
    EXPECT_EQ(0, View().GetGatheredPoints().GetSize());
    EXPECT_EQ(0, m_page.GetShapeCount());
}

TEST_F(Tools, BezierPointListsAreCompletedToThreeKPlusOne)
{
    // In the rows r is the point count less one, modulo 3: five points give 1, three give 2 and
    // four give 0. With r = 2 each new control point lies two thirds along its leg, so (0, 0) to
    // (30, 0) gives (20, 0), and (30, 0) to (30, 30) gives (30, 20).
    struct Case
    {
        std::vector<CPoint> in;
        std::vector<CPoint> out;
    } cases[] = {
        // r = 1, last two 12 apart: a quarter and three quarters between.
        {{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 12}}, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 3}, {30, 9}, {30, 12}}},
        // r = 1, 8 apart: unchanged.
        {{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 8}}, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 8}}},
        // r = 2: the last two become thirds and the old end is added.
        {{{0, 0}, {30, 0}, {30, 30}}, {{0, 0}, {20, 0}, {30, 20}, {30, 30}}},
        // r = 0: already complete.
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    };
    for (const Case& c : cases)
    {
        CArray<CPoint> pts;
        for (const CPoint& p : c.in)
            pts.Add(p);
        // Works in place, so the array is both input and result. The size is asserted next because
        // the loop indexes up to the expected length.
        CFOViewTools::CompleteBezierPoints(pts);
        ASSERT_EQ(static_cast<INT_PTR>(c.out.size()), pts.GetSize());
        for (size_t i = 0; i < c.out.size(); ++i)
            EXPECT_EQ(c.out[i], pts[static_cast<INT_PTR>(i)]) << i;
    }
}

TEST_F(Tools, ABezierOfFivePointsWithItsLastTwelveApartBecomesSevenPoints)
{
    // One gap on each side of the limit that decides whether two points are put in: 12 gets them,
    // 8 doesn't.
    for (int nGap : {12, 8})
    {
        // Both rounds draw on the same page, so the count is compared with its value before this
        // round.
        const int nBefore = m_page.GetShapeCount();
        Command(41086);
        // The band turns the third click into two control points and the end,
        // so four clicks gather five points, the last two nGap apart.
        const CPoint pts[] = {{50, 50}, {100, 50}, {200, 50}, {200, 50 + nGap}};
        Down(pts[0].x, pts[0].y);
        for (int i = 1; i < 4; ++i)
        {
            Move(pts[i].x, pts[i].y);
            Down(pts[i].x, pts[i].y);
        }
        ASSERT_EQ(5, View().GetGatheredPoints().GetSize());
        DoubleClick(pts[3].x, pts[3].y);
        ASSERT_EQ(nBefore + 1, m_page.GetShapeCount());
        // The list recorded on its way to the page, since that is where the completed points can
        // be seen directly.
        const std::vector<CPoint>& made = static_cast<RecordingView&>(View()).m_lastPoly;
        ASSERT_GE(made.size(), 5u);
        if (nGap > 10)
        {
            ASSERT_EQ(7u, made.size());
            // A quarter of the 12 from y = 50 is 53 and three quarters is 59; the old end, 62,
            // moves to the last place.
            EXPECT_EQ(CPoint(200, 53), made[4]);
            EXPECT_EQ(CPoint(200, 59), made[5]);
            EXPECT_EQ(CPoint(200, 62), made[6]);
        }
        else
        {
            ASSERT_EQ(5u, made.size());
            EXPECT_EQ(CPoint(200, 58), made[4]);
        }
    }
}

TEST_F(Tools, ALinkReleasedOffAPortStaysArmedAndPressesAddBendsUntilAPort)
{
    // The two ports sit on the facing sides, at the middle of each side, and the presses below hit
    // them exactly.
    CFOPortShape* pFrom = AddPortedRect(CRect(20, 20, 80, 80), CPoint(80, 50));
    CFOPortShape* pTo = AddPortedRect(CRect(250, 150, 310, 210), CPoint(250, 180));
    Command(41155);
    EXPECT_EQ(FO_STATE_LINK_ARMED, View().GetMouseState());
    // A press off any port does nothing.
    Click(150, 150);
    EXPECT_EQ(FO_STATE_LINK_ARMED, View().GetMouseState());

    Down(80, 50);
    Move(150, 60);
    Up(150, 60);
    EXPECT_EQ(FO_STATE_LINK_DRAWING, View().GetMouseState());
    // Only the starting port's point: the release at (150, 60) off any port adds no bend.
    EXPECT_EQ(1, View().GetGatheredPoints().GetSize());
    Click(150, 180);
    EXPECT_EQ(FO_STATE_LINK_DRAWING, View().GetMouseState());
    EXPECT_EQ(2, View().GetGatheredPoints().GetSize());
    // Taken just before the closing press, so it is also the index the new link gets in the page.
    const int nShapes = m_page.GetShapeCount();
    Down(250, 180);
    // Checked before the button comes up: the press on a port finishes the link by itself, and the
    // release below finds the tool already idle.
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    ASSERT_EQ(nShapes + 1, m_page.GetShapeCount());
    CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(ShapeAt(nShapes));
    ASSERT_NE(nullptr, pLink);
    EXPECT_EQ(pFrom, pLink->GetFromPort());
    EXPECT_EQ(pTo, pLink->GetToPort());
    const std::vector<CPoint> pts = PointsOf(nShapes);
    // Start, the one clicked bend and the end. The places the pointer passed or was released at
    // are not among them.
    ASSERT_EQ(3u, pts.size());
    EXPECT_EQ(CPoint(80, 50), pts[0]);
    EXPECT_EQ(CPoint(150, 180), pts[1]);
    EXPECT_EQ(CPoint(250, 180), pts[2]);
    Up(250, 180);
}

TEST_F(Tools, ALinkFromAPortToItselfMakesNothingAndARightClickCancels)
{
    AddPortedRect(CRect(20, 20, 80, 80), CPoint(80, 50));
    Command(41161);
    EXPECT_EQ(1, View().GetLinkOption());
    // Released on its own port, the link ends there and makes nothing.
    Down(80, 50);
    Up(80, 50);
    // The one shape is the rectangle itself.
    EXPECT_EQ(1, m_page.GetShapeCount());
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());

    Command(41155);
    Down(80, 50);
    Move(120, 60);
    Up(120, 60);
    EXPECT_EQ(FO_STATE_LINK_DRAWING, View().GetMouseState());
    RightClick(100, 100);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    // A right click here drops the points and the tool as well, whereas a poly tool stays armed
    // after one.
    EXPECT_EQ(0, View().GetGatheredPoints().GetSize());
}

TEST_F(Tools, ThePortToolPlacesPortsAndStaysArmed)
{
    Command(41174);
    Click(100, 100);
    Click(140, 100);
    // Two clicks after a single command, so placing a port doesn't disarm the tool. Only the right
    // click below does.
    EXPECT_EQ(2, m_page.GetShapeCount());
    EXPECT_EQ(FO_STATE_PORT_TOOL, View().GetMouseState());
    RightClick(10, 10);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
}

TEST_F(Tools, TheRecognitionPenMakesTheShapeItRecognises)
{
    // 8 degrees off horizontal: an exactly horizontal line.
    RecognitionStroke({{50, 100}, {248, 72}});
    ASSERT_EQ(1, m_page.GetShapeCount());
    std::vector<CPoint> pts = PointsOf(0);
    ASSERT_EQ(2u, pts.size());
    // The ends are compared with each other, not with a fixed y, because the test only demands
    // that the line be level.
    EXPECT_EQ(pts[0].y, pts[1].y);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());

    // 15 degrees off: slanted.
    RecognitionStroke({{50, 200}, {243, 148}});
    pts = PointsOf(1);
    ASSERT_EQ(2u, pts.size());
    EXPECT_NE(pts[0].y, pts[1].y);

    // A closed three-corner stroke: a triangle of three points.
    RecognitionStroke({{60, 280}, {160, 120}, {260, 280}, {63, 278}});
    ASSERT_EQ(3, m_page.GetShapeCount());
    EXPECT_NE(nullptr, dynamic_cast<CFOPolygonShape*>(ShapeAt(2)));
    EXPECT_EQ(3u, PointsOf(2).size());

    // An L: a rounded rectangle in its box.
    RecognitionStroke({{300, 50}, {300, 200}, {380, 200}});
    ASSERT_EQ(4, m_page.GetShapeCount());
    // The exact class name is compared because a cast would also accept a derived class.
    EXPECT_STREQ("CFORoundRectShape", ShapeAt(3)->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(4, m_page.GetUndoCount());
}

TEST_F(Tools, PressingAndReleasingShiftDuringADragRedrawsTheBandAsAMoveWould)
{
    RecordingView& view = static_cast<RecordingView&>(View());
    Command(41095);
    Down(100, 100);
    Move(150, 120);
    Move(200, 140);
    EXPECT_EQ(CPoint(200, 140), view.m_ptLastRectBand);
    {
        // Shift counts as held only within this block. The left button is listed too, as the drag
        // is still going on.
        HeldKeys keys({VK_SHIFT, VK_LBUTTON});
        // No mouse move is sent, so the key message alone must redraw the band. From (100, 100)
        // the pointer is 100 across and 40 down; the larger, 100, is used both ways and gives
        // (200, 200).
        View().SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
        // Square about the press: the larger side wins.
        EXPECT_EQ(CPoint(200, 200), view.m_ptLastRectBand);
    }
    HeldKeys keys({VK_LBUTTON});
    View().SendMessage(WM_KEYUP, VK_SHIFT, 1);
    // The pointer's own position comes back, so squaring the band must not overwrite it.
    EXPECT_EQ(CPoint(200, 140), view.m_ptLastRectBand);
    Up(200, 140);
    ASSERT_EQ(1, m_page.GetShapeCount());
    EXPECT_EQ(CRect(100, 100, 200, 140), ShapeAt(0)->GetRect());
}
