// A stroke's release shows the page exactly as a full repaint of the view
// does, while it draws none of the shapes under the new stroke again: on a
// crowded board that repaint would cost more with every stroke already there.
// Each row prepares the page (zoom, scrolling, a selection, translucent
// drawings over the frozen screen), then two strokes are drawn as a mouse
// sends them; the second is undone and redone.
#include "PageViewFixture.h"

#include "engine/view/FOViewCommandTable.h"

#include <string>

using namespace pageviewtest;

namespace {

class PenUpRender : public PageView
{
public:
    using PageView::Command;
    using PageView::Key;
    using PageView::Options;
    using PageView::View;

    // The board page, or the screen page, under a red square crossed by
    // strokes of three colours, some below the square and some above.
    void Prepare(int nPageId)
    {
        m_doc.GetManager()->ActivatePage(nPageId);
        Pump();
        const COLORREF colours[3] = {RGB(0, 0, 255), RGB(0, 160, 0), RGB(0, 170, 170)};
        for (int i = 0; i < 120; ++i)
        {
            if (i == 60)
            {
                m_pSquare = viewtest::NewFilledRect<viewtest::CDrawCountedRect>(CRect(150, 120, 330, 260),
                                                                                RGB(220, 0, 0));
                Page()->InsertShape(m_pSquare);
            }
            std::vector<POINT> pts;
            const int ox = 80 + (i * 37) % 360, oy = 80 + (i * 53) % 240;
            for (int k = 0; k < 12; ++k)
                pts.push_back({ox + 5 * k, oy + (k * k) % 23});
            CFOFreeLineShape* pStroke = viewtest::NewLineThrough<CFOFreeLineShape>(pts, 4, 0, colours[i % 3]);
            Page()->InsertShape(pStroke);
            pStroke->Release();
        }
        StartDrawing();
        View().RedrawBackBuffer(FALSE, TRUE);
        Pump();
    }
    void TearDown() override
    {
        PageView::TearDown();
        if (m_pSquare)
            m_pSquare->Release();
    }

    // The square's middle in client pixels, where the strokes cross it.
    CPoint SquareMiddle()
    {
        CPoint pt = m_pSquare->GetRect().CenterPoint();
        View().LogicalToDevicePoint(pt);
        return pt;
    }
    // A stroke of the armed tool through the square's middle, shifted by dy.
    void DrawStroke(int dy)
    {
        const CPoint mid = SquareMiddle();
        CRect rcInside(Client());
        rcInside.DeflateRect(80, 40);
        ASSERT_TRUE(rcInside.PtInRect(mid)) << "the square's middle is at " << mid.x << "," << mid.y;
        Down(mid.x - 60, mid.y + dy);
        Move(mid.x - 30, mid.y + dy + 12);
        Move(mid.x, mid.y + dy - 10);
        Move(mid.x + 30, mid.y + dy + 8);
        Up(mid.x + 60, mid.y + dy);
    }
    CRect Client()
    {
        CRect rc;
        View().GetClientRect(&rc);
        return rc;
    }
    std::vector<COLORREF> Shown()
    {
        View().UpdateWindow();
        CClientDC dc(&View());
        return viewtest::GrabPixels(dc.GetSafeHdc(), Client());
    }
    // How many pixels of the window differ from a full repaint of the
    // view with nothing kept beside its buffer, and the first of them.
    std::string DifferenceFromFullRepaint()
    {
        const std::vector<COLORREF> shown = Shown();
        // Turning buffered drawing on again forgets the page kept under a
        // stroke: the repaint renders every shape.
        View().SetBufferedDrawing(TRUE);
        View().RedrawBackBuffer(FALSE, TRUE);
        return viewtest::PixelDifference(shown, Shown(), Client().Width());
    }

    viewtest::CDrawCountedRect* m_pSquare = nullptr;
};

struct Row
{
    const char* name;
    int nPageId;
    UINT nToolKey;
    void (*prepare)(PenUpRender& t);
    // Whether the release may draw the shapes under the new stroke: only
    // where the window shows more than the page there.
    bool bMayDrawUnder;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

class PenUpRenderRows : public PenUpRender, public ::testing::WithParamInterface<Row>
{
};

const Row kRows[] = {
    {"APenStrokeOnTheBoard", 1001, 'P', [](PenUpRender&) {}, false},
    {"AHighlighterStroke", 1001, 'B', [](PenUpRender& t) { t.Options().m_nBrushKind = 1; }, false},
    {"ZoomedIn", 1001, 'P', [](PenUpRender& t) { t.View().SetZoomPercent(200, FALSE); }, false},
    {"ScrolledDownAndRight", 1001, 'P',
     [](PenUpRender& t) {
         t.View().SetZoomPercent(200, FALSE);
         t.View().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
         t.View().SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
         EXPECT_GT(t.View().GetScrollPos(SB_VERT), 0);
         EXPECT_GT(t.View().GetScrollPos(SB_HORZ), 0);
     },
     false},
    {"WhileTheSquareIsSelected", 1001, 'P',
     [](PenUpRender& t) {
         t.View().SelectOnly(t.m_pSquare);
         t.View().RedrawBackBuffer(FALSE, TRUE);
     },
     true},
    {"AfterTheSquareWasSelectedAndLetGo", 1001, 'P',
     [](PenUpRender& t) {
         t.View().SelectOnly(t.m_pSquare);
         t.View().RedrawBackBuffer(FALSE, TRUE);
         t.View().DeselectAll();
     },
     false},
    {"TranslucentOverTheFrozenScreen", 1000, 'P',
     [](PenUpRender& t) {
         t.Options().m_nTransparency = 40;
         t.View().RedrawBackBuffer(FALSE, TRUE);
     },
     true},
};
} // namespace

TEST_P(PenUpRenderRows, TheReleaseLooksLikeAFullRepaintAndUndoRedoToo)
{
    const Row& row = GetParam();
    Options().m_nTransparency = 0;
    Options().m_clrPen = RGB(255, 128, 0);
    Options().m_nPenWidth = 7;
    Prepare(row.nPageId);
    row.prepare(*this);
    Key(row.nToolKey);
    ASSERT_NE(View().GetMouseState(), FO_STATE_IDLE);
    ASSERT_EQ("", DifferenceFromFullRepaint()) << "before the strokes";

    const int nShapes = Page()->GetShapeCount();
    const int nDrawsBefore = m_pSquare->m_nDraws;
    ASSERT_NO_FATAL_FAILURE(DrawStroke(0));
    ASSERT_EQ(Page()->GetShapeCount(), nShapes + 1);
    View().UpdateWindow();
    if (!row.bMayDrawUnder)
        EXPECT_EQ(m_pSquare->m_nDraws, nDrawsBefore) << "the release drew the square under the stroke";
    EXPECT_EQ("", DifferenceFromFullRepaint()) << "the first stroke";

    // A second stroke across the first, then taken back and given back.
    const int nDrawsBetween = m_pSquare->m_nDraws;
    ASSERT_NO_FATAL_FAILURE(DrawStroke(14));
    ASSERT_EQ(Page()->GetShapeCount(), nShapes + 2);
    View().UpdateWindow();
    const int nDrawsAfter = m_pSquare->m_nDraws;
    if (!row.bMayDrawUnder)
        EXPECT_EQ(nDrawsAfter, nDrawsBetween) << "the second release drew the square under the stroke";
    Command(FO_CMD_EDIT_UNDO);
    ASSERT_EQ(Page()->GetShapeCount(), nShapes + 1);
    View().UpdateWindow();
    if (!row.bMayDrawUnder)
        EXPECT_EQ(m_pSquare->m_nDraws, nDrawsAfter) << "the undo drew the square under the stroke";
    EXPECT_EQ("", DifferenceFromFullRepaint()) << "the undo";
    Command(FO_CMD_EDIT_REDO);
    ASSERT_EQ(Page()->GetShapeCount(), nShapes + 2);
    EXPECT_EQ("", DifferenceFromFullRepaint()) << "the redo";
}

INSTANTIATE_TEST_SUITE_P(Rows, PenUpRenderRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
