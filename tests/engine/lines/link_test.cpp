/*
 * Checks links, the lines whose ends can be bound to ports of other shapes: label placement,
 * snapping, storing, routing and tracking. A bound end takes its position from its port, whatever
 * point is given or dragged, while the inner points and free ends move with the link. Binding has
 * two sides, the port set in the link and the link's entry in the port's list, and the tests keep
 * both in step. Port pointers do not survive a copy or an archive; only keys do, and
 * ReconnectLinks finds the ports again from them. Each test that binds a link takes it off its
 * ports before it ends.
 */
#include "engine/lines/FOLinkShape.h"

#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/lines/FOLineEndKinds.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPortShape.h"

#include <gtest/gtest.h>

namespace {
// Binds the link's ends and puts it in the ports' link lists, as the page's
// link creator does.
void Bind(CFOLinkShape* link, const Pts& pts, CFOPortShape* from, CFOPortShape* to)
{
    const std::vector<POINT> v = ToPoints(pts);
    link->SetLinkPoints(v.data(), static_cast<int>(v.size()), from, to);
    // A null port means a free end, which has no list to join.
    if (from)
        from->AddLink(link);
    if (to)
        to->AddLink(link);
}

// Makes a link with both ends free, so its points stay exactly as given. The caller takes the new
// link over, here by putting it in a Held.
CFOLinkShape* NewLink(const Pts& pts)
{
    CFOLinkShape* link = new CFOLinkShape;
    Bind(link, pts, nullptr, nullptr);
    return link;
}
}

TEST(CFOLinkShape, DefaultsAndCreate)
{
    Held held(new CFOLinkShape);
    auto* link = static_cast<CFOLinkShape*>(held.shape);
    CFOCompProperties* record = link->GetDefaultProperty();
    EXPECT_EQ(91, record->GetType());
    EXPECT_EQ(RGB(255, 255, 255), record->GetFillColor());
    EXPECT_EQ(12, record->GetFontSize());
    EXPECT_EQ(4, link->GetClipTolerance());
    EXPECT_TRUE(link->GetLabelBox());
    EXPECT_TRUE(link->GetTextFlag());
    // Both ends are unbound here, yet null must not count as a match for the missing port.
    EXPECT_FALSE(link->IsFromPort(nullptr));
    link->Create(CRect(10, 20, 110, 70), L"");
    EXPECT_EQ((Pts{{10, 20}, {110, 70}}), PointsOf(*link));
}

TEST(CFOLinkShape, LabelSitsHalfTheLengthAlong)
{
    // The first case is 30 + 50 = 80 long, so the label lies 40 along: 30 to the corner and 10
    // down the second segment, at (30, 10). The last case repeats a point; its segment of length
    // zero adds nothing, and the label falls 15 into the 40 after it, at x 25.
    const struct { Pts pts; int total; POINT label; } cases[] = {
        {{{0, 0}, {30, 0}, {30, 50}}, 80, {30, 10}},
        {{{0, 0}, {30, 40}}, 50, {15, 20}},
        {{{0, 100}, {0, 0}}, 100, {0, 50}},
        {{{0, 0}, {10, 0}, {10, 0}, {50, 0}}, 50, {25, 0}},
    };
    for (const auto& c : cases)
    {
        Held held(NewLink(c.pts));
        auto* link = static_cast<CFOLinkShape*>(held.shape);
        EXPECT_EQ(c.total, link->GetTotalLength());
        EXPECT_EQ(CPoint(c.label), link->GetLabelPosition());
        // The area keeps it as the label's centre.
        EXPECT_EQ(CPoint(c.label), link->GetStoredLabelPosition());
    }
    Held held(NewLink({{0, 0}, {1, 1}}));
    EXPECT_EQ(2, static_cast<CFOLinkShape*>(held.shape)->Distance(0, 0, 1, 2)); // 2.236 rounds to 2
    EXPECT_EQ(3, static_cast<CFOLinkShape*>(held.shape)->Distance(0, 0, 2, 2)); // 2.83 rounds to 3
}

TEST(CFOLinkShape, BoundEndsFollowTheirPortsOnly)
{
    Held a(NewRect(0, 0, 100, 100));
    Held b(NewRect(300, 0, 400, 100));
    // The two numbers are fractions of the shape's width and height: (1.0, 0.5) is the middle of
    // the right side, (100, 50), and (0.0, 0.5) on the second square is (300, 50).
    CFOPortShape* from = static_cast<CFORectShape*>(a.shape)->CreatePort(1.0, 0.5);
    CFOPortShape* to = static_cast<CFORectShape*>(b.shape)->CreatePort(0.0, 0.5);
    Held held(new CFOLinkShape);
    auto* link = static_cast<CFOLinkShape*>(held.shape);
    // Both ends are given 10 off their ports in x and y, so the check below fails if they are
    // taken as they are.
    Bind(link, {{90, 40}, {200, 120}, {310, 60}}, from, to);
    // Bound ends snap onto the ports.
    EXPECT_EQ((Pts{{100, 50}, {200, 120}, {300, 50}}), PointsOf(*link));
    EXPECT_TRUE(link->IsFromPort(from));
    EXPECT_TRUE(link->IsToPort(to));
    EXPECT_EQ(a.shape, link->GetFromShape());
    EXPECT_EQ(b.shape, link->GetOppositeShape(from));

    // Moving the from port's shape moves only that end.
    a.shape->Offset(10, 0);
    EXPECT_EQ((Pts{{110, 50}, {200, 120}, {300, 50}}), PointsOf(*link));

    // Moving the link moves only its inner points.
    link->Offset(20, 20);
    EXPECT_EQ((Pts{{110, 50}, {220, 140}, {300, 50}}), PointsOf(*link));

    // Dragging a bound end's point is undone by the snapping.
    link->MovePoint(0, 5, 5);
    EXPECT_EQ((Pts{{110, 50}, {220, 140}, {300, 50}}), PointsOf(*link));
    link->MovePoint(1, -20, 0);
    EXPECT_EQ((Pts{{110, 50}, {200, 140}, {300, 50}}), PointsOf(*link));
    // The link has points 0 to 2, so index 3 is refused.
    EXPECT_FALSE(link->MovePoint(3, 1, 1));

    // A copy keeps the keys but has no ports.
    link->SetFromPortKey(from->GetKey());
    Held copy(link->Copy());
    auto* copied = static_cast<CFOLinkShape*>(copy.shape);
    EXPECT_EQ(nullptr, copied->GetFromPort());
    EXPECT_EQ(nullptr, copied->GetToPort());
    EXPECT_EQ(from->GetKey(), copied->GetFromPortKey());

    // Locals are destroyed in reverse order, the link before the squares whose ports list it, so
    // it leaves the lists first.
    from->RemoveLink(link);
    to->RemoveLink(link);
}

TEST(CFOLinkShape, StoredAndReloadedStaysBoundByKey)
{
    Held a(NewRect(0, 0, 100, 100));
    Held b(NewRect(300, 0, 400, 100));
    CFOPortShape* from = static_cast<CFORectShape*>(a.shape)->CreatePort(1.0, 0.5);
    CFOPortShape* to = static_cast<CFORectShape*>(b.shape)->CreatePort(0.0, 0.5);
    Held held(new CFOLinkShape);
    auto* link = static_cast<CFOLinkShape*>(held.shape);
    Bind(link, {{100, 50}, {300, 50}}, from, to);
    link->SetEndArrowType(3);
    link->UpdateComp();

    CFODataModel model;
    CFOCompList page;
    page.AddTail(a.shape);
    page.AddTail(b.shape);
    page.AddTail(link);
    // Has to run before the page is stored: it writes the keys of the bound ports into the link,
    // and the keys are what the loaded link is bound by.
    model.StorePortKeys(page);
    EXPECT_EQ(from->GetKey(), link->GetFromPortKey());
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) {
        for (POSITION pos = page.GetHeadPosition(); pos;)
            ar << page.GetNext(pos);
    });

    CObject* loaded[3] = {};
    LoadBytes(bytes, [&](CArchive& ar) {
        // The objects are read back in the order they were written, so the two squares come first
        // and the link last.
        for (CObject*& p : loaded)
            ar >> p;
    });
    Held la(static_cast<CFODrawShape*>(loaded[0]));
    Held lb(static_cast<CFODrawShape*>(loaded[1]));
    Held ll(static_cast<CFODrawShape*>(loaded[2]));
    auto* loadedLink = dynamic_cast<CFOLinkShape*>(ll.shape);
    ASSERT_NE(nullptr, loadedLink);
    EXPECT_EQ(nullptr, loadedLink->GetFromPort());
    ASSERT_NE(nullptr, loadedLink->GetEndArrow());
    EXPECT_EQ(RUNTIME_CLASS(CFOSolidArrowObject), loadedLink->GetEndArrow()->GetRuntimeClass());

    CFOCompList again;
    again.AddTail(la.shape);
    again.AddTail(lb.shape);
    again.AddTail(loadedLink);
    // The list must hold the squares as well as the link, since the ports are looked up among its
    // shapes by key.
    model.ReconnectLinks(again);
    auto* loadedA = static_cast<CFODrawPortsShape*>(la.shape);
    auto* loadedB = static_cast<CFODrawPortsShape*>(lb.shape);
    ASSERT_NE(nullptr, loadedLink->GetFromPort());
    ASSERT_NE(nullptr, loadedLink->GetToPort());
    EXPECT_EQ(loadedA, loadedLink->GetFromShape());
    EXPECT_EQ(loadedB, loadedLink->GetToShape());
    EXPECT_EQ(from->GetKey(), loadedLink->GetFromPort()->GetKey());

    // Bound again, it follows the loaded shapes.
    loadedB->Offset(0, 10);
    // Only the end at the second square moves, from y 50 to 60, which shows that the link is in
    // the loaded port's list again.
    EXPECT_EQ((Pts{{100, 50}, {300, 60}}), PointsOf(*loadedLink));

    for (CFOPortShape* port : {from, to})
        port->RemoveLink(link);
    // The loaded link is bound to ports of its own, apart from the original pair, so these need
    // freeing too.
    for (CFODrawPortsShape* shape : {loadedA, loadedB})
        shape->DisconnectAllPorts();
}

TEST(CFOLinkShape, RoutesBetweenShapesFromTheSidesOfItsPorts)
{
    Held a(NewRect(0, 0, 100, 100));
    Held b(NewRect(300, 0, 400, 100));
    CFOPortShape* from = static_cast<CFORectShape*>(a.shape)->CreatePort(1.0, 0.5);
    CFOPortShape* to = static_cast<CFORectShape*>(b.shape)->CreatePort(0.0, 0.8);
    Held held(new CFOLinkShape);
    auto* link = static_cast<CFOLinkShape*>(held.shape);
    // The points given here do not matter: the ends snap to the ports and routing lays out the
    // rest.
    Bind(link, {{0, 0}, {1, 1}}, from, to);
    ASSERT_TRUE(link->RouteBetweenShapes());
    // The route leaves the right side level, changes height at x 200, halfway between 100 and 300,
    // and enters the left side at y 80.
    EXPECT_EQ((Pts{{100, 50}, {200, 50}, {200, 80}, {300, 80}}), PointsOf(*link));

    // A port on the top of the first shape leaves upwards.
    CFOPortShape* top = static_cast<CFORectShape*>(a.shape)->CreatePort(0.5, 0.0);
    // Setting the port changes the link only; the lists of the new and the old port are brought up
    // to date by hand.
    link->SetFromPort(top);
    top->AddLink(link);
    from->RemoveLink(link);
    ASSERT_TRUE(link->RouteBetweenShapes());
    const Pts routed = PointsOf(*link);
    EXPECT_EQ(std::make_pair(50, 0), routed.front());
    ASSERT_GE(routed.size(), 3u);
    EXPECT_EQ(50, routed[1].first);
    // The second point lies straight above the port and outside the square, whose top is y 0. The
    // rest of the way round is left open.
    EXPECT_LT(routed[1].second, 0);
    EXPECT_EQ(std::make_pair(300, 80), routed.back());

    Held lone(new CFOLinkShape);
    // Without ports there are no sides to route from, so the call reports failure.
    EXPECT_FALSE(static_cast<CFOLinkShape*>(lone.shape)->RouteBetweenShapes());
    top->RemoveLink(link);
    to->RemoveLink(link);
}

TEST(CFOLinkShape, TrackingKeepsBoundEndsOnTheirPorts)
{
    Held a(NewRect(0, 0, 100, 100));
    CFOPortShape* from = static_cast<CFORectShape*>(a.shape)->CreatePort(1.0, 0.5);
    Held held(new CFOLinkShape);
    auto* link = static_cast<CFOLinkShape*>(held.shape);
    Bind(link, {{100, 50}, {150, 80}, {200, 80}}, from, nullptr);
    from->ResetTrackPoints();
    EXPECT_EQ(3, link->ResetLinkTrackPoints());
    link->TrackOffset(CPoint(5, 5));
    CArray<CPoint> track;
    link->GetTrackPoints(track);
    // The offset of 5 reaches the inner point and the free end; the bound end stays at (100, 50).
    EXPECT_EQ((Pts{{100, 50}, {155, 85}, {205, 85}}), ToPts(track.GetData(), 3));

    link->UpdateEndForPort(from, 3, 4, 1, 1);
    link->GetTrackPoints(track);
    // The first pair moves the bound end by (3, 4), and the second is taken off the other points,
    // so (155, 85) becomes (154, 84). The step starts from the track left by the offset, not from
    // the link's points.
    EXPECT_EQ((Pts{{103, 54}, {154, 84}, {204, 84}}), ToPts(track.GetData(), 3));
    from->RemoveLink(link);
}
