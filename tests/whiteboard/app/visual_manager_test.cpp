// The program's look on pixels: the banded fill, the double frame, the pane
// backgrounds and the rounded window region.
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/Wnd.h"
#include "whiteboard/app/VqVisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// A bitmap in memory to draw on and read back. It starts in RGB(1, 2, 3), a colour the looks are
// not expected to use, so untouched pixels can be told apart.
struct Canvas
{
    CClientDC screen{nullptr};
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(&screen);
        // Made to match the screen and not the memory DC, because a new memory DC holds a
        // one-pixel monochrome bitmap and would yield a bitmap without colour.
        bitmap.CreateCompatibleBitmap(&screen, w, h);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(1, 2, 3));
    }
    // The old bitmap goes back before the members are destroyed; GDI doesn't delete a bitmap that
    // is still selected into a DC.
    ~Canvas() { dc.SelectObject(old); }
};

// Gradients are dithered and stepped: a colour within a few levels.
::testing::AssertionResult Near(COLORREF expected, COLORREF actual)
{
    // The channel that is furthest off decides: RGB(100, 100, 100) is near RGB(108, 95, 100), but
    // not near RGB(109, 100, 100).
    const int d = std::max({std::abs((int)GetRValue(expected) - (int)GetRValue(actual)),
                            std::abs((int)GetGValue(expected) - (int)GetGValue(actual)),
                            std::abs((int)GetBValue(expected) - (int)GetBValue(actual))});
    if (d <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
}

} // namespace

TEST(VqVisualManager, BandsAlternateAndTheFrameSitsOnePixelInside)
{
    CVqVisualManager& look = CVqVisualManager::GetInstance();
    // At a height of 70 the samples at 27 and 31 lie on either side of the first band change, and
    // 61 falls into a third, shorter band.
    Canvas c(40, 70);
    ASSERT_TRUE(look.UsesOwnLooks(&c.dc)) << "the test display has colour";
    look.DrawBandedFill(&c.dc, CRect(0, 0, 40, 70));
    EXPECT_TRUE(Near(CVqVisualManager::kBandLight, c.dc.GetPixel(10, 2)));
    EXPECT_TRUE(Near(CVqVisualManager::kBandDark, c.dc.GetPixel(10, 27))) << "the first band ends dark";
    EXPECT_TRUE(Near(CVqVisualManager::kBandDark, c.dc.GetPixel(10, 31))) << "the second band starts dark";
    EXPECT_TRUE(Near(CVqVisualManager::kBandLight, c.dc.GetPixel(10, 61))) << "the third light again";
    // Borders are solid lines, so they are compared exactly. In a width of 40 the last column is
    // 39, which puts 1 and 38 one pixel inside the edges.
    EXPECT_EQ(CVqVisualManager::kBarBorderOuter, c.dc.GetPixel(1, 10));
    EXPECT_EQ(CVqVisualManager::kBarBorderInner, c.dc.GetPixel(38, 10));

    // Drawn over the same canvas: column 1 changes from the bar's outer border to the frame's
    // inner light line, so the frame must come after the fill has been checked.
    look.DrawDoubleFrame(&c.dc, CRect(0, 0, 40, 70));
    EXPECT_EQ(CVqVisualManager::kFrameOuterLight, c.dc.GetPixel(0, 10));
    EXPECT_EQ(CVqVisualManager::kFrameInnerLight, c.dc.GetPixel(1, 10));
    EXPECT_EQ(CVqVisualManager::kFrameInnerDark, c.dc.GetPixel(38, 10));
}

TEST(VqVisualManager, PaneBackgroundsAndHeaders)
{
    CVqVisualManager& look = CVqVisualManager::GetInstance();
    Canvas c(60, 40);
    // Never created as a window, so it can't be taken for one of the program's panes.
    CWnd plain;
    look.DrawPaneBackground(&c.dc, &plain, CRect(0, 0, 60, 40));
    EXPECT_EQ(CVqVisualManager::kPaneBackground, c.dc.GetPixel(30, 21));
    // A window that is none of the panes keeps its header as it was.
    c.dc.FillSolidRect(0, 0, 60, 10, RGB(1, 2, 3));
    look.DrawPaneHeader(&c.dc, &plain, CRect(0, 0, 60, 10));
    EXPECT_EQ(RGB(1, 2, 3), c.dc.GetPixel(30, 5));
}

TEST(VqVisualManager, WindowsGetRoundedCorners)
{
    CVqVisualManager& look = CVqVisualManager::GetInstance();
    CWnd wnd;
    // Before CreateEx there is no window handle to give a region to, and the call has to report
    // that.
    EXPECT_FALSE(look.SetWindowRegion(&wnd, 50, 40));
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"rounded", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr));
    ASSERT_TRUE(look.SetWindowRegion(&wnd, 50, 40));
    // GetWindowRgn copies into a region that must exist already. The copy belongs to the test,
    // which deletes it; the window keeps its own.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(wnd.m_hWnd, region));
    EXPECT_FALSE(::PtInRegion(region, 0, 0)) << "the corner is cut";
    EXPECT_TRUE(::PtInRegion(region, 25, 20));
    ::DeleteObject(region);
    wnd.DestroyWindow();
}

namespace {

// The display as the looks see it; the test system can be switched into
// neither a high-contrast scheme nor a palette depth.
class FakeDisplay : public CBCGPDisplayState
{
public:
    // The object installs itself as the display for as long as it lives and takes itself out when
    // destroyed, so it has to stay in scope during all drawing it is meant to affect.
    FakeDisplay(BOOL bHighContrast, int nBits) : m_bHighContrast(bHighContrast), m_nBits(nBits) { Set(this); }
    ~FakeDisplay() override { Set(nullptr); }
    BOOL IsHighContrast() const override { return m_bHighContrast; }
    int GetBitsPerPixel(CDC*) const override { return m_nBits; }

private:
    BOOL m_bHighContrast;
    int m_nBits;
};

} // namespace

TEST(VqVisualManager, HighContrastAndPaletteDisplaysGetTheKitsPlainLooks)
{
    // Own looks need more than 8 bits per pixel and no high contrast. The 9 is there to pin the
    // limit: one bit more than a palette display is enough.
    const struct
    {
        BOOL highContrast;
        int bits;
        bool own;
    } displays[] = {{FALSE, 32, true}, {FALSE, 16, true}, {FALSE, 9, true},
                    {TRUE, 32, false}, {FALSE, 8, false}, {TRUE, 8, false}};
    CVqVisualManager& look = CVqVisualManager::GetInstance();
    // Makes the kit's GetInstance lead to this manager, so the hook called below ends in its
    // drawing code.
    CBCGPVisualManager::SetDefaultManager(&look);
    for (const auto& display : displays) {
        FakeDisplay fake(display.highContrast, display.bits);
        const std::string which = std::to_string(display.highContrast) + "/" + std::to_string(display.bits);
        // The fake ignores the DC it is asked about, so null will do here.
        EXPECT_EQ(display.own, look.UsesOwnLooks(nullptr) != FALSE) << which;
        // A new canvas for every display, so a band left from the row before can't be read as this
        // row's.
        Canvas c(40, 70);
        // Through the kit's hooks, as the kit's bars draw.
        CBCGPVisualManager::GetInstance()->OnFillHighlightedArea(&c.dc, CRect(0, 0, 40, 70));
        if (display.own) {
            EXPECT_TRUE(Near(CVqVisualManager::kBandLight, c.dc.GetPixel(10, 2))) << which;
            EXPECT_EQ(CVqVisualManager::kBarBorderOuter, c.dc.GetPixel(1, 10)) << which;
        } else {
            EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), c.dc.GetPixel(10, 2)) << which;
            EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), c.dc.GetPixel(10, 61)) << which << ": no bands";
            EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), c.dc.GetPixel(1, 10)) << which;
        }
        look.DrawDoubleFrame(&c.dc, CRect(0, 0, 40, 70));
        EXPECT_EQ(display.own ? CVqVisualManager::kFrameOuterLight : ::GetSysColor(COLOR_BTNSHADOW),
                  c.dc.GetPixel(0, 10))
            << which;
        // The returned colour is the one for text on this background and changes with the display
        // like the fill. Row 34 lies just above the middle of 70, where the upper half has reached
        // its dark end.
        const COLORREF text = look.DrawTwoHalfGradient(&c.dc, CRect(0, 0, 40, 70));
        EXPECT_EQ(display.own ? CVqVisualManager::kCaptionText : ::GetSysColor(COLOR_BTNTEXT), text) << which;
        if (display.own)
            EXPECT_TRUE(Near(CVqVisualManager::kBandDark, c.dc.GetPixel(10, 34))) << which;
        else
            EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), c.dc.GetPixel(10, 34)) << which;
        // The pane colours are the program's on any display.
        look.DrawPaneBackground(&c.dc, nullptr, CRect(0, 0, 40, 70));
        EXPECT_EQ(CVqVisualManager::kPaneBackground, c.dc.GetPixel(10, 10)) << which;
    }
    // The default outlives this test, so it is cleared for the ones that follow.
    CBCGPVisualManager::SetDefaultManager(nullptr);
}
