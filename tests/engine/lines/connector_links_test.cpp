/*
 * Checks how three kinds of link turn a route between two shapes into their own points. The route
 * comes either from the ports of two real rectangles (TwoShapes) or from a fixed list
 * (GivenRoute), and the reduced points are read back with PointsOf. CFOUpRightLinkShape keeps the
 * route's right angles, CFOCornerLinkShape keeps a short stub at each end, and CFOBezierLinkShape
 * uses the inner points as control points of one curve. Further tests cover the curve's drawing,
 * hit area, label and end directions, and the storing of the corner distance.
 */
#include "engine/lines/FOConnectorLinks.h"

#include "Canvas.h"
#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPortShape.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {
// Two 100 by 100 rectangles with a gap of 200 between them. The port arguments are fractions of
// width and height: (1.0, 0.5) on the first lies at (100, 50), and (0.0, 0.8) on the second at
// (300, 80). These are the end points expected of each connected link.
struct TwoShapes
{
    TwoShapes() : a(NewRect(0, 0, 100, 100)), b(NewRect(300, 0, 400, 100))
    {
        from = static_cast<CFORectShape*>(a.shape)->CreatePort(1.0, 0.5);
        to = static_cast<CFORectShape*>(b.shape)->CreatePort(0.0, 0.8);
    }
    void Connect(CFOLinkShape* link)
    {
        // The two points only give the link something to start with; the expected routes begin and
        // end at the ports. The link is added to both ports, and the test that connects it takes
        // it off both again.
        const POINT pts[2] = {{0, 0}, {1, 1}};
        link->SetLinkPoints(pts, 2, from, to);
        from->AddLink(link);
        to->AddLink(link);
    }
    Held a, b;
    CFOPortShape* from;
    CFOPortShape* to;
};

// A variant whose route between the shapes is given by the test, so that
// only the variant's own reduction of it is seen.
template<class Base> class GivenRoute : public Base
{
public:
    // The tests keep these objects on the stack, so the constructor takes a reference that nothing
    // in this class gives back; balanced AddRef and Release calls elsewhere then cannot bring the
    // count to zero.
    explicit GivenRoute(const Pts& route) : m_route(route) { this->AddRef(); }
    BOOL RouteBetweenShapes() override
    {
        // The count is set first because the copy writes straight into the shape's own point
        // buffer, which must already have room for the whole route.
        this->SetPointCount(static_cast<int>(m_route.size()));
        const std::vector<POINT> pts = ToPoints(m_route);
        std::copy(pts.begin(), pts.end(), this->GetPointData());
        this->BakeMatrix();
        return TRUE;
    }
    Pts Routed()
    {
        // Both calls are made before the points are read: the result is the variant's reduction of
        // m_route, not the list as given.
        this->ClipToShapes();
        this->UpdateComp();
        return PointsOf(*this);
    }

private:
    Pts m_route;
};

Pts Reduced(const Pts& route, bool curve)
{
    const std::vector<POINT> out = FOReduceRoute(ToPoints(route), curve);
    return ToPts(out.data(), static_cast<int>(out.size()));
}
}

TEST(ConnectorLinks, TypesAndFill)
{
    Held upright(new CFOUpRightLinkShape), corner(new CFOCornerLinkShape), curve(new CFOBezierLinkShape);
    EXPECT_EQ(92, upright.shape->GetDefaultProperty()->GetType());
    EXPECT_EQ(93, corner.shape->GetDefaultProperty()->GetType());
    EXPECT_EQ(94, curve.shape->GetDefaultProperty()->GetType());
    EXPECT_EQ(RGB(255, 255, 255), corner.shape->GetDefaultProperty()->GetFillColor());
    EXPECT_EQ(20, static_cast<CFOCornerLinkShape*>(corner.shape)->GetCornerDistance());
}

TEST(ConnectorLinks, RoutesAreReducedToFourPoints)
{
    // With a single corner, both inner points are moved off it: two thirds along the first leg, 90
    // * 2 / 3 = 60, and one third down the second, 60 / 3 = 20.
    EXPECT_EQ((Pts{{0, 0}, {60, 0}, {90, 20}, {90, 60}}), Reduced({{0, 0}, {90, 0}, {90, 60}}, false));
    const Pts five = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    const Pts six = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    const Pts seven = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    // From five points on, the flag decides which inner points stay. Without it they are the
    // second and the last but one; with it they are the third from each end, which for five points
    // is the same point twice.
    EXPECT_EQ((Pts{{0, 0}, {1, 1}, {3, 3}, {4, 4}}), Reduced(five, false));
    EXPECT_EQ((Pts{{0, 0}, {1, 1}, {5, 5}, {6, 6}}), Reduced(seven, false));
    EXPECT_EQ((Pts{{0, 0}, {2, 2}, {2, 2}, {4, 4}}), Reduced(five, true));
    EXPECT_EQ((Pts{{0, 0}, {2, 2}, {3, 3}, {5, 5}}), Reduced(six, true));
    EXPECT_EQ((Pts{{0, 0}, {2, 2}, {4, 4}, {6, 6}}), Reduced(seven, true));
    EXPECT_EQ((Pts{{0, 0}, {5, 5}}), Reduced({{0, 0}, {5, 5}}, true));
}

TEST(ConnectorLinks, EachVariantRoutesBetweenItsShapes)
{
    TwoShapes shapes;
    Held upright(new CFOUpRightLinkShape);
    shapes.Connect(static_cast<CFOLinkShape*>(upright.shape));
    // The upright part stands half way between the ports, at x = (100 + 300) / 2 = 200.
    EXPECT_EQ((Pts{{100, 50}, {200, 50}, {200, 80}, {300, 80}}), PointsOf(*upright.shape));

    Held corner(new CFOCornerLinkShape);
    shapes.Connect(static_cast<CFOLinkShape*>(corner.shape));
    // The stubs are the default corner distance of 20 long: 100 + 20 = 120 and 300 - 20 = 280. The
    // middle part slants between them.
    EXPECT_EQ((Pts{{100, 50}, {120, 50}, {280, 80}, {300, 80}}), PointsOf(*corner.shape));
    // Its record ends with the corner distance.
    const std::vector<BYTE> bytes = StoreObject(*corner.shape);
    EXPECT_EQ(20, Int32At(bytes, bytes.size() - 4));

    Held curve(new CFOBezierLinkShape);
    auto* curved = static_cast<CFOBezierLinkShape*>(curve.shape);
    shapes.Connect(curved);
    EXPECT_EQ((Pts{{100, 50}, {200, 50}, {200, 80}, {300, 80}}), PointsOf(*curved));
    // The label and the hit area follow the curve.
    const CPoint label = curved->GetLabelPosition();
    // The curve's middle is (100 + 3 * 200 + 3 * 200 + 300) / 8 = 200 across and (50 + 3 * 50 + 3
    // * 80 + 80) / 8 = 65 down.
    EXPECT_NEAR(200, label.x, 3);
    EXPECT_NEAR(65, label.y, 3);
    EXPECT_TRUE(curved->GetArea()->PtInArea(190, 62, 8));
    EXPECT_FALSE(curved->GetArea()->PtInArea(200, 50 - 9, 8));

    // Moving a shape re-routes the links.
    shapes.b.shape->Offset(0, 100);
    EXPECT_EQ((Pts{{100, 50}, {200, 50}, {200, 180}, {300, 180}}), PointsOf(*upright.shape));

    for (CFODrawShape* link : {upright.shape, corner.shape, curve.shape})
    {
        // The links' holders are declared after shapes and so are destroyed before it; unlinking
        // here means neither port still lists a link by then.
        shapes.from->RemoveLink(link);
        shapes.to->RemoveLink(link);
    }
}

TEST(ConnectorLinks, EachVariantReducesAGivenRoute)
{
    const Pts corner = {{0, 0}, {100, 0}, {100, 80}};
    GivenRoute<CFOCornerLinkShape> cornered(corner);
    EXPECT_EQ((Pts{{0, 0}, {20, 0}, {100, 60}, {100, 80}}), cornered.Routed());
    GivenRoute<CFOBezierLinkShape> curved(corner);
    // The thirds are cut to whole numbers: 100 * 2 / 3 gives 66 and 80 / 3 gives 26.
    EXPECT_EQ((Pts{{0, 0}, {66, 0}, {100, 26}, {100, 80}}), curved.Routed());
    GivenRoute<CFOUpRightLinkShape> upright(corner);
    EXPECT_EQ(corner, upright.Routed());

    // Five route points: the middle one is both control points.
    GivenRoute<CFOBezierLinkShape> five({{0, 0}, {50, 0}, {50, 40}, {50, 80}, {100, 80}});
    EXPECT_EQ((Pts{{0, 0}, {50, 40}, {50, 40}, {100, 80}}), five.Routed());
    // A longer corner stub.
    GivenRoute<CFOCornerLinkShape> longer({{0, 0}, {0, 50}, {90, 50}, {90, 100}, {200, 100}});
    longer.SetCornerDistance(30);
    // Each stub is measured along its own end leg: 30 down from (0, 0), and 30 back from (200,
    // 100) to x = 170. The points between are dropped.
    EXPECT_EQ((Pts{{0, 0}, {0, 30}, {170, 100}, {200, 100}}), longer.Routed());

    // Two route points stay a straight two-point line in every variant.
    const Pts straight = {{0, 0}, {100, 0}};
    GivenRoute<CFOCornerLinkShape> c2(straight);
    GivenRoute<CFOBezierLinkShape> b2(straight);
    GivenRoute<CFOUpRightLinkShape> u2(straight);
    EXPECT_EQ(straight, c2.Routed());
    EXPECT_EQ(straight, b2.Routed());
    EXPECT_EQ(straight, u2.Routed());
}

TEST(ConnectorLinks, TheCurvedLinkIsDrawnAsOneCurve)
{
    GivenRoute<CFOBezierLinkShape> curved({{10, 10}, {110, 10}, {110, 90}});
    curved.Routed();
    CFOCompProperties* pRecord = curved.GetDefaultProperty();
    pRecord->SetPenColor(RGB(0, 0, 0));
    pRecord->SetPenWidth(1);
    pRecord->SetShadow(FALSE);
    Canvas canvas(130, 110);
    curved.OnDraw(canvas.dc());
    // Half way the curve passes (84, 29); the control polygon's middle
    // segment, (76, 10) to (110, 36), is not drawn.
    bool bOnCurve = false;
    // The exact middle is (84.75, 29.75), so rounding may colour a neighbouring pixel; any black
    // pixel in the 3 by 3 block counts.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            bOnCurve = bOnCurve || canvas.at(84 + dx, 29 + dy) == RGB(0, 0, 0);
    EXPECT_TRUE(bOnCurve);
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(93, 23));
    // Hit on the curve, not at the route's corner.
    EXPECT_TRUE(curved.GetArea()->PtInArea(77, 25, 4));
    EXPECT_FALSE(curved.GetArea()->PtInArea(110, 10, 4));
}

TEST(ConnectorLinks, TheCurvedLinksEndsAimAlongItsStartAndEnd)
{
    const POINT leaving[4] = {{0, 0}, {66, 0}, {100, 26}, {100, 80}};
    POINT start, end;
    CFOBezierLinkShape::GetEndDirections(leaving, 4, FALSE, start, end);
    // The 4 fits an eighth of the control points' distance across, (100 - 66) / 8 rounded down,
    // and 96 is the same step back from 100. In the slanted case below, (70 - 30) / 8 gives 5 and
    // 95.
    EXPECT_EQ(CPoint(4, 0), CPoint(start));
    EXPECT_EQ(CPoint(96, 26), CPoint(end));
    // Slanted control points aim the body's ends at them; the flat
    // drawing always takes the eighth.
    const POINT slanted[4] = {{0, 0}, {30, 20}, {70, 60}, {100, 80}};
    CFOBezierLinkShape::GetEndDirections(slanted, 4, FALSE, start, end);
    EXPECT_EQ(CPoint(30, 20), CPoint(start));
    EXPECT_EQ(CPoint(70, 60), CPoint(end));
    CFOBezierLinkShape::GetEndDirections(slanted, 4, TRUE, start, end);
    EXPECT_EQ(CPoint(5, 20), CPoint(start));
    EXPECT_EQ(CPoint(95, 60), CPoint(end));
    // Other counts: the second and the last-but-one points.
    const POINT three[3] = {{0, 0}, {5, 5}, {9, 0}};
    CFOBezierLinkShape::GetEndDirections(three, 3, TRUE, start, end);
    EXPECT_EQ(CPoint(5, 5), CPoint(start));
    EXPECT_EQ(CPoint(5, 5), CPoint(end));
}

TEST(ConnectorLinks, TheCurvedLabelSitsBetweenTheControlPoints)
{
    Held curve(new CFOBezierLinkShape);
    const POINT pts[4] = {{0, 0}, {0, 40}, {100, 40}, {100, 80}};
    curve.shape->SetPoints(pts, 4);
    // Both point lists are symmetric about their centre, so the midpoint of the control points is
    // also the middle of the curve.
    EXPECT_EQ(CPoint(50, 40), static_cast<CFOBezierLinkShape*>(curve.shape)->GetLabelPosition());
    const POINT upright[4] = {{0, 0}, {40, 0}, {40, 100}, {80, 100}};
    curve.shape->SetPoints(upright, 4);
    EXPECT_EQ(CPoint(40, 50), static_cast<CFOBezierLinkShape*>(curve.shape)->GetLabelPosition());
}

TEST(ConnectorLinks, TheCornerLengthSurvivesSavingAndLoading)
{
    ScratchFolder folder;
    const CString path = folder.Path(L"corner.bin");
    Held corner(new CFOCornerLinkShape);
    corner.shape->Create(CRect(0, 0, 100, 80), CString());
    // 35 differs from the default of 20, so a load or copy that lost the value could not pass by
    // chance.
    static_cast<CFOCornerLinkShape*>(corner.shape)->SetCornerDistance(35);
    ASSERT_TRUE(corner.shape->SaveToFile(path));
    const std::vector<BYTE> stored = ReadWholeFile(path);
    EXPECT_EQ(35, Int32At(stored, stored.size() - 4));

    Held loaded(new CFOCornerLinkShape);
    ASSERT_TRUE(loaded.shape->LoadFromFile(path));
    EXPECT_EQ(35, static_cast<CFOCornerLinkShape*>(loaded.shape)->GetCornerDistance());
    EXPECT_EQ(PointsOf(*corner.shape), PointsOf(*loaded.shape));
    Held copy(loaded.shape->Copy());
    EXPECT_EQ(35, static_cast<CFOCornerLinkShape*>(copy.shape)->GetCornerDistance());
}

TEST(ConnectorLinks, CreateSetsTheVariantsPointsAndRoutesThem)
{
    Held upright(new CFOUpRightLinkShape), curve(new CFOBezierLinkShape);
    upright.shape->Create(CRect(0, 0, 100, 80), L"up");
    EXPECT_EQ(CString(L"up"), upright.shape->GetDefaultProperty()->GetCaption());
    const Pts up = PointsOf(*upright.shape);
    // Stops the test here on a short list, since front and back on an empty vector are undefined.
    ASSERT_GE(up.size(), 2u);
    EXPECT_EQ(std::make_pair(0, 0), up.front());
    EXPECT_EQ(std::make_pair(100, 80), up.back());
    // Every segment of the route runs along a row or a column.
    for (size_t i = 1; i < up.size(); ++i)
        EXPECT_TRUE(up[i].first == up[i - 1].first || up[i].second == up[i - 1].second);

    curve.shape->Create(CRect(0, 0, 100, 80), CString());
    const Pts curved = PointsOf(*curve.shape);
    ASSERT_FALSE(curved.empty());
    EXPECT_EQ(std::make_pair(0, 0), curved.front());
    EXPECT_EQ(std::make_pair(100, 80), curved.back());
}
