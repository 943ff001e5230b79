// The view's display modes without a window: what each switch does to the
// frame and the desktop's picture, a failed switch, the tip asked for once,
// the overlay's opacity and the edge scrolling of a magnified screen.
#include "whiteboard/app/ViewDisplayModes.h"

#include <gtest/gtest.h>

namespace {
using M = CViewDisplayModes;
} // namespace

TEST(ViewDisplayModes, PlansEachSwitchFromTheModeItLeaves)
{
    const BOOL Y = TRUE, N = FALSE;
    const struct {
        int from, to;
        BOOL frozen, screen;
        BOOL hideFrame, hideFirst, unlayer, layer, photograph, disarm;
        M::Frozen result;
    } cases[] = {
        // Hidden: the frame goes; only an overlay had its layering to drop.
        {DisplayOverlay, DisplayHidden, N, Y, Y, N, Y, N, N, Y, M::FrozenKept},
        {DisplayDrawing, DisplayHidden, Y, Y, Y, N, N, N, N, Y, M::FrozenKept},
        // The overlay: layered when it comes from a drawing over the desktop.
        {DisplayDrawing, DisplayOverlay, Y, Y, N, N, N, Y, N, Y, M::FrozenOff},
        {DisplayZoom, DisplayOverlay, Y, Y, N, N, N, Y, N, Y, M::FrozenOff},
        {DisplayHidden, DisplayOverlay, N, Y, N, N, N, N, N, Y, M::FrozenOff},
        // Drawing on the screen page photographs the desktop first ...
        {DisplayHidden, DisplayDrawing, N, Y, N, Y, Y, N, Y, N, M::FrozenOn},
        {DisplayOverlay, DisplayDrawing, N, Y, N, Y, Y, N, Y, N, M::FrozenOn},
        {DisplayDrawing, DisplayDrawing, N, Y, N, Y, Y, N, Y, N, M::FrozenOn},
        // ... unless a picture is shown already (zoom, or drawing on it) ...
        {DisplayZoom, DisplayDrawing, Y, Y, N, N, Y, N, N, N, M::FrozenKept},
        {DisplayDrawing, DisplayZoom, Y, Y, N, N, Y, N, N, N, M::FrozenKept},
        // ... and a board shows no desktop at all.
        {DisplayHidden, DisplayDrawing, Y, N, N, N, Y, N, N, N, M::FrozenOff},
        {DisplayOverlay, DisplayZoom, N, N, N, Y, Y, N, N, N, M::FrozenOff},
    };
    for (const auto& c : cases) {
        const M::Steps s = M::Plan(c.from, c.to, c.frozen, c.screen);
        const std::string at = std::to_string(c.from) + " to " + std::to_string(c.to) +
                               (c.frozen ? " frozen" : "") + (c.screen ? " screen" : " board");
        EXPECT_EQ(c.hideFrame, s.hideFrame) << at;
        EXPECT_EQ(c.hideFirst, s.hideFrameFirst) << at;
        EXPECT_EQ(c.unlayer, s.unlayer) << at;
        EXPECT_EQ(c.layer, s.layer) << at;
        EXPECT_EQ(c.photograph, s.photograph) << at;
        EXPECT_EQ(c.disarm, s.disarm) << at;
        EXPECT_EQ(c.result, s.frozen) << at;
    }
}

TEST(ViewDisplayModes, AFailedSwitchLeavesTheModeItStartedFrom)
{
    CViewDisplayModes modes;
    EXPECT_EQ(DisplayHidden, modes.Mode());
    int before = modes.Begin(DisplayDrawing);
    EXPECT_EQ(DisplayHidden, before);
    EXPECT_EQ(DisplayDrawing, modes.Mode()) << "the steps see the new mode";
    modes.End(TRUE, before);
    EXPECT_EQ(DisplayDrawing, modes.Mode());

    before = modes.Begin(DisplayOverlay);
    // A switch started from inside this one (the tools asking for drawing
    // when a tool is armed) ends first.
    const int inner = modes.Begin(DisplayZoom);
    modes.End(TRUE, inner);
    modes.End(FALSE, before);
    EXPECT_EQ(DisplayDrawing, modes.Mode());
}

TEST(ViewDisplayModes, TheLeaveDrawingTipIsAskedForOnceAtATime)
{
    CViewDisplayModes modes;
    EXPECT_TRUE(modes.QueueTip());
    EXPECT_FALSE(modes.QueueTip()) << "a second switch while the first ask waits";
    modes.TipHandled();
    EXPECT_TRUE(modes.QueueTip());
    EXPECT_EQ(nullptr, modes.ScreenDC()) << "no picture before the first";
}

TEST(ViewDisplayModes, OverlayOpacityFollowsTheTransparency)
{
    const struct { int transparency; int alpha; } cases[] = {
        // All the way never quite vanishes: the drawings keep a trace.
        {0, 255}, {10, 230}, {50, 128}, {100, 1}, {-5, 255}, {120, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.alpha, CViewDisplayModes::OverlayAlpha(c.transparency)) << c.transparency;
}

TEST(ViewDisplayModes, EdgeScrollingPushesFromTheBandsAtBothEnds)
{
    // A 1000-pixel axis at zoom 2: the scroll position may run 0 to 1000.
    const struct {
        int pos;
        LONG scroll;
        BOOL pushed;
        int posAfter;
        LONG scrollAfter;
    } cases[] = {
        {500, 300, FALSE, 500, 300}, // the middle: nothing
        {40, 300, TRUE, 50, 220},    // 10 pixels into the band: 2 * 4 * 10
        {0, 300, TRUE, 50, -100},    // the edge itself (the caller clamps)
        {40, 0, FALSE, 40, 0},       // already at the start
        {970, 300, TRUE, 950, 460},  // 20 into the far band
        {970, 1000, FALSE, 970, 1000},
        {50, 300, FALSE, 50, 300},   // the band's inner edge belongs to the middle
        {950, 300, FALSE, 950, 300},
    };
    for (const auto& c : cases) {
        int pos = c.pos;
        LONG scroll = c.scroll;
        EXPECT_EQ(c.pushed, CViewDisplayModes::EdgePush(pos, scroll, 1000, 1000, 2.0)) << c.pos;
        EXPECT_EQ(c.posAfter, pos) << c.pos;
        EXPECT_EQ(c.scrollAfter, scroll) << c.pos;
    }
}
