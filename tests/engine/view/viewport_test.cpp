// The view's mapping without a window, as tables: the origin (scrolled or
// centred), the extents at several zooms and device resolutions, the
// scroll range and where a scroll position may lie.
#include "engine/view/FOViewport.h"

#include <gtest/gtest.h>

namespace {
CFOViewport Viewport(double dZoom, CSize canvas, CPoint scroll, CSize client, BOOL bCenter, BOOL bWindow = TRUE)
{
    CFOViewport v;
    v.dZoom = dZoom;
    v.sizeCanvas = canvas;
    v.sizeTotal = CFOViewport::ZoomedSize(canvas, dZoom);
    v.ptScroll = scroll;
    v.sizeClient = client;
    v.bCenter = bCenter;
    v.bHasWindow = bWindow;
    return v;
}
} // namespace

TEST(CFOViewport, TheMappingOfADeviceContext)
{
    const CSize screen(96, 96);
    struct Row
    {
        const char* what;
        CFOViewport v;
        CSize ppi;
        CPoint org;
        CSize windowExt;
        CSize viewportExt;
    } rows[] = {
        {"100 %, scrolled", Viewport(1.0, {1000, 800}, {30, 40}, {400, 300}, FALSE), screen, {-30, -40}, {1000, 800},
         {1000, 800}},
        {"200 %: half the units in the same extent", Viewport(2.0, {1000, 800}, {0, 0}, {400, 300}, FALSE), screen,
         {0, 0}, {500, 400}, {1000, 800}},
        {"a third: rounded", Viewport(1.0 / 3, {1000, 800}, {0, 0}, {400, 300}, FALSE), screen, {0, 0},
         {3000, 2400}, {1000, 800}},
        {"a printer of 600 dots an inch", Viewport(1.0, {1000, 800}, {0, 0}, {400, 300}, FALSE), {600, 600}, {0, 0},
         {1000, 800}, {6250, 5000}},
        {"centred on both axes", Viewport(0.25, {1000, 800}, {0, 0}, {400, 300}, TRUE), screen, {75, 50},
         {4000, 3200}, {1000, 800}},
        {"centred across only: down it scrolls", Viewport(0.25, {1000, 1600}, {0, 70}, {400, 300}, TRUE), screen,
         {75, -70}, {4000, 6400}, {1000, 1600}},
        {"no centring without a window", Viewport(0.25, {1000, 800}, {0, 0}, {400, 300}, TRUE, FALSE), screen,
         {0, 0}, {4000, 3200}, {1000, 800}},
        {"a huge zoom keeps an extent of 1", Viewport(5000.0, {1000, 800}, {0, 0}, {400, 300}, FALSE), screen,
         {0, 0}, {1, 1}, {1000, 800}},
    };
    for (const Row& row : rows)
    {
        const FOViewportMapping m = row.v.Map(row.ppi, screen);
        EXPECT_EQ(row.org, m.ptViewportOrg) << row.what;
        EXPECT_EQ(row.windowExt, m.sizeWindowExt) << row.what;
        EXPECT_EQ(row.viewportExt, m.sizeViewportExt) << row.what;
    }
}

TEST(CFOViewport, TheScrollRangeAndWhereAScrollPositionMayLie)
{
    struct Row
    {
        const char* what;
        CFOViewport v;
        CSize limit;
        CPoint asked;
        CPoint clamped;
    } rows[] = {
        {"a canvas larger than the window", Viewport(1.0, {1000, 800}, {0, 0}, {400, 300}, FALSE), {600, 500},
         {700, -5}, {600, 0}},
        {"within the range", Viewport(1.0, {1000, 800}, {0, 0}, {400, 300}, FALSE), {600, 500}, {10, 20},
         {10, 20}},
        {"zoomed out below the window", Viewport(0.25, {1000, 800}, {0, 0}, {400, 300}, FALSE), {0, 0}, {50, 50},
         {0, 0}},
        {"zoomed in", Viewport(2.0, {1000, 800}, {0, 0}, {400, 300}, FALSE), {1600, 1300}, {1600, 1301},
         {1600, 1300}},
        {"no window: the whole canvas", Viewport(1.0, {1000, 800}, {0, 0}, {400, 300}, FALSE, FALSE), {1000, 800},
         {999, 801}, {999, 800}},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.limit, row.v.ScrollLimit()) << row.what;
        EXPECT_EQ(row.clamped, row.v.ClampScroll(row.asked.x, row.asked.y)) << row.what;
    }
    EXPECT_EQ(CSize(333, 266), CFOViewport::ZoomedSize(CSize(1000, 800), 1.0 / 3)); // truncated, as the bars are
}
