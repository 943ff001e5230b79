// The screen covers' rules without a window: where the curtain opens and how
// far its edges go, where the spotlight's hole starts, which ring zone a
// point is in and how a zone's drag resizes the hole, and how a drag is
// measured from where the grip last followed the pointer.
#include "whiteboard/tools/CoverDrag.h"
#include "whiteboard/tools/CoverGeometry.h"

#include <gtest/gtest.h>

namespace {

// For messages: the rectangle, not its bytes.
std::string Text(const RECT& r)
{
    // All four edges in a fixed order, so two texts are equal exactly when the rectangles are, and
    // a failure prints readable numbers.
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

} // namespace

// The two band shapes start as a strip of no height or no width at the middle of the monitor.
// Halves are rounded down: a width of 1921 gives 960.
TEST(CurtainGeometry, StartOpeningOnEachShapeAndMonitorSize)
{
    struct Case
    {
        int shape, w, h;
        CRect expected;
    } cases[] = {
        {CurtainVertical, 1280, 800, {0, 400, 1280, 400}},
        {CurtainHorizontal, 1280, 800, {640, 0, 640, 800}},
        {CurtainStandard, 1280, 800, {0, 0, 1280, 800}},
        {CurtainVertical, 1920, 1080, {0, 540, 1920, 540}},
        {CurtainHorizontal, 1921, 1081, {960, 0, 960, 1081}},
        {7, 1920, 1080, {0, 0, 1920, 1080}}, // an unknown stored shape opens as the standard panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(Text(c.expected), Text(CurtainStartOpening(c.shape, c.w, c.h)));
    }
}

// A step that would pass the limit is refused as a whole and not shortened, so the opening stays
// as it was. A band keeps at least one pixel: 390 + 19 = 409 is taken, 410 is held. The panel must
// stay wider and higher than 110: 300 + 89 leaves 111 and is taken, 300 + 90 leaves 110 and is
// held. The part of a step across the edge's axis is ignored, like the 7 in the first row.
TEST(CurtainGeometry, EdgesFollowTheirOwnAxisAndNeverPassTheirLimit)
{
    const CRect band(0, 390, 1280, 410), panel(300, 100, 500, 700);
    struct Case
    {
        const char* what;
        CRect opening;
        int shape, handle;
        CSize step;
        CRect expected;
    } cases[] = {
        {"top up", band, CurtainVertical, CurtainTop, {7, -90}, {0, 300, 1280, 410}},
        {"bottom down", band, CurtainVertical, CurtainBottom, {0, 90}, {0, 390, 1280, 500}},
        {"top to one short of bottom", band, CurtainVertical, CurtainTop, {0, 19}, {0, 409, 1280, 410}},
        {"top onto bottom: held", band, CurtainVertical, CurtainTop, {0, 20}, band},
        {"bottom past top: held", band, CurtainVertical, CurtainBottom, {0, -300}, band},
        {"left past right: held", {600, 0, 700, 800}, CurtainHorizontal, CurtainLeft, {100, 0},
         {600, 0, 700, 800}},
        {"right outwards", {600, 0, 700, 800}, CurtainHorizontal, CurtainRight, {50, 3}, {600, 0, 750, 800}},
        {"panel left in", panel, CurtainStandard, CurtainLeft, {89, 0}, {389, 100, 500, 700}},
        {"panel left to 110: held", panel, CurtainStandard, CurtainLeft, {90, 0}, panel},
        {"panel right to 111", panel, CurtainStandard, CurtainRight, {-89, 0}, {300, 100, 411, 700}},
        {"panel right to 110: held", panel, CurtainStandard, CurtainRight, {-90, 0}, panel},
        {"panel top to 111", panel, CurtainStandard, CurtainTop, {0, 489}, {300, 589, 500, 700}},
        {"panel bottom to 110: held", panel, CurtainStandard, CurtainBottom, {0, -490}, panel},
        {"no handle", panel, CurtainStandard, CurtainNone, {40, 40}, panel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(c.expected), Text(CurtainMoveEdge(c.opening, c.shape, c.handle, c.step)));
    }
}

TEST(CurtainGeometry, EachShapeShowsTheHandlesOfItsMovableEdges)
{
    // Room for four, the largest count; the band shapes fill just the first two places.
    int handles[4];
    ASSERT_EQ(2, CurtainHandles(CurtainVertical, handles));
    EXPECT_EQ(CurtainTop, handles[0]);
    EXPECT_EQ(CurtainBottom, handles[1]);
    ASSERT_EQ(2, CurtainHandles(CurtainHorizontal, handles));
    EXPECT_EQ(CurtainLeft, handles[0]);
    EXPECT_EQ(CurtainRight, handles[1]);
    EXPECT_EQ(4, CurtainHandles(CurtainStandard, handles));
}

// The side is half the height, centred on both axes: for 1920 by 1080 it is 540, so left is (1920
// - 540) / 2 = 690 and top is 270. A monitor of no size gives an empty hole.
TEST(SpotGeometry, StartHoleIsASquareOfHalfTheHeightInTheMiddle)
{
    EXPECT_EQ(Text(CRect(690, 270, 1230, 810)), Text(SpotStartHole(1920, 1080)));
    EXPECT_EQ(Text(CRect(440, 200, 840, 600)), Text(SpotStartHole(1280, 800)));
    EXPECT_EQ(Text(CRect(0, 0, 0, 0)), Text(SpotStartHole(0, 0)));
}

TEST(SpotGeometry, RingZonesFromPoints)
{
    // The ring of the hole (690, 270)-(1230, 810): 560 pixels square, cells
    // of 140.
    RECT zones[SpotHandleCount];
    // The rectangle passed in is the ring's outer edge, ten pixels outside the hole on each side.
    // A corner zone is one cell wide and the side between two corners is two cells: top left ends
    // before 680 + 140 = 820, and top ends before 1100. Right and bottom edges do not belong to a
    // zone, so 1239 is inside and 1240 is not. The middle of the hole gives -1.
    SpotHandleZones(CRect(680, 260, 1240, 820), zones);
    struct Case
    {
        CPoint point;
        int expected;
    } cases[] = {
        {{680, 260}, SpotTopLeft},      {{819, 399}, SpotTopLeft},      {{820, 265}, SpotTop},
        {{1099, 265}, SpotTop},         {{1100, 265}, SpotTopRight},    {{1235, 540}, SpotRight},
        {{1239, 819}, SpotBottomRight}, {{960, 815}, SpotBottom},       {{685, 815}, SpotBottomLeft},
        {{685, 540}, SpotLeft},         {{960, 540}, -1},               {{679, 540}, -1},
        {{1240, 540}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(c.expected, SpotHandleAt(zones, c.point));
    }
    // A size not divisible by four leaves the last pixels outside every zone.
    SpotHandleZones(CRect(0, 0, 563, 563), zones);
    // 563 / 4 is rounded down to 140, so the zones end at 560: 559 is still inside and 561 is not.
    EXPECT_EQ(SpotBottomRight, SpotHandleAt(zones, CPoint(559, 559)));
    EXPECT_EQ(-1, SpotHandleAt(zones, CPoint(561, 300)));
}

// The hole keeps its centre: the edge opposite the dragged one moves by the same amount the other
// way, so a step of 5 changes the width by 10. A corner does this on both axes at once. The result
// must be larger than 30: 41 - 10 = 31 is taken, while 31 - 2 = 29 and 40 - 10 = 30 are refused.
TEST(SpotGeometry, ZonesResizeOnBothSidesAndRefuseThirtyPixels)
{
    const CRect hole(1000, 500, 1100, 600);
    struct Case
    {
        const char* what;
        CRect hole;
        int handle;
        CSize step;
        BOOL taken;
        CRect expected;
    } cases[] = {
        {"right outwards", hole, SpotRight, {5, 0}, TRUE, {995, 500, 1105, 600}},
        {"left outwards", hole, SpotLeft, {-5, 0}, TRUE, {995, 500, 1105, 600}},
        {"top outwards", hole, SpotTop, {0, -5}, TRUE, {1000, 495, 1100, 605}},
        {"bottom inwards", hole, SpotBottom, {0, -5}, TRUE, {1000, 505, 1100, 595}},
        {"top left outwards", hole, SpotTopLeft, {-5, -3}, TRUE, {995, 497, 1105, 603}},
        {"top right outwards", hole, SpotTopRight, {5, -3}, TRUE, {995, 497, 1105, 603}},
        {"bottom left outwards", hole, SpotBottomLeft, {-5, 3}, TRUE, {995, 497, 1105, 603}},
        {"bottom right outwards", hole, SpotBottomRight, {5, 3}, TRUE, {995, 497, 1105, 603}},
        {"no zone drags as bottom right", hole, -1, {5, 3}, TRUE, {995, 497, 1105, 603}},
        {"to 31 wide", {1000, 500, 1041, 700}, SpotRight, {-5, 0}, TRUE, {1005, 500, 1036, 700}},
        {"to 29 wide: refused", {1005, 500, 1036, 700}, SpotRight, {-1, 0}, FALSE, {0, 0, 0, 0}},
        {"to 30 high: refused", {1000, 500, 1100, 540}, SpotBottom, {0, -5}, FALSE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set to zero so that a refused row can show that the caller's rectangle still holds what
        // it held before.
        CRect resized(0, 0, 0, 0);
        EXPECT_EQ(c.taken, SpotResizeHole(c.hole, c.handle, c.step, &resized));
        EXPECT_EQ(Text(c.expected), Text(resized));
    }
}

// Step only measures; Accept is what moves the starting point. A caller that could not carry out a
// step leaves Accept out, and the next step is then measured from the last place the grip really
// reached.
TEST(CoverDrag, StepsAreMeasuredFromWhereTheGripLastFollowed)
{
    CCoverDrag drag;
    CSize step;
    EXPECT_FALSE(drag.Step(MK_LBUTTON, CPoint(10, 10), &step)); // nothing grabbed

    drag.Begin(3, CPoint(100, 100));
    ASSERT_TRUE(drag.IsActive());
    EXPECT_EQ(3, drag.Grip());
    // The rows share one drag, so their order matters. The refused step to (125, 90) leaves the
    // start at (120, 90), and the next one to (110, 95) therefore gives (-10, 5) and not (-15, 5).
    struct Case
    {
        const char* what;
        UINT flags;
        CPoint to;
        bool accept;
        BOOL moved;
        CSize step;
    } cases[] = {
        {"button up", 0, {120, 100}, false, FALSE, {0, 0}},
        {"same point", MK_LBUTTON, {100, 100}, false, FALSE, {0, 0}},
        {"first step", MK_LBUTTON | MK_SHIFT, {120, 90}, true, TRUE, {20, -10}},
        {"refused step", MK_LBUTTON, {125, 90}, false, TRUE, {5, 0}},
        {"again from the same place", MK_LBUTTON, {110, 95}, true, TRUE, {-10, 5}},
        {"after it", MK_LBUTTON, {110, 96}, true, TRUE, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSize got(0, 0);
        EXPECT_EQ(c.moved, drag.Step(c.flags, c.to, &got));
        EXPECT_EQ(c.step.cx, got.cx);
        EXPECT_EQ(c.step.cy, got.cy);
        // Stands for a cover that managed to follow the pointer.
        if (c.accept)
            drag.Accept(c.to);
    }
    EXPECT_EQ(CPoint(110, 96), drag.Last());

    drag.End();
    EXPECT_FALSE(drag.IsActive());
    // After End a held button no longer gives a step, just as before Begin.
    EXPECT_FALSE(drag.Step(MK_LBUTTON, CPoint(200, 200), &step));
}
