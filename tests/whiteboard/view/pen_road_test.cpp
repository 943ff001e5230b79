// The presenter's main road: P arms the pen, a stroke becomes a free line in
// the options' colour and width, the document is modified, the pen re-arms,
// and the stroke survives a save and an open.
#include "PageViewFixture.h"

#include "ScratchFolder.h"
#include "engine/shapes/FOCompProperties.h"

using namespace pageviewtest;

namespace {
// The colour of a cursor's picture at a point.
COLORREF CursorPixel(HCURSOR hCursor, int x, int y)
{
    // GetIconInfo hands out copies of the colour and mask bitmaps that the caller owns, which is
    // why both are deleted before returning. A failure gives CLR_INVALID, which equals no RGB
    // value, so a comparison with a pen colour fails.
    ICONINFO ii = {};
    if (!::GetIconInfo(hCursor, &ii))
        return CLR_INVALID;
    // A bitmap's pixels are read through a device context it is selected into. The old object is
    // put back first, because a bitmap still selected cannot be deleted.
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(hdc, ii.hbmColor);
    const COLORREF colour = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::DeleteObject(ii.hbmColor);
    ::DeleteObject(ii.hbmMask);
    return colour;
}

// Copies the shape's points into a standard vector, in their stored order, so that tests can
// compare them by index and keep them after the shape changes.
std::vector<POINT> PointsOf(CFODrawShape* pShape)
{
    CArray<CPoint> points;
    pShape->GetPoints(points);
    std::vector<POINT> v;
    for (int i = 0; i < points.GetSize(); ++i)
        v.push_back(points[i]);
    return v;
}

// Allows less than 24 of difference in each channel separately: against RGB(0, 160, 0), a green of
// 137 passes and 136 does not. The channel values are promoted to int before the subtraction, so a
// negative difference does not wrap.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 24 && std::abs(GetGValue(a) - GetGValue(b)) < 24 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 24;
}
}

TEST_F(PageView, KeyPArmsThePenWithACursorInThePenColour)
{
    StartDrawing();
    // The colour is set before the key is pressed, since arming the pen builds the cursor checked
    // below.
    Options().m_clrPen = RGB(0, 0, 255);
    Key('P');
    EXPECT_EQ(View().GetCreateType(), 37);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_PEN_ARMED);
    EXPECT_EQ(View().GetCurrentTool(), DrawToolPen);
    ASSERT_TRUE(View().HasCustomCursor());
    // The pen glyph is a filled circle of the pen colour at (16, 16) in the
    // corner below the arrow.
    EXPECT_EQ(CursorPixel(View().GetCustomCursor(), 18, 18), RGB(0, 0, 255));
    EXPECT_EQ(m_doc.m_nLastDrawTool, DrawToolPen);
}

TEST_F(PageView, AStrokeBecomesAFreeLineInTheOptionsColourAndWidth)
{
    // Opaque drawings over the frozen desktop, so the stroke's pixels are
    // its own colour.
    Options().m_nTransparency = 0;
    StartDrawing();
    Options().m_clrPen = RGB(0, 160, 0);
    Options().m_nPenWidth = 5;
    Key('P');
    // Arming alone must leave the document unmodified; otherwise the check after the stroke would
    // prove nothing.
    ASSERT_FALSE(m_doc.IsModified());
    // The second segment runs from (140, 120) to (180, 150), so its middle is (160, 135), the
    // pixel read from the window below.
    Stroke({{100, 100}, {140, 120}, {180, 150}, {220, 160}});

    ASSERT_EQ(Page()->GetShapeCount(), 1);
    CFOFreeLineShape* pLine = dynamic_cast<CFOFreeLineShape*>(LastShape());
    ASSERT_NE(pLine, nullptr);
    const std::vector<POINT> expected = {{100, 100}, {140, 120}, {180, 150}, {220, 160}};
    const std::vector<POINT> got = PointsOf(pLine);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ(got[i].x, expected[i].x);
        EXPECT_EQ(got[i].y, expected[i].y);
    }
    EXPECT_EQ(pLine->GetDefaultProperty()->GetPenColor(), RGB(0, 160, 0));
    EXPECT_EQ(pLine->GetDefaultProperty()->GetPenWidth(), 5);
    EXPECT_TRUE(m_doc.IsModified());
    // The stroke is on the window, and not left selected.
    EXPECT_TRUE(Near(Pixel(160, 135), RGB(0, 160, 0)));
    EXPECT_TRUE(View().GetSelection().IsEmpty());
}

TEST_F(PageView, ThePenReArmsAfterAStrokeAsTheRulesSay)
{
    struct Case
    {
        int noContinuous;
        BOOL ctrl;
        BOOL sticky;
        bool rearmed;
    };
    // With continuous drawing on, the pen re-arms by itself. With it off, the pen is dropped
    // unless Ctrl is held during the stroke or the tool is sticky; the last two rows try these one
    // at a time.
    const Case cases[] = {
        {0, FALSE, FALSE, true},
        {1, FALSE, FALSE, false},
        {1, TRUE, FALSE, true},
        {1, FALSE, TRUE, true},
    };
    StartDrawing();
    int y = 60;
    for (const Case& c : cases)
    {
        Options().m_bNoContinuousDrawing = c.noContinuous;
        CSkelvinView::SetStickyTool(c.sticky);
        // Pressed in every round, because the second case leaves the view idle.
        Key('P');
        ASSERT_EQ(View().GetMouseState(), FO_STATE_PEN_ARMED);
        const UINT flags = c.ctrl ? MK_CONTROL : 0;
        Stroke({{60, y}, {120, y + 10}, {180, y + 5}}, flags);
        // Strokes start at heights 60, 120, 180 and 240 and reach at most 10 lower, so they do not
        // touch one another.
        y += 60;
        if (c.rearmed)
        {
            EXPECT_EQ(View().GetCreateType(), 37) << c.noContinuous << c.ctrl << c.sticky;
            EXPECT_EQ(View().GetMouseState(), FO_STATE_PEN_ARMED);
            EXPECT_TRUE(View().HasCustomCursor());
        }
        else
        {
            EXPECT_EQ(View().GetCreateType(), 0);
            EXPECT_EQ(View().GetMouseState(), FO_STATE_IDLE);
            EXPECT_FALSE(View().HasCustomCursor());
        }
    }
    // A stroke is kept whether or not the pen re-arms after it.
    EXPECT_EQ(Page()->GetShapeCount(), 4);
}

// The button goes down and up at one point with no move between, so there is no line to keep.
TEST_F(PageView, AClickWithThePenMakesNothingAndKeepsItArmed)
{
    StartDrawing();
    Key('P');
    Down(200, 200);
    Up(200, 200);
    EXPECT_EQ(Page()->GetShapeCount(), 0);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_PEN_ARMED);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PageView, TheDocumentsPagesAreShownAndSwitched)
{
    EXPECT_EQ(static_cast<CFOMultiPageModel*>(Page())->GetPageId(), 1000);
    StartDrawing();
    m_doc.GetManager()->ActivatePage(1002);
    Pump();
    ASSERT_EQ(static_cast<CFOMultiPageModel*>(Page())->GetPageId(), 1002);
    // The same pixel is grey on page 1002 and white on page 1001, which shows that the window's
    // picture changed and not just the page id.
    EXPECT_EQ(Pixel(300, 300), RGB(192, 192, 192));
    m_doc.GetManager()->ActivatePage(1001);
    Pump();
    ASSERT_EQ(static_cast<CFOMultiPageModel*>(Page())->GetPageId(), 1001);
    EXPECT_EQ(Pixel(300, 300), RGB(255, 255, 255));
}

TEST_F(PageView, ABoardStrokeSurvivesSaveAndOpen)
{
    ScratchFolder folder;
    const CString path = folder.Path(L"board.qvx");
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Options().m_clrPen = RGB(128, 0, 128);
    Options().m_nPenWidth = 7;
    Key('P');
    Stroke({{50, 60}, {90, 100}, {130, 90}, {170, 140}, {210, 120}});
    ASSERT_EQ(Page()->GetShapeCount(), 1);
    const std::vector<POINT> drawn = PointsOf(LastShape());
    ASSERT_TRUE(m_doc.OnSaveDocument(path));

    // A second document reads the file, so the shape checked below can only come from what was
    // saved.
    CSkelvinDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CFODataModel* pBoard = reopened.GetManager()->FindPageById(1001);
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetShapeCount(), 1);
    // The count was just checked to be 1, so the head of the list is the saved stroke.
    CFOFreeLineShape* pLine = dynamic_cast<CFOFreeLineShape*>(pBoard->GetShapes().GetHead());
    ASSERT_NE(pLine, nullptr);
    const std::vector<POINT> loaded = PointsOf(pLine);
    ASSERT_EQ(loaded.size(), drawn.size());
    for (size_t i = 0; i < loaded.size(); ++i)
    {
        EXPECT_EQ(loaded[i].x, drawn[i].x);
        EXPECT_EQ(loaded[i].y, drawn[i].y);
    }
    EXPECT_EQ(pLine->GetDefaultProperty()->GetPenColor(), RGB(128, 0, 128));
    EXPECT_EQ(pLine->GetDefaultProperty()->GetPenWidth(), 7);
}
