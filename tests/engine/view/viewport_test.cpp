// The view's zoom and scrolling without a window, as tables: the origin
// (scrolled or centred), the extents at several zooms and device
// resolutions, the scroll range and steps, the bars, the fits and anchored
// zooms, and where a scroll position may lie.
#include "engine/view/FOViewport.h"

#include <gtest/gtest.h>

namespace {
// Builds the state a row needs in one expression. Rows without a window pass FALSE last.
CFOViewport Viewport(double dZoom, CSize canvas, CPoint scroll, CSize client, BOOL bCenter, BOOL bWindow = TRUE)
{
    CFOViewport v;
    v.dZoom = dZoom;
    v.sizeCanvas = canvas;
    // The total is worked out from the canvas and the zoom, so a row cannot hold three values that
    // disagree: 1000 x 800 at 0.25 gives 250 x 200.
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
    // The resolution the page units are based on. A row whose ppi equals it keeps the canvas size
    // as its viewport extent.
    const CSize screen(96, 96);
    struct Row
    {
        const char* what;
        CFOViewport v;
        CSize ppi;
        // The scroll position negated, or on a centred axis half the room left over: 1000 x 800 at
        // 0.25 is 250 x 200, so a 400 x 300 window gives (150 / 2, 100 / 2) = (75, 50). Each axis
        // is decided by itself: 1600 at 0.25 is 400, more than 300, so down it stays at -70.
        CPoint org;
        // The canvas divided by the zoom: 1000 / 2 = 500, and 1000 at a third gives 3000. At 5000
        // the quotient 0.2 is held at 1, since a mapping divides by the window extent and cannot
        // work with 0.
        CSize windowExt;
        // The canvas scaled by the device's resolution over the screen's, whatever the zoom: 1000
        // * 600 / 96 = 6250 and 800 * 600 / 96 = 5000.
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
        // The zoomed canvas less the window, never below 0: at 2.0 that is 2000 - 400 = 1600 and
        // 1600 - 300 = 1300, while at 0.25 the canvas of 250 x 200 leaves nothing to scroll.
        CSize limit;
        CPoint asked;
        // Each axis is brought into 0 to the limit by itself, the limit included: (700, -5)
        // becomes (600, 0), and 1301 becomes 1300 while 1600 stays.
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
    // The height is what tells truncating from rounding here: 800 / 3 is 266.67, which would round
    // to 267.
    EXPECT_EQ(CSize(333, 266), CFOViewport::ZoomedSize(CSize(1000, 800), 1.0 / 3)); // truncated, as the bars are
}

TEST(CFOViewport, ACanvasAndItsScrollSteps)
{
    // The steps asked for are kept as given; 0 is a tenth of the range
    // (page) and then a tenth of the page (line).
    struct Row
    {
        const char* what;
        CSize canvas;
        double dZoom;
        CSize pageAsked;
        CSize lineAsked;
        // What SetCanvas returns: FALSE for an empty canvas, which is then held as 1 x 1 while the
        // steps asked for are kept.
        BOOL bReal;
        CSize total;
        CSize page;
        CSize line;
    } rows[] = {
        {"steps as asked", {1000, 800}, 1.0, {400, 300}, {10, 10}, TRUE, {1000, 800}, {400, 300}, {10, 10}},
        {"negative steps count by size", {1000, 800}, 1.0, {-400, -300}, {-5, 7}, TRUE, {1000, 800}, {400, 300},
         {5, 7}},
        {"no page step: a tenth of the range", {1000, 800}, 2.0, {0, 0}, {0, 0}, TRUE, {2000, 1600}, {200, 160},
         {20, 16}},
        {"no canvas: 1 x 1, waiting for a real one", {0, 0}, 1.0, {400, 300}, {10, 10}, FALSE, {1, 1}, {400, 300},
         {10, 10}},
        {"a zoomed range is truncated", {1000, 800}, 1.0 / 3, {0, 0}, {10, 10}, TRUE, {333, 266}, {33, 26}, {10, 10}},
    };
    for (const Row& row : rows)
    {
        CFOViewport v;
        // The zoom is set before the canvas, because the expected total is the zoomed one: 1000 x
        // 800 at 2.0 gives 2000 x 1600.
        v.dZoom = row.dZoom;
        EXPECT_EQ(row.bReal, v.SetCanvas(row.canvas.cx, row.canvas.cy, row.pageAsked, row.lineAsked)) << row.what;
        // The sizes are compared only after this call. Steps of 0 are derived in a chain, range to
        // page to line: 2000 / 10 = 200, then 200 / 10 = 20. The division truncates, so 333 gives
        // 33 and 266 gives 26.
        v.RecalcSteps();
        EXPECT_EQ(row.total, v.sizeTotal) << row.what;
        EXPECT_EQ(row.page, v.sizePage) << row.what;
        EXPECT_EQ(row.line, v.sizeLine) << row.what;
    }
}

TEST(CFOViewport, TheScrollBarsOfEachAxis)
{
    struct Row
    {
        const char* what;
        int nAxis;
        CSize total;
        CPoint scroll;
        int nClient;
        // The last position counted from 0, so the total less 1. With a page of 400 a bar of 0 to
        // 999 can reach 999 - 400 + 1 = 600, which equals 1000 - 400.
        int nMax;
        UINT nPage;
        CPoint scrollAfter;
    } rows[] = {
        {"across, larger than the window", 0, {1000, 800}, {100, 50}, 400, 999, 400, {100, 50}},
        {"down, the position beyond the range comes back", 1, {1000, 800}, {100, 700}, 300, 799, 300, {100, 500}},
        {"an axis that fits has no bar and no position", 0, {300, 800}, {100, 50}, 400, 0, 0, {0, 50}},
        {"a negative position is 0", 1, {1000, 800}, {-5, -20}, 300, 799, 300, {-5, 0}},
    };
    for (const Row& row : rows)
    {
        CFOViewport v;
        v.sizeTotal = row.total;
        v.ptScroll = row.scroll;
        // BarInfo also writes the corrected position back into ptScroll, but only for the axis
        // asked about: down, 700 becomes 800 - 300 = 500, while the -5 across is left alone in the
        // last row.
        const SCROLLINFO si = v.BarInfo(row.nAxis, row.nClient);
        EXPECT_EQ(row.nMax, si.nMax) << row.what;
        EXPECT_EQ(row.nPage, si.nPage) << row.what;
        EXPECT_EQ(row.scrollAfter, v.ptScroll) << row.what;
        EXPECT_EQ(row.nAxis == 0 ? row.scrollAfter.x : row.scrollAfter.y, si.nPos) << row.what;
    }
}

TEST(CFOViewport, ZoomsBoundedFittedAndAnchored)
{
    EXPECT_EQ(CFOViewport::MaxZoom(), CFOViewport::BoundZoom(40.0));
    EXPECT_EQ(CFOViewport::MinZoom(), CFOViewport::BoundZoom(0.01));
    EXPECT_EQ(0.5, CFOViewport::BoundZoom(0.5));

    struct FitRow
    {
        const char* what;
        FO_ZOOM_FIT nFit;
        CSize canvas;
        CSize client;
        // FALSE where the window or the canvas has no size on an axis the fit needs.
        BOOL bFits;
        double dZoom;
    } fits[] = {
        {"whole page, taller window: the width decides", FO_FIT_WHOLE_PAGE, {1000, 500}, {500, 500}, TRUE, 0.5},
        {"whole page, wider window: the height decides", FO_FIT_WHOLE_PAGE, {1000, 500}, {2000, 500}, TRUE, 1.0},
        {"whole page of an empty window", FO_FIT_WHOLE_PAGE, {1000, 500}, {0, 500}, FALSE, 1.0},
        {"page width", FO_FIT_PAGE_WIDTH, {1000, 500}, {250, 900}, TRUE, 0.25},
        {"page height", FO_FIT_PAGE_HEIGHT, {1000, 500}, {250, 900}, TRUE, 1.8},
        {"page height of an empty canvas", FO_FIT_PAGE_HEIGHT, {1000, 0}, {250, 900}, FALSE, 1.0},
    };
    for (const FitRow& row : fits)
    {
        CFOViewport v;
        v.sizeCanvas = row.canvas;
        // The rows that cannot fit expect this starting value back. For a whole page the smaller
        // ratio wins: 500 / 1000 = 0.5 against 500 / 500 = 1 gives 0.5.
        double dZoom = 1.0;
        EXPECT_EQ(row.bFits, v.FitZoom(row.nFit, row.client, dZoom)) << row.what;
        EXPECT_DOUBLE_EQ(row.dZoom, dZoom) << row.what;
    }

    // The page point under the pointer stays there across a zoom.
    CFOViewport v;
    v.ptScroll = CPoint(100, 40);
    // The anchor is the scroll position plus the pointer in page units, here (100 + 50, 40 + 60).
    const FOZoomAnchor anchor = v.AnchorAt(CPoint(50, 60));
    EXPECT_DOUBLE_EQ(150.0, anchor.x);
    EXPECT_DOUBLE_EQ(100.0, anchor.y);
    v.dZoom = 2.0;
    // The anchor at the new zoom less the pointer: 150 * 2 - 50 = 250 and 100 * 2 - 60 = 140.
    EXPECT_EQ(CPoint(250, 140), v.ScrollKeeping(anchor, CPoint(50, 60)));

    // A box fills the window, bounded, and is centred in it.
    EXPECT_DOUBLE_EQ(2.0, CFOViewport::BoxZoom(CRect(0, 0, 200, 100), CSize(399, 299)));
    // One is added to each window measure: the box above gets the smaller of 400 / 200 and 300 /
    // 100. This one would get 150 and is held at the maximum.
    EXPECT_EQ(CFOViewport::MaxZoom(), CFOViewport::BoxZoom(CRect(0, 0, 2, 2), CSize(399, 299)));
    // The zoom is still 2.0, so the box's centre (300, 200) lies at (600, 400). Less half the
    // window, (400, 300), that leaves (200, 100).
    EXPECT_EQ(CPoint(200, 100), v.CentringScroll(CRect(200, 100, 400, 300), CSize(800, 600)));
}

TEST(CFOViewport, ScrollStepsAutoScrollAndScaleFactors)
{
    struct Row
    {
        const char* what;
        CSize step;
        CPoint scrolled;
    } rows[] = {
        {"within the range", {30, -20}, {130, 80}},
        {"clamped at both ends", {900, -500}, {600, 0}},
        {"no step", {0, 0}, {100, 100}},
    };
    for (const Row& row : rows)
    {
        // A new viewport for each row, from (100, 100) with a range of 600 x 500: 100 + 900 stops
        // at 600 and 100 - 500 at 0.
        CFOViewport v = Viewport(1.0, {1000, 800}, {100, 100}, {400, 300}, FALSE);
        EXPECT_EQ(row.scrolled, v.ScrolledBy(row.step)) << row.what;
    }
    CFOViewport wide = Viewport(1.0, {1000, 200}, {100, 0}, {400, 300}, FALSE);
    EXPECT_EQ(CPoint(150, 0), wide.ScrolledBy(CSize(50, 50))); // nothing to scroll down

    const CRect client(0, 0, 400, 300);
    struct Edge
    {
        const char* what;
        CPoint pt;
        CSize step;
    } edges[] = {
        {"the middle", {200, 150}, {0, 0}},
        {"near the left and the top", {40, 10}, {-40, -40}},
        {"near the right and the bottom", {360, 260}, {40, 40}},
        {"outside the window", {500, 150}, {0, 0}},
    };
    // The step is 40 whatever the distance: 40 from the left and 10 from the top both give -40.
    // The reach includes its limit, as 400 - 40 = 360 and 300 - 40 = 260 still scroll.
    for (const Edge& e : edges)
        EXPECT_EQ(e.step, CFOViewport::AutoScrollStep(client, e.pt)) << e.what;

    CFOViewport v;
    v.dLastScaleX = 1.5;
    v.dLastScaleY = 0.5;
    // The two factors are judged separately: 0.001 is too small to use and gives way to the last
    // one across, 1.5, while 0.8 is kept and the last 0.5 is not used.
    double sx = 0.001, sy = 0.8;
    v.KeepUsableScale(sx, sy);
    EXPECT_EQ(1.5, sx);
    EXPECT_EQ(0.8, sy);
}
