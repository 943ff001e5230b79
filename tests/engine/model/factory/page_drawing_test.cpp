// A page drawn into a memory canvas and read back by pixels: the background
// first, then the shapes in list order, the tab-order badges, a picture of
// the whole page and a background picture placed in a rectangle.
#include "tests/engine/model/undo/UndoTestSupport.h"

#include "engine/model/FOFormProperties.h"
#include "framework/GdiObjects.h"
#include "tests/engine/shapes/core/Canvas.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kUntouched = RGB(10, 20, 30);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kDarkBlue = RGB(0, 0, 128);

// A page 200 x 150 with a white background and no grid, holding a red
// square (20, 20)-(80, 80) and a blue one (50, 50)-(110, 110) after it.
class DrawnPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_page.SetCanvasRect(CRect(0, 0, 200, 150));
        CFOFormProperties* pForm = m_page.GetFormProperties();
        pForm->SetMarginLines(FALSE);
        pForm->SetGridVisible(FALSE);
        m_red = Filled(20, 20, kRed);
        m_blue = Filled(50, 50, kBlue);
    }
    void TearDown() override
    {
        m_red->Release();
        m_blue->Release();
    }
    CFORectShape* Filled(int x, int y, COLORREF c)
    {
        CFORectShape* p = NewRect(x, y, 60, 60);
        CFOCompProperties* pRecord = p->GetDefaultProperty();
        pRecord->SetFillType(1);
        pRecord->SetFillColor(c);
        pRecord->SetPenColor(c);
        pRecord->SetShadow(FALSE);
        m_page.InsertShape(p);
        return p;
    }
    void DrawPage(Canvas& canvas)
    {
        const CRect all(0, 0, 260, 200);
        m_page.DrawBackground(canvas.dc(), all);
        m_page.DrawShapes(canvas.dc(), all);
    }

    CFODataModel m_page;
    CFORectShape* m_red = nullptr;
    CFORectShape* m_blue = nullptr;
};
}

TEST_F(DrawnPage, BackgroundThenShapesInListOrder)
{
    Canvas canvas(260, 200, kUntouched);
    DrawPage(canvas);
    EXPECT_EQ(kWhite, canvas.at(150, 30));
    EXPECT_EQ(kRed, canvas.at(30, 30));
    EXPECT_EQ(kBlue, canvas.at(65, 65));  // the later shape lies on top

    m_page.BringToFront(m_red);
    Canvas again(260, 200, kUntouched);
    DrawPage(again);
    EXPECT_EQ(kRed, again.at(65, 65));
    EXPECT_EQ(kBlue, again.at(100, 100));
}

TEST_F(DrawnPage, OnlyShapesMeetingTheClipAreDrawnAndPrintingSkipsProtectedOnes)
{
    Canvas canvas(260, 200, kUntouched);
    m_page.DrawShapes(canvas.dc(), CRect(0, 0, 30, 30));
    EXPECT_EQ(kRed, canvas.at(30, 30));
    EXPECT_EQ(kUntouched, canvas.at(100, 100));

    m_blue->GetDefaultProperty()->SetNoPrint(TRUE);
    Canvas all(260, 200, kUntouched);
    m_page.RenderShapes(all.dc(), CRect(0, 0, 260, 200));
    EXPECT_EQ(kBlue, all.at(100, 100));  // on screen it is drawn
    Canvas printed(260, 200, kUntouched);
    printed.dc()->m_bPrinting = TRUE;
    m_page.RenderShapes(printed.dc(), CRect(0, 0, 260, 200));
    EXPECT_EQ(kUntouched, printed.at(100, 100));
    EXPECT_EQ(kRed, printed.at(30, 30));
}

TEST_F(DrawnPage, TabOrderBadgesSitAtEachShapesTopLeft)
{
    Canvas canvas(260, 200, kUntouched);
    DrawPage(canvas);
    m_page.DrawTabOrder(canvas.dc(), CRect(0, 0, 260, 200));
    EXPECT_EQ(kDarkBlue, canvas.at(15, 15));
    EXPECT_EQ(kDarkBlue, canvas.at(45, 45));
    EXPECT_EQ(kRed, canvas.at(30, 40));
    // The device context gets its colours and mode back.
    EXPECT_EQ(OPAQUE, canvas.dc()->GetBkMode());
}

TEST_F(DrawnPage, APictureOfTheWholePage)
{
    CBitmap bitmap;
    ASSERT_TRUE(m_page.DrawToBitmap(bitmap));
    BITMAP bm = {};
    ASSERT_TRUE(bitmap.GetBitmap(&bm));
    EXPECT_EQ(200, bm.bmWidth);
    EXPECT_EQ(150, bm.bmHeight);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    EXPECT_EQ(kBlue, dc.GetPixel(65, 65));
    EXPECT_EQ(kWhite, dc.GetPixel(150, 30));
    dc.SelectObject(pOld);
}

TEST(PageDrawing, ABackgroundPictureIsCentredOrFittedWithItsProportions)
{
    struct Case
    {
        int bw, bh;
        CRect placed;
    };
    const Case cases[] = {
        {100, 50, CRect(150, 125, 250, 175)},  // smaller: centred, unscaled
        {800, 200, CRect(0, 100, 400, 200)},   // wide: fitted across
        {100, 600, CRect(175, 0, 225, 300)},   // tall: fitted down
    };
    CFODataModel page;
    for (const Case& c : cases)
    {
        CBitmap bitmap;
        bitmap.CreateBitmap(c.bw, c.bh, 1, 32, nullptr);
        CDC fill;
        fill.CreateCompatibleDC(nullptr);
        CBitmap* pOld = fill.SelectObject(&bitmap);
        fill.FillSolidRect(0, 0, c.bw, c.bh, kGreen);
        fill.SelectObject(pOld);

        Canvas canvas(400, 300, kUntouched);
        page.DrawBackgroundBitmap(canvas.dc(), CRect(0, 0, 400, 300), &bitmap, kWhite);
        const CRect& r = c.placed;
        EXPECT_EQ(kGreen, canvas.at(r.left, r.top)) << c.bw << "x" << c.bh;
        EXPECT_EQ(kGreen, canvas.at(r.right - 1, r.bottom - 1)) << c.bw << "x" << c.bh;
        if (r.left > 0)
            EXPECT_EQ(kWhite, canvas.at(r.left - 1, r.top)) << c.bw << "x" << c.bh;
        if (r.top > 0)
            EXPECT_EQ(kWhite, canvas.at(r.left, r.top - 1)) << c.bw << "x" << c.bh;
        if (r.bottom < 300)
            EXPECT_EQ(kWhite, canvas.at(r.left, r.bottom)) << c.bw << "x" << c.bh;
    }
    // Without a picture the rectangle is only filled.
    Canvas plain(50, 50, kUntouched);
    page.DrawBackgroundBitmap(plain.dc(), CRect(0, 0, 50, 50), nullptr, kRed);
    EXPECT_TRUE(plain.All(kRed));
}

// The background's margin lines are dotted in blue, half a grid step inside
// the page, on every drawing of the page (their pen is made on the first).
TEST_F(DrawnPage, MarginLinesAreDottedBlueInDesignMode)
{
    CFOFormProperties* pForm = m_page.GetFormProperties();
    auto bluePixelsAt = [&](int x) {
        Canvas canvas(260, 200, kUntouched);
        m_page.DrawBackground(canvas.dc(), CRect(0, 0, 260, 200));
        int n = 0;
        for (int y = 0; y < 150; ++y)
            n += canvas.at(x, y) == kBlue;
        return n;
    };
    const int x = pForm->GetGridX() / 2;
    EXPECT_EQ(0, bluePixelsAt(x)); // margin lines off
    pForm->SetMarginLines(TRUE);
    pForm->SetDesignMode(TRUE);
    for (int round = 0; round < 2; ++round)
    {
        const int n = bluePixelsAt(x);
        EXPECT_GT(n, 20) << round;
        EXPECT_LT(n, 150) << round; // dotted, not solid
    }
    pForm->SetDesignMode(FALSE);
    EXPECT_EQ(0, bluePixelsAt(x));
}
