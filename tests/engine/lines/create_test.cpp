// Every line kind made from a rectangle, as the view's tools make them.
#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/lines/FOPolygonShapes.h"

#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

// Runs one set of checks over a table of new shapes, each paired with the type and points expected
// from the same rectangle. Line-like kinds take two opposite corners, outline kinds all four
// corners clockwise from the top left.
TEST(LineKinds, CreateFromARectangle)
{
    // The Bezier rows have their inner points at the middle of the top and right edges: (10 + 110)
    // / 2 = 60 and (20 + 70) / 2 = 45.
    const struct { CFODrawShape* shape; int type; Pts points; } cases[] = {
        {new CFOLineShape, 24, {{10, 20}, {110, 70}}},
        {new CFOFreeLineShape, 37, {{10, 20}, {110, 20}, {110, 70}, {10, 70}}},
        {new CFOPaintLineShape, 43, {{10, 20}, {110, 20}, {110, 70}, {10, 70}}},
        {new CFOBezierLineShape, 28, {{10, 20}, {60, 20}, {110, 45}, {110, 70}}},
        {new CFOCloseBezierShape, 29, {{10, 20}, {60, 20}, {110, 45}, {110, 70}}},
        {new CFOPolygonShape, 27, {{10, 20}, {110, 20}, {110, 70}, {10, 70}}},
        {new CFODimLineShape, 41, {{10, 20}, {110, 70}}},
        {new CFOLinkShape, 91, {{10, 20}, {110, 70}}},
    };
    for (const auto& c : cases)
    {
        // The table holds plain pointers, so each shape goes to a Held before anything else is
        // done with it. The checks below do not end the loop on failure, so the later rows still
        // get theirs.
        Held held(c.shape);
        c.shape->Create(CRect(10, 20, 110, 70), L"made");
        const char* name = c.shape->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(c.points, PointsOf(*c.shape)) << name;
        EXPECT_EQ(c.type, c.shape->GetDefaultProperty()->GetType()) << name;
        EXPECT_EQ(CString(L"made"), c.shape->GetDefaultProperty()->GetCaption()) << name;
        EXPECT_TRUE(c.shape->IsRotatable()) << name;
        EXPECT_GT(c.shape->GetArea()->GetCount(), 0) << name;

        // Copies are of the same class and keep the points.
        Held copy(c.shape->Copy());
        EXPECT_EQ(c.shape->GetRuntimeClass(), copy.shape->GetRuntimeClass()) << name;
        EXPECT_EQ(c.points, PointsOf(*copy.shape)) << name;
    }
    // The Bezier line of the rectangle (0, 0, 101, 51) bulges towards the
    // top-right corner.
    Held bezier(new CFOBezierLineShape);
    bezier.shape->Create(CRect(0, 0, 101, 51), L"");
    // Odd sizes round down: 101 / 2 gives 50 and 51 / 2 gives 25.
    EXPECT_EQ((Pts{{0, 0}, {50, 0}, {101, 25}, {101, 51}}), PointsOf(*bezier.shape));
}
