// What the view puts on the screen and on paper, read back by pixels: the
// background and the shapes in list order, selection marks that keep their
// pixel size when zoomed, the same picture with and without the back
// buffer, rubber bands that leave no trace, and printed pages with their
// header and footer drawn through an injected printing device context.
#include "ViewTestSupport.h"

#include <algorithm>

using namespace viewtest;

namespace {
class Painting : public ViewFixture<>
{
};

// A view whose gathered points a test sets, as the poly tools' clicks would.
class CGatheringView : public CFODrawView
{
public:
    void Gather(std::initializer_list<CPoint> pts)
    {
        m_tools.m_points.RemoveAll();
        for (const CPoint& p : pts)
            m_tools.m_points.Add(p);
    }
};

class CurveBand : public ViewFixture<CGatheringView>
{
};

int CountNonWhite(const std::vector<COLORREF>& pixels)
{
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](COLORREF c) { return c != kWhite; }));
}
}

TEST_F(Painting, BackgroundThenShapesInListOrder)
{
    AddRect(CRect(20, 20, 80, 80), kRed);
    AddRect(CRect(50, 50, 110, 110), kBlue);
    EXPECT_EQ(kWhite, Pixel(150, 30));
    EXPECT_EQ(kRed, Pixel(30, 30));
    EXPECT_EQ(kBlue, Pixel(65, 65)); // the later shape lies on top
}

TEST_F(Painting, SelectionMarksKeepTheirPixelSizeAtZoomTwo)
{
    CFORectShape* p = AddRect(CRect(40, 40, 100, 80), kBlue);
    View().SetZoomScale(2.0);
    View().SelectOnly(p);
    // The shape spans (80, 80)-(200, 160) on the screen; the primary
    // selection's marks are green squares of 7 pixels with a black border,
    // as at zoom 1: the top-middle one covers 137 to 143.
    EXPECT_EQ(kGreen, Pixel(140, 80));
    EXPECT_EQ(kGreen, Pixel(138, 78));
    EXPECT_EQ(kBlack, Pixel(137, 80));
    EXPECT_EQ(kBlack, Pixel(143, 80));
    EXPECT_EQ(kBlack, Pixel(140, 77));
    EXPECT_EQ(kBlack, Pixel(140, 83));
    EXPECT_EQ(kWhite, Pixel(140, 75));
    EXPECT_NE(kBlack, Pixel(145, 80));
    EXPECT_EQ(kGreen, Pixel(80, 80));   // top left
    EXPECT_EQ(kGreen, Pixel(200, 160)); // bottom right
    EXPECT_EQ(kBlue, Pixel(140, 120));

    View().DeselectAll();
    EXPECT_EQ(kBlue, Pixel(140, 80));
    EXPECT_EQ(kWhite, Pixel(140, 75));
}

TEST_F(Painting, WithoutTheBackBufferThePictureIsTheSame)
{
    AddRect(CRect(20, 20, 80, 80), kRed);
    CFORectShape* p = AddRect(CRect(50, 50, 110, 110), kBlue);
    View().SelectOnly(p);
    const CRect area(0, 0, 200, 160);
    const std::vector<COLORREF> buffered = Snapshot(area);

    View().SetBufferedDrawing(FALSE);
    m_pView->Invalidate();
    const std::vector<COLORREF> direct = Snapshot(area);
    EXPECT_EQ(buffered, direct);
    EXPECT_EQ(kGreen, Pixel(50, 50));
}

TEST_F(Painting, BandsDrawnTwiceLeaveTheWindowUnchangedButStrokesStay)
{
    AddRect(CRect(20, 20, 120, 120), kBlue);
    const CRect area(0, 0, 300, 250);
    const std::vector<COLORREF> before = Snapshot(area);

    // Band selection, then a line, rectangle and ellipse band, each drawn
    // twice at the same point.
    Down(200, 200);
    ASSERT_EQ(FO_STATE_BAND_PRESSED, View().GetMouseState());
    View().SetMouseState(FO_STATE_BAND_DRAGGING);
    for (int nBand = 0; nBand < 4; ++nBand)
    {
        for (int i = 0; i < 2; ++i)
            switch (nBand)
            {
            case 0: View().DrawSelectBand(60, 50); break;
            case 1: View().DrawLineBandStart(60, 50); break;
            case 2: View().DrawRectBand(60, 50); break;
            default: View().DrawEllipseBand(60, 50); break;
            }
        EXPECT_EQ(before, Snapshot(area)) << nBand;
    }
    View().SetMouseState(FO_STATE_BAND_PRESSED);
    Up(200, 200);

    // A closed freehand band is inverted; a pen or brush stroke is not.
    Command(FO_CMD_CLOSED_FREEHAND);
    Down(150, 150);
    Move(200, 150);
    Move(200, 200);
    View().DrawClosedSegmentBand(180, 220);
    View().DrawClosedSegmentBand(180, 220);
    View().DrawClosedSegmentBand(200, 200); // erases what the moves drew
    EXPECT_EQ(before, Snapshot(area));
    m_pView->SendMessage(FO_WM_RESET_VIEW, 0, 0);

    for (int nTool : { FO_STATE_PEN_ARMED, FO_STATE_BRUSH_ARMED })
    {
        View().ArmTool(nTool == FO_STATE_PEN_ARMED ? 37 : 43, nTool);
        View().SetDrawOverShapes(TRUE);
        Down(150, 150);
        Move(250, 180);
        View().DrawSegmentBand(250, 180);
        EXPECT_EQ(kBlack, Pixel(200, 165)) << nTool;
        m_pView->SendMessage(FO_WM_RESET_VIEW, 0, 0);
        View().RedrawBackBuffer(FALSE, TRUE);
        EXPECT_EQ(kWhite, Pixel(200, 165)) << nTool;
    }
}

TEST_F(Painting, AFormPrintsAsTiledPagesWithHeaderAndFooter)
{
    struct FixedPage : CFODrawView
    {
        CSize GetPrintPageSize() override { return CSize(800, 600); }
    };
    m_page.SetCanvasRect(CRect(0, 0, 2000, 1000));
    CFORectShape* pShape = NewFilledRect(CRect(100, 700, 200, 800), kRed);
    m_page.InsertShape(pShape);
    pShape->Release();
    m_page.SetHeaderText(0, L"HHHH");
    m_page.SetFooterText(1, L"Page &p");
    FixedPage view;
    view.SetModel(&m_page);
    EXPECT_EQ(6, view.GetPrintPageCount());

    // The printer: a sheet of the screen's size and resolution.
    CDC printer;
    ASSERT_TRUE(printer.CreateCompatibleDC(nullptr));
    const int w = printer.GetDeviceCaps(HORZRES), h = printer.GetDeviceCaps(VERTRES);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(printer.GetSafeHdc(), &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(printer.GetSafeHdc(), hbm);
    ::PatBlt(printer.GetSafeHdc(), 0, 0, w, h, WHITENESS);
    printer.m_bPrinting = TRUE;

    CPrintInfo info;
    info.m_nCurPage = 4;
    view.OnPrepareDC(&printer, &info);
    // The drawing area leaves 60 pixels at the top and at the foot.
    CPoint draw[2] = { CPoint(0, 60), CPoint(w, h - 60) };
    printer.DPtoLP(draw, 2);
    info.m_rectDraw.SetRect(draw[0], draw[1]);
    view.OnPrint(&printer, &info);
    ::GdiFlush();

    const DWORD* pSheet = static_cast<const DWORD*>(pBits);
    auto at = [&](int x, int y) {
        const DWORD p = pSheet[y * w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    // Page 4 starts at (0, 600) of the form; the sheet's origin is 20 down.
    EXPECT_EQ(kRed, at(150, 170));
    EXPECT_EQ(kWhite, at(150, 300));
    auto inked = [&](const CRect& rc) {
        std::vector<COLORREF> v;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                v.push_back(at(x, y));
        return v;
    };
    // Text sits on the sheet's white in each band, in its third.
    // (The footer sits one line above the sheet's foot.)
    EXPECT_GT(CountNonWhite(inked(CRect(0, 10, 120, 60))), 0);
    EXPECT_EQ(0, CountNonWhite(inked(CRect(300, 10, w, 60))));
    EXPECT_GT(CountNonWhite(inked(CRect(w / 2 - 50, h - 40, w / 2 + 50, h - 10))), 0);
    EXPECT_EQ(0, CountNonWhite(inked(CRect(0, h - 40, w / 2 - 140, h - 10))));
    EXPECT_EQ(0, CountNonWhite(inked(CRect(w / 2 + 140, h - 40, w, h - 10))));

    ::SelectObject(printer.GetSafeHdc(), hOld);
    ::DeleteObject(hbm);
}

TEST_F(Painting, AFormWithoutItsSizeHandlePrintsUpToTheLastPageHoldingAShape)
{
    struct FixedPage : CFODrawView
    {
        CSize GetPrintPageSize() override { return CSize(800, 600); }
    };
    m_page.SetCanvasRect(CRect(0, 0, 2000, 1000));
    m_page.SetFormMode(TRUE);
    m_page.SetDesignFrame(FALSE);
    FixedPage view;
    view.SetModel(&m_page);
    CPrintInfo empty;
    ASSERT_TRUE(view.OnPreparePrinting(&empty));
    EXPECT_EQ(1u, empty.GetMaxPage());

    CFORectShape* pShape = NewFilledRect(CRect(100, 700, 200, 800), kRed); // on print page 4
    m_page.InsertShape(pShape);
    pShape->Release();
    CPrintInfo info;
    ASSERT_TRUE(view.OnPreparePrinting(&info));
    EXPECT_EQ(4u, info.GetMaxPage());
    EXPECT_EQ(4, m_page.GetPageCount());
}

TEST_F(Painting, TheBackBufferGrowsWithTheWindowAndKeeps80PixelsSpare)
{
    CRect rc;
    m_pView->GetClientRect(&rc);
    EXPECT_EQ(CSize(rc.Width() + 80, rc.Height() + 80), View().GetBackBufferSize());
    // Growing within the spare pixels keeps the buffer.
    m_pView->SetWindowPos(nullptr, 0, 0, rc.Width() + 40, rc.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(CSize(rc.Width() + 80, rc.Height() + 80), View().GetBackBufferSize());
    m_pView->SetWindowPos(nullptr, 0, 0, 560, 460, SWP_NOMOVE | SWP_NOZORDER);
    m_pView->GetClientRect(&rc);
    EXPECT_EQ(CSize(rc.Width() + 80, rc.Height() + 80), View().GetBackBufferSize());
    AddRect(CRect(420, 320, 480, 380), kRed);
    EXPECT_EQ(kRed, Pixel(430, 330));
}

TEST_F(Painting, EveryInvertedBandDrawnTwiceLeavesNoTrace)
{
    AddRect(CRect(20, 20, 120, 120), kBlue);
    const CRect area(0, 0, 300, 250);
    const std::vector<COLORREF> before = Snapshot(area);
    Down(40, 200);
    View().SetMouseState(25); // a drawing tool's pressed state: solid inverted bands
    using Band = void (CFODrawView::*)(int, int);
    const struct
    {
        const char* name;
        Band band;
    } bands[] = {
        { "round rect", &CFODrawView::DrawRoundRectBand },
        { "line", &CFODrawView::DrawLineBand },
        { "dimension line", &CFODrawView::DrawDimLineBand },
        { "S-curve", &CFODrawView::DrawTwoPointBezierBand },
        { "clamped rect", &CFODrawView::DrawClampedRectBand },
    };
    for (const auto& b : bands)
    {
        (View().*b.band)(150, 60);
        EXPECT_NE(before, Snapshot(area)) << b.name;
        (View().*b.band)(150, 60);
        EXPECT_EQ(before, Snapshot(area)) << b.name;
    }
    View().SetMouseState(FO_STATE_IDLE);
    EndCaptureForTest();
}

TEST_F(Painting, RectangleBandsStopAtThePageEdgeButTheSelectionBandDoesNot)
{
    m_page.SetCanvasRect(CRect(0, 0, 200, 150));
    View().UpdateScrollLayout();
    View().RedrawBackBuffer(FALSE, TRUE);
    const CPoint down = ClientOf(50, 50);
    const CPoint beyond = ClientOf(260, 100);
    const CPoint edge = ClientOf(200, 75);
    const CRect row(0, edge.y, 416, edge.y + 1);
    // The rightmost pixel of the row that a band changes.
    auto rightmost = [&](void (CFODrawView::*band)(int, int)) {
        const std::vector<COLORREF> before = Snapshot(row);
        (View().*band)(beyond.x, beyond.y);
        const std::vector<COLORREF> after = Snapshot(row);
        (View().*band)(beyond.x, beyond.y);
        int x = -1;
        for (int i = 0; i < static_cast<int>(after.size()); ++i)
            if (after[static_cast<size_t>(i)] != before[static_cast<size_t>(i)])
                x = i;
        return x;
    };
    Down(down.x, down.y);
    View().SetMouseState(16);
    EXPECT_EQ(edge.x, rightmost(&CFODrawView::DrawRectBand));
    View().SetMouseState(FO_STATE_BAND_DRAGGING);
    EXPECT_EQ(beyond.x, rightmost(&CFODrawView::DrawSelectBand));
    View().SetMouseState(FO_STATE_IDLE);
    EndCaptureForTest();
}

TEST_F(CurveBand, ABezierBandTurnsThreeGatheredPointsIntoFourControlPoints)
{
    CGatheringView& view = *m_pView;
    Down(10, 200);
    View().SetMouseState(46);
    view.Gather({ { 10, 200 }, { 40, 150 } });
    View().DrawBezierBand(60, 170);
    EXPECT_EQ(2, View().GetGatheredPoints().GetSize());
    view.Gather({ { 10, 200 }, { 40, 150 }, { 100, 200 } });
    View().DrawBezierBand(120, 170);
    const CArray<CPoint>& c = View().GetGatheredPoints();
    ASSERT_EQ(4, c.GetSize());
    EXPECT_EQ(CPoint(10, 200), c[0]);
    EXPECT_EQ(CPoint(30, 167), c[1]); // two thirds from (10, 200) to (40, 150), truncated
    EXPECT_EQ(CPoint(80, 183), c[2]); // two thirds from (40, 150) to (100, 200)
    EXPECT_EQ(CPoint(100, 200), c[3]);
    View().SetMouseState(FO_STATE_IDLE);
    EndCaptureForTest();
}

TEST_F(Painting, ProtectedShapesShowLockMarksOrASingleCentreMark)
{
    CFORectShape* pLocked = AddRect(CRect(40, 40, 100, 80), kBlue);
    CFORectShape* pFixed = AddRect(CRect(200, 40, 260, 80), kBlue);
    pLocked->GetDefaultProperty()->SetLocked(TRUE);
    pFixed->GetDefaultProperty()->SetNoResize(TRUE);
    View().SelectOnly(pLocked);
    View().AddToSelection(pFixed);
    View().InvalidateShapes(View().GetSelection());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The lock mark: a circle of radius 3 in the button-face colour over a
    // small bar below the point.
    EXPECT_EQ(face, Pixel(40, 40));
    EXPECT_EQ(kBlack, Pixel(40, 37));
    EXPECT_EQ(face, Pixel(40, 45)); // the bar
    // The resize-protected shape: a mark at its centre, none at its corners.
    EXPECT_EQ(kCyan, Pixel(230, 60));
    EXPECT_NE(kCyan, Pixel(200, 40));
    EXPECT_NE(kBlack, Pixel(197, 40));
}
