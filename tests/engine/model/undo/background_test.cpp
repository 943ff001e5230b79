// The page background drawn into a memory canvas and read back by pixels:
// the fill and its shadow, the grid and its switches, and grid steps that
// must never hang drawing.
#include "UndoTestSupport.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/model/FOBackShape.h"
#include "engine/model/FOFormProperties.h"
#include "tests/engine/ArchiveBytes.h"
#include "tests/engine/shapes/core/Canvas.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kUntouched = RGB(10, 20, 30);
const COLORREF kGrid = RGB(255, 0, 0);

// A small page: canvas 200 x 150, white, red grid dots every 8 units, no
// margin lines.
class SmallPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_page.SetCanvasRect(CRect(0, 0, 200, 150));
        m_form = m_page.GetFormProperties();
        m_form->SetMarginLines(FALSE);
        m_form->SetGridColor(kGrid);
        m_form->SetGridVisible(TRUE);
        m_form->SetDesignMode(TRUE);
    }

    void Draw(Canvas& canvas)
    {
        m_page.DrawBackground(canvas.dc(), CRect(0, 0, 260, 200));
    }

    int CountColour(Canvas& canvas, COLORREF c, int cx = 200, int cy = 150)
    {
        int n = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                n += canvas.at(x, y) == c;
        return n;
    }

    // The setter refuses fill types above 91, but a stored record may carry
    // any: the record goes through its stored form with the value patched.
    void SetStoredFillType(int nFillType)
    {
        m_form->SetFillType(91);
        std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { m_form->Serialize(ar); });
        int nFound = 0;
        for (size_t i = 0; i + 4 <= bytes.size(); ++i)
            if (Int32At(bytes, i) == 91)
            {
                std::memcpy(bytes.data() + i, &nFillType, 4);
                ++nFound;
            }
        ASSERT_EQ(1, nFound);
        CFOFormProperties* pLoaded = new CFOFormProperties;
        LoadBytes(bytes, [&](CArchive& ar) { pLoaded->Serialize(ar); });
        m_page.RemoveContainer(FO_RECORD_FORM);
        ASSERT_TRUE(m_page.AddContainerAndDelete(pLoaded));
        m_form = m_page.GetFormProperties();
        ASSERT_EQ(nFillType, m_form->GetFillType());
    }

    CFODataModel m_page;
    CFOFormProperties* m_form = nullptr;
};
}

TEST_F(SmallPage, TheFillAndItsShadowArePainted)
{
    Canvas canvas(260, 200, kUntouched);
    m_form->SetGridVisible(FALSE);
    Draw(canvas);
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(100, 75));
    // The drop shadow: a bar along the right edge and one along the bottom.
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(203, 100));
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(100, 153));
    EXPECT_EQ(kUntouched, canvas.at(203, 3));
    EXPECT_EQ(kUntouched, canvas.at(230, 100));
}

TEST_F(SmallPage, AFillTypeOf92OrMorePaintsNothingNotEvenTheShadow)
{
    for (int nFillType : {92, 200})
    {
        Canvas canvas(260, 200, kUntouched);
        SetStoredFillType(nFillType);
        m_form->SetGridVisible(FALSE);
        Draw(canvas);
        EXPECT_TRUE(canvas.All(kUntouched)) << nFillType;
    }
}

TEST_F(SmallPage, TheGridShowsOnlyWhenBothSwitchesAreOn)
{
    struct Case
    {
        BOOL bVisible;
        BOOL bDesign;
        bool bGrid;
    } cases[] = {{TRUE, TRUE, true}, {TRUE, FALSE, false}, {FALSE, TRUE, false}, {FALSE, FALSE, false}};
    for (const Case& c : cases)
    {
        Canvas canvas(260, 200, kUntouched);
        m_form->SetGridVisible(c.bVisible);
        m_form->SetDesignMode(c.bDesign);
        Draw(canvas);
        EXPECT_EQ(c.bGrid, canvas.at(16, 16) == kGrid) << c.bVisible << c.bDesign;
        EXPECT_EQ(c.bGrid, canvas.at(192, 144) == kGrid) << c.bVisible << c.bDesign;
        EXPECT_NE(kGrid, canvas.at(17, 16));
    }
}

TEST_F(SmallPage, GridStepsThatMapBelowSixOrAbove520PixelsDrawNoGrid)
{
    struct Case
    {
        int nStep;
        bool bGrid;
    } cases[] = {{5, false}, {6, true}, {8, true}, {520, true}, {521, false}};
    for (const Case& c : cases)
    {
        Canvas canvas(260, 200, kUntouched);
        m_form->SetGridX(c.nStep);
        m_form->SetGridY(c.nStep);
        Draw(canvas);
        EXPECT_EQ(c.bGrid, canvas.at(0, 0) == kGrid) << c.nStep;
    }
}

TEST_F(SmallPage, GridStyleThreeOrAboveDrawsNoGridAndLinesCrossTheArea)
{
    Canvas lines(260, 200, kUntouched);
    m_form->SetGridStyle(2);
    Draw(lines);
    EXPECT_EQ(kGrid, lines.at(16, 5));
    EXPECT_EQ(kGrid, lines.at(5, 16));

    Canvas none(260, 200, kUntouched);
    m_form->SetGridStyle(3);
    Draw(none);
    EXPECT_EQ(0, CountColour(none, kGrid));
}

TEST_F(SmallPage, AGridStepOfZeroOrLessNeverHangsDrawing)
{
    // Form mode with a title bar looks for the first multiple of the step
    // below the bar; a document may carry any step.
    m_page.SetFormMode(TRUE);
    m_form->SetTitleBar(TRUE);
    m_form->SetGridVisible(TRUE);
    m_form->SetDesignMode(TRUE);
    for (int nStep : {0, -8})
    {
        Canvas canvas(260, 200, kUntouched);
        m_form->SetGridX(nStep);
        m_form->SetGridY(nStep);
        Draw(canvas);
        EXPECT_EQ(0, CountColour(canvas, kGrid)) << nStep;
    }
}

TEST_F(SmallPage, PrintingShowsNeitherShadowNorGrid)
{
    Canvas canvas(260, 200, kUntouched);
    canvas.dc()->m_bPrinting = TRUE;
    Draw(canvas);
    canvas.dc()->m_bPrinting = FALSE;
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(16, 16));
    EXPECT_EQ(kUntouched, canvas.at(203, 100));
}

TEST_F(SmallPage, AFormShowsItsFrameAndTitleBar)
{
    m_page.SetFormMode(TRUE);
    m_form->SetGridVisible(FALSE);
    m_form->SetTitleBar(TRUE);
    Canvas canvas(260, 200, kUntouched);
    Draw(canvas);
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(0, 50)); // the plain black frame
    EXPECT_EQ(FOGetGlobals().clrInactiveCaption, canvas.at(100, 5));
    EXPECT_EQ(kUntouched, canvas.at(203, 100)); // forms cast no page shadow
}

TEST_F(SmallPage, AFormTitleBarShowsThePageIconOnlyWhenAskedAndAtEveryDrawing)
{
    // The icon sits at the bar's left end, 16 x 16 (no caption text here to
    // share its place). Drawn twice: a page keeps showing its icon after
    // the first time.
    m_page.SetFormMode(TRUE);
    m_form->SetGridVisible(FALSE);
    m_form->SetTitleBar(TRUE);
    m_form->SetCaption(CString());
    const struct
    {
        BOOL bIcon;
        bool bShown;
    } cases[] = {{FALSE, false}, {TRUE, true}};
    for (const auto& c : cases)
    {
        m_form->SetIcon(c.bIcon);
        for (int nDrawing = 1; nDrawing <= 2; ++nDrawing)
        {
            Canvas canvas(260, 200, kUntouched);
            Draw(canvas);
            int nIconPixels = 0;
            for (int y = 2; y < 18; ++y)
                for (int x = 3; x < 19; ++x)
                    nIconPixels += canvas.at(x, y) != FOGetGlobals().clrInactiveCaption;
            EXPECT_EQ(c.bShown, nIconPixels > 0) << "icon " << c.bIcon << ", drawing " << nDrawing;
        }
    }
}
