// The ready-made outline shapes: their points over given rectangles, worked
// out by hand from the layout rules, their classes, counts and defaults.
#include "GeometricTestSupport.h"

#include "engine/geometric/FOOutlineRules.h"
#include "engine/geometric/FOOutlineShapes.h"
#include "engine/base/DefaultShapeStyle.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOPortShape.h"

#include <gtest/gtest.h>

namespace {
// One hand-worked case: the class to make, the rectangle passed to it unchanged, and the points
// expected in their stored order. For the diamond over {-7, -3, 10, 6}, half the width is 17 / 2 =
// 8 and half the height 9 / 2 = 4, so its middle is at -7 + 8 = 1 and -3 + 4 = 1. A closing point
// that repeats the first belongs in the list where the shape stores one.
struct Layout
{
    const char* className;
    RECT rc;
    Pts points;
};

// Points a user can check with pencil and paper: the division of odd sizes
// truncates toward zero, and reversed rectangles mirror the outline.
const Layout kLayouts[] = {
    {"CFODiamondShape", {-7, -3, 10, 6}, {{-7, 1}, {1, 6}, {10, 1}, {1, -3}, {-7, 1}}},
    {"CFOPentagonShape", {0, 0, 7, 13}, {{3, 0}, {7, 5}, {6, 13}, {1, 13}, {0, 5}, {3, 0}}},
    {"CFORightTriangleShape", {100, 100, 0, 0}, {{100, 100}, {0, 0}, {100, 0}, {100, 100}}},
    {"CFOTrapezoidShape", {0, 0, 100, 50}, {{0, 0}, {100, 0}, {75, 50}, {25, 50}, {0, 0}}},
    {"CFOParallelogramShape", {0, 0, 100, 50}, {{25, 0}, {100, 0}, {75, 50}, {0, 50}, {25, 0}}},
    {"CFOTriangleShape", {0, 0, 7, 10}, {{3, 0}, {7, 10}, {0, 10}, {3, 0}}},
    {"CFOHexagonShape", {0, 0, 100, 51}, {{25, 0}, {75, 0}, {100, 25}, {75, 51}, {25, 51}, {0, 25}}},
    {"CFOCrossShape",
     {0, 0, 80, 40},
     {{10, 0}, {70, 0}, {70, 10}, {80, 10}, {80, 30}, {70, 30}, {70, 40}, {10, 40}, {10, 30}, {0, 30}, {0, 10}, {10, 10}}},
    {"CFORightArrowShape", {0, 0, 100, 40}, {{0, 10}, {75, 10}, {75, 0}, {100, 20}, {75, 40}, {75, 30}, {0, 30}}},
    {"CFOLeftRightArrowShape",
     {0, 0, 100, 40},
     {{0, 20}, {20, 0}, {20, 10}, {80, 10}, {80, 0}, {100, 20}, {80, 40}, {80, 30}, {20, 30}, {20, 40}}},
    {"CFOFiveStarShape",
     {0, 0, 1000, 600},
     {{500, 0}, {634, 240}, {1000, 240}, {705, 368}, {834, 600}, {500, 456}, {166, 600}, {295, 368}, {0, 240}, {366, 240}}},
    {"CFORondCalloutShape",
     {0, 0, 200, 100},
     {{0, 25},    {0, 12},    {23, 0},    {50, 0},    {150, 0},   {177, 0},  {200, 12}, {200, 25}, {200, 75},
      {200, 88},  {177, 100}, {150, 100}, {80, 100},  {20, 120},  {50, 100}, {23, 100}, {0, 88},   {0, 75}}},
    {"CFORectCalloutShape",
     {0, 0, 1000, 600},
     {{0, 600}, {0, 0}, {1000, 0}, {1000, 600}, {400, 600}, {50, 720}, {200, 600}}},
    {"CFOCubeShape",
     {0, 0, 1000, 600},
     {{250, 0}, {1000, 0}, {1000, 450}, {250, 450}, {0, 150}, {750, 150}, {750, 600}, {0, 600}}},
    {"CFOBevelShape",
     {0, 0, 1000, 600},
     {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}, {100, 100}, {900, 100}, {900, 500}, {100, 500}}},
    {"CFOCornerShape", {0, 0, 1000, 600}, {{0, 0}, {1000, 0}, {1000, 525}, {900, 525}, {875, 600}, {0, 600}}},
    {"CFOCanShape",
     {0, 0, 1000, 600},
     {{0, 60},     {0, 27},     {224, 0},    {500, 0},    {776, 0},    {1000, 27},  {1000, 60},
      {1000, 93},  {776, 120},  {500, 120},  {224, 120},  {0, 93},     {0, 60},     {1000, 540},
      {1000, 573}, {776, 600},  {500, 600},  {224, 600},  {0, 573},    {0, 540}}},
    {"CFOCanShape",
     {0, 0, 200, 100},
     {{0, 10},  {0, 5},   {45, 0},   {100, 0},   {155, 0},  {200, 5}, {200, 10},
      {200, 15}, {155, 20}, {100, 20}, {45, 20},  {0, 15},   {0, 10},  {200, 90},
      {200, 95}, {155, 100}, {100, 100}, {45, 100}, {0, 95},  {0, 90}}},
};

// What is expected of one type code. The point count includes a repeated closing point, so the
// four-cornered diamond has 5 while the hexagon has 6.
struct Family
{
    // The same number is given to the page's factory, reported by the shape's record and
    // understood by FOOutlinePointCount.
    int nType;
    const char* className;
    int nPoints;
    // True where a new shape takes its pen and fill from the shared default style.
    bool bDefaultStyle;
};

// The codes run from 51 to 71 without a gap. A new member needs a row here, and the checks of 50
// and 72 as unknown codes must then still lie outside the range.
const Family kFamily[] = {
    {51, "CFODiamondShape", 5, true},         {52, "CFOTrapezoidShape", 5, false},
    {53, "CFOParallelogramShape", 5, false},  {54, "CFOTriangleShape", 4, false},
    {55, "CFORightTriangleShape", 4, false},  {56, "CFOHexagonShape", 6, false},
    {57, "CFOCrossShape", 12, true},          {58, "CFOPentagonShape", 6, false},
    {59, "CFOCubeShape", 8, true},            {60, "CFOBevelShape", 8, true},
    {61, "CFOCornerShape", 6, false},         {62, "CFORightArrowShape", 7, false},
    {63, "CFOTopArrowShape", 7, false},       {64, "CFOLeftRightArrowShape", 10, false},
    {65, "CFOUpDownArrowShape", 10, false},   {66, "CFOQuadArrowShape", 24, false},
    {67, "CFOLeftRightUpArrowShape", 17, false}, {68, "CFORectCalloutShape", 7, false},
    {69, "CFOFiveStarShape", 10, false},      {70, "CFOCanShape", 20, false},
    {71, "CFORondCalloutShape", 18, false},
};
}

TEST(OutlineShapes, PointsOverGivenRectanglesAreTheHandWorkedOnes)
{
    for (const Layout& c : kLayouts)
    {
        Owned held(MadeOver(c.className, c.rc));
        // Comparing whole lists checks the count and the order along with the positions. The can
        // has two rows under one name, so the printed points tell which one failed.
        EXPECT_EQ(c.points, PointsOf(*held.shape)) << c.className;
    }
}

TEST(OutlineShapes, TipsOfOddSizesFollowTheirOwnForm)
{
    // R - W/2 against L + W/2 over a width of 7.
    Owned top(MadeOver("CFOTopArrowShape", CRect(0, 0, 7, 13)));
    // 7 / 2 truncates to 3, so this tip is at 7 - 3 = 4 and the one below at 0 + 3 = 3. With an
    // even width both forms give the same point, so only an odd one can tell them apart.
    EXPECT_EQ(CPoint(4, 0), top.shape->GetPoint(1));
    Owned updown(MadeOver("CFOUpDownArrowShape", CRect(0, 0, 7, 13)));
    EXPECT_EQ(CPoint(3, 0), updown.shape->GetPoint(1));

    Owned quad(MadeOver("CFOQuadArrowShape", CRect(0, 0, 1000, 600)));
    const Pts pts = PointsOf(*quad.shape);
    // The ranges taken from both ends below need this count to hold.
    ASSERT_EQ(24u, pts.size());
    EXPECT_EQ((Pts{{0, 300}, {166, 200}, {166, 250}, {416, 250}, {416, 100}, {333, 100}, {500, 0}}),
              Pts(pts.begin(), pts.begin() + 7));
    // The last four points mirror points 1 to 4 across the middle line y = 300: (166, 400) answers
    // (166, 200), and (416, 500) answers (416, 100).
    EXPECT_EQ((Pts{{416, 500}, {416, 350}, {166, 350}, {166, 400}}), Pts(pts.end() - 4, pts.end()));
}

TEST(OutlineShapes, TheFactoryMakesEachCodeWithItsClassCountAndCentrePort)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 2000, 2000));
    for (const Family& f : kFamily)
    {
        // The factory hands the shape over with a reference the caller must release, which Owned
        // does at the end of each round.
        CFODrawShape* pShape = page.DoCreateShapeByType(f.nType, CRect(100, 100, 400, 300), CString());
        // A failed ASSERT leaves the whole test, so the codes after it are not tried.
        ASSERT_NE(nullptr, pShape) << f.nType;
        Owned held(pShape);
        EXPECT_STREQ(f.className, pShape->GetRuntimeClass()->m_lpszClassName);
        // MFC writes the schema number next to the class name when it stores an object with its
        // class, and compares it on reading, so this value is part of the file format.
        EXPECT_EQ(0x80000003u, pShape->GetRuntimeClass()->m_wSchema) << f.className;
        EXPECT_EQ(f.nType, pShape->GetDefaultProperty()->GetType());
        EXPECT_EQ(f.nPoints, pShape->GetPointCount()) << f.className;
        // The count is also available from the type code alone, and the two sources must agree.
        EXPECT_EQ(f.nPoints, FOOutlinePointCount(f.nType));
        EXPECT_TRUE(pShape->IsRotatable());
        auto* pPorts = static_cast<CFODrawPortsShape*>(pShape);
        ASSERT_EQ(1, pPorts->GetPortCount()) << f.className;
        // The centre is taken from the shape's actual rectangle, not from the one passed in,
        // because a callout's pointer reaches beyond the latter.
        const CRect rc = pShape->GetRect();
        EXPECT_EQ(rc.CenterPoint(), CPoint(pPorts->GetCenterPort()->GetPosition())) << f.className;
        // A click gets the 140 x 140 box centred on it.
        CFODrawShape* pClicked = page.DoCreateShapeByType(f.nType, CRect(500, 500, 500, 500), CString());
        ASSERT_NE(nullptr, pClicked);
        Owned clicked(pClicked);
        // 500 - 70 = 430 and 500 + 70 = 570. The two callouts, 68 and 71, are left out because
        // their pointers hang below the box and make the rectangle taller.
        if (f.nType != 68 && f.nType != 71)
            EXPECT_EQ(CRect(430, 430, 570, 570), pClicked->GetRect()) << f.className;
    }
    // The codes just outside the family give a count of zero and an empty list, not an error.
    EXPECT_EQ(0, FOOutlinePointCount(50));
    EXPECT_TRUE(FOOutlinePoints(72, CRect(0, 0, 10, 10)).empty());
}

TEST(OutlineShapes, TheCalloutsPointerWidensThePositionAndMovesThePort)
{
    Owned callout(MadeOver("CFORectCalloutShape", CRect(0, 0, 1000, 600)));
    // The pointer's tip lies a fifth of the height below the box: 600 + 120 = 720.
    EXPECT_EQ(CPoint(50, 720), callout.shape->GetPoint(5));
    EXPECT_EQ(CRect(0, 0, 1000, 720), callout.shape->GetRect());
    auto* pPorts = static_cast<CFODrawPortsShape*>(callout.shape);
    // The port follows the widened rectangle: 720 / 2 = 360, where the box alone would give 300.
    EXPECT_EQ(CPoint(500, 360), CPoint(pPorts->GetCenterPort()->GetPosition()));
}

TEST(OutlineShapes, FourMembersTakeTheDefaultStyleAndTheOthersStayWhite)
{
    // The default style is shared by the whole process, so it is kept here and put back at the
    // end. The checks in between are EXPECTs, which do not leave the test, so the last line is
    // still reached.
    DefaultShapeStyle saved;
    FOGetDefaultStyle(saved);
    // Starting from the saved style leaves the fields not set below as they were.
    DefaultShapeStyle style = saved;
    style.m_crFillColor = RGB(12, 34, 56);
    style.m_crPenColor = RGB(200, 0, 0);
    style.m_nPenWidth = 5;
    FOSetDefaultStyle(style);
    for (const Family& f : kFamily)
    {
        // The shape is made after the style is set and is never laid out with Create, so the style
        // must already be taken when the object is made.
        Owned held(FONewShapeByName(f.className));
        const CFOCompProperties* pRecord = held.shape->GetDefaultProperty();
        // For the members that ignore the default style only the white fill is checked, not their
        // pen.
        EXPECT_EQ(f.bDefaultStyle ? RGB(12, 34, 56) : RGB(255, 255, 255), pRecord->GetFillColor()) << f.className;
        if (f.bDefaultStyle)
        {
            EXPECT_EQ(RGB(200, 0, 0), pRecord->GetPenColor());
            EXPECT_EQ(5, pRecord->GetPenWidth());
        }
    }
    FOSetDefaultStyle(saved);
}

TEST(OutlineShapes, CopiesKeepEverythingAndMovesGoThroughTheMatrix)
{
    Owned star(MadeOver("CFOFiveStarShape", CRect(0, 0, 1000, 600)));
    // A colour set by hand shows that the copy takes over the record and does not start from a new
    // shape's white.
    star.shape->GetDefaultProperty()->SetFillColor(RGB(1, 2, 3));
    Held copy(star.shape->Copy());
    // MFC keeps one runtime class object for each class, so comparing the pointers is enough.
    EXPECT_EQ(star.shape->GetRuntimeClass(), copy.shape->GetRuntimeClass());
    EXPECT_EQ(PointsOf(*star.shape), PointsOf(*copy.shape));
    EXPECT_EQ(RGB(1, 2, 3), copy.shape->GetDefaultProperty()->GetFillColor());
    EXPECT_EQ(1, static_cast<CFODrawPortsShape*>(copy.shape)->GetPortCount());

    // Scaling keeps the proportions; the outline is not laid out again.
    copy.shape->Scale(0.5, 0.5, 0, 0);
    // Scaling about (0, 0) halves each coordinate: (500, 0) becomes (250, 0) and (1000, 240)
    // becomes (500, 120).
    EXPECT_EQ(CPoint(250, 0), copy.shape->GetPoint(0));
    EXPECT_EQ(CPoint(500, 120), copy.shape->GetPoint(2));
    // The move is in page units and comes after the scaling, so the full 10 is added, not half of
    // it: 250 + 10 = 260.
    copy.shape->Offset(10, 10);
    EXPECT_EQ(CPoint(260, 10), copy.shape->GetPoint(0));
}
