// The back buffer's held repaints without a window: nested holds gather
// their areas into the one render the last release asks for, and that
// render may use the page kept under a top shape only when that shape's
// change was the only change of the page among them.
#include "engine/view/FOBackBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
CFODrawShape* const kStroke = reinterpret_cast<CFODrawShape*>(0x1000);
CFODrawShape* const kOther = reinterpret_cast<CFODrawShape*>(0x2000);

// One repaint while held: its area, the top shape changing at the time,
// whether it only changes what lies over the page, and the window update.
struct Repaint
{
    CRect rc;
    CFODrawShape* pTop;
    BOOL bOverlay;
    BOOL bUpdate;
};
} // namespace

TEST(CFOBackBuffer, HeldRepaintsBecomeOneRender)
{
    struct Row
    {
        const char* what;
        std::vector<Repaint> repaints;
        BOOL bWhole;
        CRect rc;
        CFODrawShape* pTop;
        BOOL bUpdate;
    } rows[] = {
        {"nothing gathered", {}, FALSE, {0, 0, 0, 0}, nullptr, FALSE},
        {"one stroke put on top", {{{10, 10, 50, 40}, kStroke, FALSE, FALSE}}, FALSE, {10, 10, 50, 40}, kStroke, FALSE},
        {"the same stroke twice, areas united",
         {{{10, 10, 50, 40}, kStroke, FALSE, FALSE}, {{40, 30, 90, 60}, kStroke, FALSE, TRUE}},
         FALSE,
         {10, 10, 90, 60},
         kStroke,
         TRUE},
        {"another change too: no kept page",
         {{{10, 10, 50, 40}, kStroke, FALSE, FALSE}, {{0, 0, 5, 5}, kOther, FALSE, FALSE}},
         FALSE,
         {0, 0, 50, 40},
         nullptr,
         FALSE},
        {"a plain page change after the stroke: no kept page",
         {{{10, 10, 50, 40}, kStroke, FALSE, FALSE}, {{0, 0, 5, 5}, nullptr, FALSE, FALSE}},
         FALSE,
         {0, 0, 50, 40},
         nullptr,
         FALSE},
        {"marks redrawn over the page keep the stroke's kept page",
         {{{0, 0, 5, 5}, nullptr, TRUE, FALSE}, {{10, 10, 50, 40}, kStroke, FALSE, FALSE}},
         FALSE,
         {0, 0, 50, 40},
         kStroke,
         FALSE},
    };
    for (const Row& row : rows)
    {
        CFOBackBuffer buffer;
        buffer.Hold();
        buffer.Hold();
        for (const Repaint& r : row.repaints)
        {
            buffer.pTopChange = r.pTop;
            buffer.nOverlayRepaint = r.bOverlay ? 1 : 0;
            buffer.Gather(r.rc, r.bUpdate);
        }
        buffer.pTopChange = nullptr;
        buffer.nOverlayRepaint = 0;
        FOHeldRender render = {};
        EXPECT_FALSE(buffer.ReleaseHold(render)) << row.what << ": the inner release renders nothing";
        EXPECT_TRUE(buffer.IsHeld()) << row.what;
        ASSERT_TRUE(buffer.ReleaseHold(render)) << row.what;
        EXPECT_FALSE(buffer.IsHeld()) << row.what;
        EXPECT_EQ(row.bWhole, render.bWhole) << row.what;
        EXPECT_EQ(row.rc, render.rcDevice) << row.what;
        EXPECT_EQ(row.pTop, render.pTopChange) << row.what;
        EXPECT_EQ(row.bUpdate, render.bUpdate) << row.what;
    }
}

TEST(CFOBackBuffer, AReleaseForgetsWhatItGatheredAndAWholeRenderWins)
{
    CFOBackBuffer buffer;
    FOHeldRender render = {};
    EXPECT_FALSE(buffer.ReleaseHold(render)) << "a release without a hold";

    buffer.Hold();
    buffer.pTopChange = kStroke;
    buffer.Gather(CRect(1, 2, 3, 4), TRUE);
    buffer.HoldWhole();
    ASSERT_TRUE(buffer.ReleaseHold(render));
    EXPECT_TRUE(render.bWhole);

    // The next hold starts from nothing.
    buffer.Hold();
    buffer.pTopChange = nullptr;
    ASSERT_TRUE(buffer.ReleaseHold(render));
    EXPECT_FALSE(render.bWhole);
    EXPECT_FALSE(render.bUpdate);
    EXPECT_TRUE(render.rcDevice.IsRectEmpty());
    EXPECT_EQ(nullptr, render.pTopChange);
}

TEST(CFOBackBuffer, ABufferWithoutAWindow)
{
    HDC hdcScreen = ::GetDC(nullptr);
    CDC screen;
    screen.Attach(hdcScreen);
    CFOBackBuffer buffer;
    EXPECT_FALSE(buffer.Exists());
    ASSERT_TRUE(buffer.Create(&screen, 120, 80));
    EXPECT_TRUE(buffer.Exists());
    EXPECT_EQ(CSize(120, 80), buffer.size);
    buffer.dc.FillSolidRect(0, 0, 120, 80, RGB(10, 200, 30));
    EXPECT_EQ(RGB(10, 200, 30), buffer.dc.GetPixel(119, 79));
    buffer.Release();
    EXPECT_FALSE(buffer.Exists());
    EXPECT_EQ(CSize(0, 0), buffer.size);
    screen.Detach();
    ::ReleaseDC(nullptr, hdcScreen);
}
