#include "engine/lines/FOConnectorLinks.h"

#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPortShape.h"

#include <gtest/gtest.h>

namespace {
struct TwoShapes
{
    TwoShapes() : a(NewRect(0, 0, 100, 100)), b(NewRect(300, 0, 400, 100))
    {
        from = static_cast<CFORectShape*>(a.shape)->CreatePort(1.0, 0.5);
        to = static_cast<CFORectShape*>(b.shape)->CreatePort(0.0, 0.8);
    }
    void Connect(CFOLinkShape* link)
    {
        const POINT pts[2] = {{0, 0}, {1, 1}};
        link->SetLinkPoints(pts, 2, from, to);
        from->AddLink(link);
        to->AddLink(link);
    }
    Held a, b;
    CFOPortShape* from;
    CFOPortShape* to;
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
    EXPECT_EQ((Pts{{0, 0}, {60, 0}, {90, 20}, {90, 60}}), Reduced({{0, 0}, {90, 0}, {90, 60}}, false));
    const Pts five = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    const Pts six = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    const Pts seven = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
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
    EXPECT_EQ((Pts{{100, 50}, {200, 50}, {200, 80}, {300, 80}}), PointsOf(*upright.shape));

    Held corner(new CFOCornerLinkShape);
    shapes.Connect(static_cast<CFOLinkShape*>(corner.shape));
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
    EXPECT_NEAR(200, label.x, 3);
    EXPECT_NEAR(65, label.y, 3);
    EXPECT_TRUE(curved->GetArea()->PtInArea(190, 62, 8));
    EXPECT_FALSE(curved->GetArea()->PtInArea(200, 50 - 9, 8));

    // Moving a shape re-routes the links.
    shapes.b.shape->Offset(0, 100);
    EXPECT_EQ((Pts{{100, 50}, {200, 50}, {200, 180}, {300, 180}}), PointsOf(*upright.shape));

    for (CFODrawShape* link : {upright.shape, corner.shape, curve.shape})
    {
        shapes.from->RemoveLink(link);
        shapes.to->RemoveLink(link);
    }
}
