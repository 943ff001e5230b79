// The canvas as a grid of printed pages, sizes in millimetres, and lengths
// in the mapping modes turned into screen pixels.
#include "PagesTestSupport.h"

#include <gtest/gtest.h>

namespace {
// The source is declared ahead of the scope because the scope takes its address. Members are
// destroyed in reverse order, so the scope goes first, while the source still exists.
class PageGeometry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 72 points are one inch. A failed assertion in SetUp keeps the test body from running, so
        // a screen with another resolution gives this one message instead of many wrong sizes.
        ASSERT_EQ(96, CFODataModel::PointsToLogical(72, nullptr, FALSE)) << "the cases assume 96 pixels per inch";
    }
    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
};
}

TEST_F(PageGeometry, LengthsInEveryMappingModeBecomeScreenPixels)
{
    // Each value is one inch in its mode, for example 254 tenths of a millimetre or 1440 twips, so
    // x comes out at 96 throughout. The doubled y shows a mix-up of the two axes.
    const struct
    {
        int nMode;
        int nValue;
    } cases[] = {{MM_TEXT, 96}, {MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100},
                 {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440}};
    for (const auto& c : cases)
    {
        int x = c.nValue;
        int y = 2 * c.nValue;
        EXPECT_TRUE(CFODataModel::ScaleToScreen(c.nMode, x, y)) << c.nMode;
        EXPECT_EQ(96, x) << c.nMode;
        EXPECT_EQ(192, y) << c.nMode;
    }
    // These two modes have no fixed unit, so the call reports failure and x keeps its 999.
    int x = 999, y = 999;
    EXPECT_FALSE(CFODataModel::ScaleToScreen(MM_ISOTROPIC, x, y));
    EXPECT_FALSE(CFODataModel::ScaleToScreen(MM_ANISOTROPIC, x, y));
    EXPECT_EQ(999, x);
    // Integer steps truncate.
    x = 1001;
    // 1001 thousandths of an inch are 96.096 pixels. The negative value tells truncation from
    // rounding down, which would give -97.
    y = -1001;
    CFODataModel::ScaleToScreen(MM_HIENGLISH, x, y);
    EXPECT_EQ(96, x);
    EXPECT_EQ(-96, y);
}

TEST_F(PageGeometry, ThePagedCanvasIsAGridOfPrintedPages)
{
    CFODataModel page;
    page.SetPageRect(CRect(0, 0, 624, 864));
    // Setting both counts also turns the paged canvas on and resizes it: 2 * 624 = 1248 across, 3
    // * 864 = 2592 down.
    page.SetPageCounts(2, 3);
    EXPECT_TRUE(page.GetPagedCanvas());
    EXPECT_EQ(CRect(0, 0, 1248, 2592), page.GetCanvasRect());
    EXPECT_EQ(2, page.GetPagesAcross());
    EXPECT_EQ(3, page.GetPagesDown());

    // The width is 2596, and 2596 / 624 is a little over 4, so the part page of 100 pixels is not
    // counted.
    page.SetCanvasSize(CSize(624 * 4 + 100, 864));
    EXPECT_EQ(4, page.CalcPagesAcross());
    EXPECT_EQ(1, page.CalcPagesDown());

    // An empty printed page leaves the counts alone.
    page.SetPageRect(CRect(0, 0, 0, 0));
    EXPECT_EQ(4, page.CalcPagesAcross());
    EXPECT_EQ(1, page.CalcPagesDown());

    // The printer's page decides the canvas of a paged page; a form keeps
    // its own.
    page.SetPageCounts(2, 2);
    page.UpdatePageRect();
    EXPECT_EQ(CRect(0, 0, 767, 1059), page.GetPageRect());
    EXPECT_EQ(CRect(0, 0, 1534, 2118), page.GetCanvasRect());
    page.SetFormMode(TRUE);
    page.SetCanvasRect(CRect(0, 0, 500, 400));
    page.UpdatePageRect();
    EXPECT_EQ(CRect(0, 0, 500, 400), page.GetCanvasRect());
}

TEST_F(PageGeometry, CanvasSizes)
{
    CFODataModel page;
    float w = 254.0f, h = 254.0f;
    // 254 mm are 10 inches, hence 960 pixels.
    page.SetCanvasSizeInMM(w, h);
    EXPECT_EQ(CRect(0, 0, 960, 960), page.GetCanvasRect());

    page.SetCanvasRect(CRect(10, 20, 110, 220));
    EXPECT_EQ(CRect(0, 0, 100, 200), page.GetCanvasRect()) << "the canvas starts at the origin";
    EXPECT_EQ(CSize(100, 200), page.GetCanvasSize());
    page.SetCanvasSize(CSize(300, 50));
    EXPECT_EQ(CRect(0, 0, 300, 50), page.GetCanvasRect());
}
