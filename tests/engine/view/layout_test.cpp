// The page frame's layout numbers at several zooms and form styles, where a
// pasted picture goes, the form-size handle placed when a page is attached,
// what the view repaints when its frame makes it active or not, and the
// palettes of palette displays.
#include "ViewTestSupport.h"

#include "framework/FrameWnd.h"

#include <vector>

using namespace viewtest;

namespace {

// Records what an activation change made the view do.
class CActivationView : public CFODrawView
{
public:
    // The flag is stored before the base class runs, so the record shows the state at the moment
    // the update arrives.
    void OnUpdate(CObject* pSender, int nHint, CObject* pParam) override
    {
        m_updates.push_back(IsViewActive());
        CFODrawView::OnUpdate(pSender, nHint, pParam);
    }
    // Records the area and passes it on, so the view still repaints as it would without the
    // recorder.
    void InvalidateLogicalRect(const CRect& rc) override
    {
        m_rects.push_back(rc);
        CFODrawView::InvalidateLogicalRect(rc);
    }
    // Only the number of shapes is kept, which is enough to tell a repaint of the selection from
    // none.
    void InvalidateShapes(const CFOCompList& shapes) override
    {
        m_shapeRepaints.push_back(static_cast<int>(shapes.GetCount()));
        CFODrawView::InvalidateShapes(shapes);
    }
    void SetCentring(BOOL b) { GetViewport().bCenter = b; }
    // Called just before a step under test, so that the lists hold only what that step caused.
    void Clear()
    {
        m_updates.clear();
        m_rects.clear();
        m_shapeRepaints.clear();
    }
    std::vector<BOOL> m_updates; // the active flag each update saw
    std::vector<CRect> m_rects;
    std::vector<int> m_shapeRepaints;
};

class Layout : public ViewFixture<CActivationView>
{
};

TEST_F(Layout, PageLayoutScalesMarginsPageAndRulerButNotTheOrigin)
{
    // At zoom 1 the margins are 8 outside form mode, whatever the frame style, and 14 in form
    // mode; style 102 in form mode raises the top one to 35. The other zooms multiply these
    // numbers: 8 x 0.5 = 4, 14 x 1.5 = 21.
    struct Case
    {
        BOOL bFormMode;
        int nFrameStyle;
        double dZoom;
        CRect rcMargins;
        CSize sizeRuler;
    } cases[] = {
        {FALSE, 102, 1.0, CRect(8, 8, 8, 8), CSize(11898, 16819)},
        {TRUE, 100, 1.0, CRect(14, 14, 14, 14), CSize(11898, 16819)},
        {TRUE, 101, 1.0, CRect(14, 14, 14, 14), CSize(11898, 16819)},
        {TRUE, 102, 1.0, CRect(14, 35, 14, 14), CSize(11898, 16819)},
        // Truncated, not rounded: 35 x 1.5 = 52.5, 16819 x 1.5 = 25228.5.
        {TRUE, 102, 1.5, CRect(21, 52, 21, 21), CSize(17847, 25228)},
        {FALSE, 100, 0.5, CRect(4, 4, 4, 4), CSize(5949, 8409)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "form " << c.bFormMode << " style " << c.nFrameStyle << " zoom " << c.dZoom);
        m_page.SetFormMode(c.bFormMode);
        m_page.GetFormProperties()->SetFrameStyle(c.nFrameStyle);
        View().SetZoomScale(c.dZoom);
        const CRect rcForm = View().GetFormRect();
        // Starts at a value the layout does not give, so an origin left unset would fail the check
        // below.
        CPoint ptOrigin(-1, -1);
        CRect rcMargins, rcPage;
        CSize sizePage, sizeRuler;
        View().CalcPageLayout(ptOrigin, rcMargins, rcPage, sizePage, sizeRuler);
        // The origin equals the scrolled size as it stands, with no zoom factor applied to it.
        EXPECT_EQ(CPoint(View().GetScrolledSize().cx, View().GetScrolledSize().cy), ptOrigin);
        EXPECT_EQ(c.rcMargins, rcMargins);
        // Each edge is scaled and truncated by itself, and the page size is then the difference of
        // the truncated edges, not the scaled width and height.
        const CRect rcZoomed(static_cast<int>(rcForm.left * c.dZoom), static_cast<int>(rcForm.top * c.dZoom),
                             static_cast<int>(rcForm.right * c.dZoom), static_cast<int>(rcForm.bottom * c.dZoom));
        EXPECT_EQ(rcZoomed, rcPage);
        EXPECT_EQ(rcZoomed.Size(), sizePage);
        EXPECT_EQ(c.sizeRuler, sizeRuler);
    }
}

TEST_F(Layout, PageLayoutOriginIsZeroWithoutCentring)
{
    m_pView->SetCentring(FALSE);
    View().SetZoomScale(2.0);
    CPoint ptOrigin(-1, -1);
    CRect rcMargins, rcPage;
    CSize sizePage, sizeRuler;
    View().CalcPageLayout(ptOrigin, rcMargins, rcPage, sizePage, sizeRuler);
    EXPECT_EQ(CPoint(0, 0), ptOrigin);
    // Only the origin depends on centring; the margins still follow the zoom, 8 x 2 = 16.
    EXPECT_EQ(CRect(16, 16, 16, 16), rcMargins);
}

TEST_F(Layout, PasteRectIsMovedThenDoubledWithYNegated)
{
    // The picture is moved by 150 on both axes, then doubled, with y negated. For (10, 20, 30, 40)
    // the move gives (160, 170, 180, 190) and the result is (320, -340, 360, -380). The bottom is
    // then below the top in value, so the result is not a normalized rectangle.
    struct Case
    {
        CRect rcIn, rcOut;
    } cases[] = {
        {CRect(0, 0, 0, 0), CRect(300, -300, 300, -300)},
        {CRect(10, 20, 30, 40), CRect(320, -340, 360, -380)},
        {CRect(-150, -200, 50, -150), CRect(0, 100, 400, 0)},
    };
    for (const Case& c : cases)
    {
        CRect rc = c.rcIn;
        View().GetPasteRect(rc);
        EXPECT_EQ(c.rcOut, rc);
    }
}

TEST_F(Layout, AttachingAPagePutsTheFormSizeHandleOnTheFormCorners)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 640, 480));
    View().SetModel(&page);
    CFODrawShape* pHandle = page.GetOutlineShape();
    ASSERT_NE(nullptr, pHandle);
    ASSERT_EQ(4, pHandle->GetPointCount());
    // The points run from the top left corner through top right and bottom right to bottom left;
    // the order matters to these index checks.
    EXPECT_EQ(CPoint(0, 0), pHandle->GetPoint(0));
    EXPECT_EQ(CPoint(640, 0), pHandle->GetPoint(1));
    EXPECT_EQ(CPoint(640, 480), pHandle->GetPoint(2));
    EXPECT_EQ(CPoint(0, 480), pHandle->GetPoint(3));
    EXPECT_EQ(CRect(0, 0, 640, 480), pHandle->GetPointsBoundRect());
    // The local page ends with this test, so the view gets the fixture's page back first.
    View().SetModel(&m_page);
}

TEST_F(Layout, FrameTellsTheViewOfActivationAndTheViewRepaintsOnLosingIt)
{
    CFrameWnd frame; // no window needed to keep the active view
    CActivationView& view = *m_pView;
    view.SetHandleSize(CSize(7, 9));
    // Read from the view after the handle size is set, so the expected edges follow the view's own
    // rounding.
    const int hx = view.GetHandleHalfSize() / 2;
    view.Clear();

    frame.SetActiveView(&view);
    EXPECT_TRUE(view.IsViewActive());
    // The update already sees the view active; nothing else is repainted.
    EXPECT_EQ(std::vector<BOOL>{TRUE}, view.m_updates);
    EXPECT_TRUE(view.m_rects.empty());

    view.Clear();
    frame.SetActiveView(&view); // no change: nothing told
    EXPECT_TRUE(view.m_updates.empty());

    frame.SetActiveView(nullptr);
    EXPECT_FALSE(view.IsViewActive());
    // The update on losing activation still sees TRUE, although the view is inactive afterwards:
    // the flag is cleared only after the update has been sent.
    EXPECT_EQ(std::vector<BOOL>{TRUE}, view.m_updates);
    // Nothing is selected here, so the one area repainted is that of the marks at the page origin.
    // With hx at 3 it would run from -5 to 105.
    ASSERT_EQ(1u, view.m_rects.size());
    EXPECT_EQ(-hx - 2, view.m_rects[0].left);
    EXPECT_EQ(hx + 102, view.m_rects[0].right);
    // Both axes reach 2 units past the page origin's marks and 102 beyond.
    EXPECT_EQ(100 - view.m_rects[0].top, view.m_rects[0].bottom);

    // With a selection, losing activation repaints the selected shapes.
    CFORectShape* pRect = AddRect(CRect(50, 50, 100, 100), kRed);
    view.SelectOnly(pRect);
    // The view was left inactive above and has to be active again before it can lose activation;
    // the Clear that follows drops what this step recorded.
    frame.SetActiveView(&view);
    view.Clear();
    frame.SetActiveView(nullptr);
    EXPECT_EQ(std::vector<int>{1}, view.m_shapeRepaints);
    // The selected shapes take the place of the origin's area; the two are not repainted together.
    EXPECT_TRUE(view.m_rects.empty());
}

TEST(WindowPalette, EntriesAre332)
{
    // The index is read as bits: the low three are red, the next three green, the top two blue,
    // each spread over 0 to 255. Index 200 is 11 001 000 in binary: red 0, green 1 x 255 / 7 = 36,
    // blue 3 x 255 / 3 = 255.
    PALETTEENTRY e[256];
    CFODrawView::FillWindowPaletteEntries(e);
    struct Case
    {
        int i;
        BYTE r, g, b;
    } cases[] = {{0, 0, 0, 0},     {1, 36, 0, 0},       {7, 255, 0, 0},     {8, 0, 36, 0},
                 {63, 255, 255, 0}, {64, 0, 0, 85},      {200, 0, 36, 255},  {255, 255, 255, 255}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(c.r, e[c.i].peRed);
        EXPECT_EQ(c.g, e[c.i].peGreen);
        EXPECT_EQ(c.b, e[c.i].peBlue);
        EXPECT_EQ(0, e[c.i].peFlags);
    }
}

TEST_F(Layout, BackBufferPaletteIsAnOwnCopyAndPaintingStillShowsThePage)
{
    AddRect(CRect(20, 20, 80, 80), kRed);
    {
        // LOGPALETTE already contains one entry, so room for one more makes the two used here.
        std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
        LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
        // The version number that Windows requires in a LOGPALETTE.
        pLog->palVersion = 0x300;
        pLog->palNumEntries = 2;
        pLog->palPalEntry[0] = {255, 0, 0, 0};
        pLog->palPalEntry[1] = {0, 0, 255, 0};
        CPalette palette;
        ASSERT_TRUE(palette.CreatePalette(pLog));
        View().SetBackBufferPalette(&palette);
    } // the caller's palette is gone; the view keeps its copy
    CPalette* pCopy = View().GetBackBufferPalette();
    ASSERT_NE(nullptr, pCopy);
    // Asserted, not just expected, because the two entries are read into an array of two next.
    ASSERT_EQ(2, pCopy->GetEntryCount());
    PALETTEENTRY e[2];
    pCopy->GetPaletteEntries(0, 2, e);
    EXPECT_EQ(255, e[0].peRed);
    EXPECT_EQ(255, e[1].peBlue);

    // The buffer is drawn again with the palette in place before the pixels are read; (30, 30)
    // lies in the shape and (150, 150) on the bare page.
    View().RedrawBackBuffer();
    View().Invalidate();
    EXPECT_EQ(kRed, Pixel(30, 30));
    EXPECT_EQ(kWhite, Pixel(150, 150));

    // Null drops the copy, and the page must still be drawn without a palette.
    View().SetBackBufferPalette(nullptr);
    EXPECT_EQ(nullptr, View().GetBackBufferPalette());
    View().RedrawBackBuffer();
    View().Invalidate();
    EXPECT_EQ(kRed, Pixel(30, 30));
}

} // namespace
