#include "Canvas.h"

#include "engine/shapes/FOBoxMemDC.h"
#include "engine/shapes/FOPreviewDC.h"
#include "engine/shapes/FOShadowBuffer.h"
#include "engine/shapes/FOShadowMemDC.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);

BYTE Scaled(int percent)
{
    return static_cast<BYTE>(255 * percent / 100);
}
}

TEST(CFOShadowBuffer, NothingToDrawTouchesNoPixel)
{
    Canvas canvas(60, 60);
    CFOShadowBuffer shadow;
    EXPECT_TRUE(shadow.Draw(canvas.dc(), CRect(10, 10, 40, 40), 0, TRUE));
    EXPECT_TRUE(shadow.Draw(canvas.dc(), CRect(10, 10, 10, 40), 4, TRUE));
    EXPECT_TRUE(canvas.All(kWhite));
    EXPECT_FALSE(shadow.HasStrips());
}

TEST(CFOShadowBuffer, GradedShadowFadesAndIsCachedForRepaints)
{
    ASSERT_GE(CFOShadowBuffer::FOGetScreenBitsPerPixel(), 9) << "the test display shows true colour";
    Canvas canvas(200, 120);
    const CRect r(10, 10, 110, 60); // W 100, H 50
    const int S = 4;
    CFOShadowBuffer shadow;
    ASSERT_TRUE(shadow.Draw(canvas.dc(), r, S, TRUE));
    EXPECT_TRUE(shadow.HasStrips());
    // Right band, index 0 at 70 %, index 3 at 70 + 90 / 4 = 92 %.
    EXPECT_EQ(RGB(Scaled(70), Scaled(70), Scaled(70)), canvas.at(r.right + 0, r.top + 20));
    EXPECT_EQ(RGB(Scaled(92), Scaled(92), Scaled(92)), canvas.at(r.right + 3, r.top + 20));
    // The right band starts S below the window's top.
    EXPECT_EQ(kWhite, canvas.at(r.right, r.top + S - 1));
    // The corner pixel (W + 3, H - 1 + 3) lies outside the rounding and stays.
    EXPECT_EQ(kWhite, canvas.at(r.left + 100 + 3, r.top + 50 - 1 + 3));
    // The bottom band covers the window's last row from 2S + 1 on.
    EXPECT_EQ(RGB(Scaled(70), Scaled(70), Scaled(70)), canvas.at(r.left + 2 * S + 1, r.bottom - 1));
    EXPECT_EQ(kWhite, canvas.at(r.left + S, r.bottom - 1));

    // A repaint copies the cached strips: no second darkening, and the window
    // itself is left alone.
    canvas.dc()->FillSolidRect(r.left, r.top, r.Width(), r.Height(), RGB(0, 0, 255));
    ASSERT_TRUE(shadow.Draw(canvas.dc(), r, S, TRUE));
    EXPECT_EQ(RGB(Scaled(70), Scaled(70), Scaled(70)), canvas.at(r.right + 0, r.top + 20));
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(r.left + 20, r.top + 20));

    // Narrower than the shadow: nothing is written outside the copy.
    Canvas small(40, 40);
    CFOShadowBuffer narrow;
    EXPECT_TRUE(narrow.Draw(small.dc(), CRect(5, 5, 8, 20), 6, FALSE));
}

TEST(CFOShadowMemDC, BuffersAndCopiesBackOrBorrowsWhilePrinting)
{
    Canvas canvas(50, 50);
    {
        CFOShadowMemDC mem(canvas.dc(), CRect(10, 10, 30, 30), CFOShadowMemDC::Buffered | CFOShadowMemDC::CopyTarget);
        ASSERT_TRUE(mem.IsBuffered());
        mem.FillSolidRect(12, 12, 5, 5, RGB(255, 0, 0));
        EXPECT_EQ(kWhite, canvas.at(13, 13)); // not yet
    }
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(13, 13));
    EXPECT_EQ(kWhite, canvas.at(20, 20));

    // A 32-bit buffer exposes its pixels.
    CFOShadowMemDC pixels(canvas.dc(), CRect(0, 0, 8, 8), CFOShadowMemDC::Buffered | CFOShadowMemDC::Pixels32);
    EXPECT_NE(nullptr, pixels.GetPixels());
    pixels.Flush(FALSE);
    EXPECT_EQ(nullptr, pixels.GetPixels());

    // While the target prints the object draws straight into it.
    canvas.dc()->m_bPrinting = TRUE;
    CFOShadowMemDC borrowed(canvas.dc(), nullptr, CFOShadowMemDC::Buffered);
    EXPECT_FALSE(borrowed.IsBuffered());
    EXPECT_EQ(canvas.dc()->m_hDC, borrowed.m_hDC);
    borrowed.FillSolidRect(40, 40, 2, 2, RGB(0, 255, 0));
    borrowed.Flush(TRUE);
    canvas.dc()->m_bPrinting = FALSE;
    EXPECT_EQ(RGB(0, 255, 0), canvas.at(40, 40));
}

TEST(CFOPreviewAndBoxDC, PaintWhiteAndCopyTheirAreaBack)
{
    CBitmap bitmap;
    {
        CFOPreviewDC preview;
        ASSERT_TRUE(preview.CreateBitmap(20, 10, bitmap));
        EXPECT_EQ(kWhite, preview.GetPixel(19, 9));
    }
    Canvas canvas(60, 60);
    canvas.dc()->SetWindowOrg(-5, -5); // logical (0, 0) is pixel (5, 5)
    {
        CFOBoxMemDC box(canvas.dc(), CRect(20, 20, 40, 40));
        box.FillSolidRect(22, 22, 4, 4, RGB(255, 0, 0));
        EXPECT_EQ(kWhite, canvas.at(28, 28));
    }
    canvas.dc()->SetWindowOrg(0, 0);
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(28, 28));
    bool thrown = false;
    try
    {
        CFOBoxMemDC none(nullptr, CRect(0, 0, 1, 1));
    }
    catch (CResourceException* e)
    {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}
