// The view's ink layer without a window: the page's ink cleared and seen as
// changed, a layer without an overlay refusing every state and erasing
// nothing, and the pen's width in ink units.
#include "whiteboard/app/ViewInkLayer.h"

#include "ink/InkStandIn.h"
#include "tests/platform/ink/HandInkBytes.h"

#include <gtest/gtest.h>

using namespace inktest;

namespace {

IInkDisp* NewInk()
{
    IInkDisp* ink = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_InkDisp, nullptr, CLSCTX_INPROC_SERVER, IID_IInkDisp,
                                  reinterpret_cast<void**>(&ink))))
        return nullptr;
    return ink;
}

} // namespace

TEST(ViewInkLayer, ClearingThePagesInkLeavesItEmptyAndUnchanged)
{
    ::CoInitialize(nullptr);
    ASSERT_EQ(S_OK, RegisterInkStandIn());
    IInkDisp* ink = NewInk();
    ASSERT_NE(nullptr, ink);
    EXPECT_FALSE(CViewInkLayer::HasChanged(ink)) << "new ink";
    ASSERT_EQ(S_OK, LoadBytes(ink, HandInkBytes({{RGB(255, 0, 0), 3.0f, {{0, 0}, {50, 50}}},
                                                 {RGB(0, 0, 255), 2.0f, {{10, 0}, {10, 90}}}})));
    EXPECT_EQ(2, StrokeCount(ink));
    ink->put_Dirty(VARIANT_TRUE);
    EXPECT_TRUE(CViewInkLayer::HasChanged(ink));

    CViewInkLayer::Clear(ink);
    EXPECT_EQ(0, StrokeCount(ink));
    EXPECT_FALSE(CViewInkLayer::HasChanged(ink)) << "cleared ink is not a change of the presenter's";
    ink->Release();

    // No ink at all: nothing to clear, nothing changed.
    CViewInkLayer::Clear(nullptr);
    EXPECT_FALSE(CViewInkLayer::HasChanged(nullptr));
}

TEST(ViewInkLayer, WithoutAnOverlayTheLayerDoesNothing)
{
    CViewInkLayer layer(nullptr);
    EXPECT_EQ(nullptr, layer.Overlay());
    for (InkLayerState state : {InkLayerOff, InkLayerSelect, InkLayerPen})
        EXPECT_FALSE(layer.SetState(state)) << state;
    RECT repaint = {1, 2, 3, 4};
    EXPECT_FALSE(layer.EraseAt(nullptr, nullptr, 10, 10, repaint));
    EXPECT_FALSE(layer.DeleteSelected(nullptr, nullptr, repaint));
    EXPECT_EQ(1, repaint.left) << "nothing to repaint";
    layer.OnSelectionHook(0, TRUE);
    layer.ShowCursor(nullptr);
    layer.Drop();
}

TEST(ViewInkLayer, PenWidthsInInkUnitsFollowTheScreensResolution)
{
    // The screen here has 96 pixels to the inch: 2540 units of 0.01 mm.
    const struct { double pixels; double himetric; } cases[] = {{96, 2540}, {1, 2540.0 / 96}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.himetric, CViewInkLayer::PixelsToHimetric(nullptr, c.pixels, false), 0.01) << c.pixels;
}
