// Undo and redo of the top stroke reuse the page kept under it: the shapes
// below are not drawn again, and the window shows exactly what a full
// repaint of the page shows, whatever happened between (other changes,
// zoom, scrolling, several undos in a row).
#include "ViewTestSupport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/view/FOViewCommandTable.h"

#include <string>

using namespace viewtest;

namespace {
const UINT kUndo = 57643;
const UINT kRedo = 57644;

class SaveUnder : public ViewFixture<>
{
public:
    using ViewFixture<>::Click;
    using ViewFixture<>::Command;
    using ViewFixture<>::View;

    void SetUp() override
    {
        ViewFixture<>::SetUp();
        // Strokes of three colours and a pen 3 wide crossing the place
        // where the tests draw, over a counted red square.
        m_pUnder = NewFilledRect<CDrawCountedRect>(CRect(120, 110, 230, 200), kRed);
        m_page.InsertShape(m_pUnder);
        const COLORREF colors[3] = { kBlue, kGreen, kCyan };
        for (int i = 0; i < 60; ++i)
        {
            CArray<CPoint> pts;
            const int ox = 60 + (i * 37) % 280, oy = 60 + (i * 53) % 200;
            for (int k = 0; k < 12; ++k)
                pts.Add(CPoint(ox + 4 * k, oy + (k * k) % 23));
            CFOFreeLineShape* pStroke = new CFOFreeLineShape;
            pStroke->AddRef();
            pStroke->SetPointArray(pts);
            pStroke->UpdateRectFromPoints();
            pStroke->GetDefaultProperty()->SetPenColor(colors[i % 3]);
            pStroke->GetDefaultProperty()->SetPenWidth(3);
            m_page.InsertShape(pStroke);
            pStroke->Release();
        }
        View().RedrawBackBuffer(FALSE, TRUE);
    }
    void TearDown() override
    {
        ViewFixture<>::TearDown();
        m_pUnder->Release();
    }
    // A pen stroke through the counted square, shifted by dy, over the
    // shapes there as a presenter's pen draws.
    void DrawStroke(int dy = 0)
    {
        const int nBefore = m_page.GetShapeCount();
        View().SetDrawOverShapes(TRUE);
        Command(FO_CMD_PEN);
        Down(130, 130 + dy);
        Move(150, 140 + dy);
        Move(175, 160 + dy);
        Up(210, 170 + dy);
        ASSERT_EQ(nBefore + 1, m_page.GetShapeCount());
        ASSERT_EQ(RUNTIME_CLASS(CFOFreeLineShape), m_page.GetShapes().GetTail()->GetRuntimeClass());
    }
    CRect Client()
    {
        CRect rc;
        View().GetClientRect(&rc);
        return rc;
    }
    // The whole page painted afresh, straight into a bitmap of the
    // window's size, without the back buffer or anything kept beside it.
    std::vector<COLORREF> FullRepaint()
    {
        View().UpdateWindow();
        const CRect rc = Client();
        CClientDC dc(&View());
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
        CBitmap* pOld = mem.SelectObject(&bitmap);
        const int nSaved = mem.SaveDC();
        View().OnPrepareDC(&mem);
        View().PaintDirect(&mem);
        mem.RestoreDC(nSaved);
        std::vector<COLORREF> pixels = Grab(mem.GetSafeHdc(), rc);
        mem.SelectObject(pOld);
        return pixels;
    }
    // How many pixels of the window differ from a full repaint, and the
    // first of them.
    std::string DifferenceFromFullRepaint()
    {
        const std::vector<COLORREF> shown = Snapshot(Client());
        return PixelDifference(shown, FullRepaint(), Client().Width());
    }
    CDrawCountedRect& Under() { return *m_pUnder; }
    void Key(UINT nKey)
    {
        m_pView->SendMessage(WM_KEYDOWN, nKey, 0);
        m_pView->SendMessage(WM_KEYUP, nKey, 0);
    }
    void Scroll() { m_pView->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); }

    CDrawCountedRect* m_pUnder = nullptr;
};
}

TEST_F(SaveUnder, UndoAndRedoOfTheTopStrokeDrawNoneOfTheShapesUnderIt)
{
    DrawStroke();
    Pump();
    for (UINT nCommand : { kUndo, kRedo, kUndo, kRedo })
    {
        const int nBefore = m_pUnder->m_nDraws;
        Command(nCommand);
        View().UpdateWindow();
        EXPECT_EQ(nBefore, m_pUnder->m_nDraws) << nCommand;
        EXPECT_EQ("", DifferenceFromFullRepaint()) << nCommand;
    }
}

namespace {
// What happens after a stroke is drawn, then the commands whose every
// result must look like a full repaint.
struct Row
{
    const char* name;
    void (*between)(SaveUnder& t);
    std::vector<UINT> commands;
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

class SaveUnderRows : public SaveUnder, public ::testing::WithParamInterface<Row>
{
};

void Nothing(SaveUnder&)
{
}

const Row kRows[] = {
    { "UndoRedoUndo", Nothing, { kUndo, kRedo, kUndo } },
    { "TheSquareUnderTurnsBlueNotUndoably",
      [](SaveUnder& t) {
          t.Under().GetDefaultProperty()->SetFillColor(kBlue);
          t.View().InvalidateShape(&t.Under());
      },
      { kUndo, kRedo, kUndo } },
    { "ASecondStrokeOverTheFirst", [](SaveUnder& t) { t.DrawStroke(6); },
      { kUndo, kUndo, kRedo, kRedo, kUndo, kUndo } },
    { "AShapeUnderIsSelectedAndMovedByAKey",
      [](SaveUnder& t) {
          t.Command(FO_CMD_SELECT);
          t.Click(125, 115);
          t.Key(VK_RIGHT);
      },
      { kUndo, kUndo, kRedo, kRedo, kUndo } },
    { "AZoomStepIn", [](SaveUnder& t) { t.Command(FO_CMD_ZOOM_IN); }, { kUndo, kRedo, kUndo } },
    { "AZoomStepInAndOut",
      [](SaveUnder& t) {
          t.Command(FO_CMD_ZOOM_IN);
          t.Command(FO_CMD_ZOOM_OUT);
      },
      { kUndo, kRedo } },
    { "AScrollDown", [](SaveUnder& t) { t.Scroll(); }, { kUndo, kRedo, kUndo } },
    { "AnUndoThenAScrollDown",
      [](SaveUnder& t) {
          t.Command(kUndo);
          t.View().UpdateWindow();
          t.Scroll();
      },
      { kRedo, kUndo } },
    { "AFullRepaint", [](SaveUnder& t) { t.View().RedrawBackBuffer(FALSE, TRUE); }, { kUndo, kRedo } },
    { "AChangeWhileBufferedDrawingIsOff",
      [](SaveUnder& t) {
          t.View().SetBufferedDrawing(FALSE);
          t.Under().GetDefaultProperty()->SetFillColor(kGreen);
          t.View().InvalidateShape(&t.Under());
          t.View().UpdateWindow();
          t.View().SetBufferedDrawing(TRUE);
          t.View().RedrawBackBuffer(FALSE, TRUE);
      },
      { kUndo, kRedo } },
};
}

TEST_P(SaveUnderRows, EveryStepLooksLikeAFullRepaint)
{
    const Row& row = GetParam();
    DrawStroke();
    ASSERT_EQ("", DifferenceFromFullRepaint()) << "the stroke drawn";
    row.between(*this);
    ASSERT_EQ("", DifferenceFromFullRepaint()) << "before the commands";
    int nStep = 0;
    for (UINT nCommand : row.commands)
    {
        Command(nCommand);
        EXPECT_EQ("", DifferenceFromFullRepaint()) << "step " << nStep << (nCommand == kUndo ? ", undo" : ", redo");
        ++nStep;
    }
}

INSTANTIATE_TEST_SUITE_P(Between, SaveUnderRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
