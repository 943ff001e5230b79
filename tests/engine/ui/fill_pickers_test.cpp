// The gradient, texture and bullet pickers hosted in a dialog page: where
// their cells lie, what they paint, and what keys, clicks and double
// clicks report to the page.
#include "engine/ui/FOBulletTypePicker.h"
#include "engine/ui/FOGradientTypePicker.h"
#include "engine/ui/FOImageTypePicker.h"
#include "framework/ImageList.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Hosts the gradient, texture and bullet pickers in turn as children of one owner window. Each
// test creates its picker with a starting value, clears the notes with Take, sends input and
// compares what the owner received. Layout is checked through cell rectangles and painting by
// sampling pixels, so the owner is made large enough to show the widest and the tallest picker.
class FillPickers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Make(100, 100));
        m_owner.MoveWindow(100, 100, 420, 360);
    }
    void TearDown() override { m_owner.DestroyWindow(); }
    NoteOwner m_owner;
};

// Pixels of the rectangle that are mostly red and mostly blue.
void CountRedBlue(CWnd& w, const CRect& rc, int& nRed, int& nBlue)
{
    w.UpdateWindow();
    CClientDC dc(&w);
    nRed = nBlue = 0;
    for (int y = rc.top; y < rc.bottom; y += 2)
        for (int x = rc.left; x < rc.right; x += 2)
        {
            // Both limits must hold, so an even blend such as 128, 0, 128 counts as neither
            // colour, and neither does white. Every second pixel each way is enough for a presence
            // test.
            const COLORREF cr = dc.GetPixel(x, y);
            nRed += GetRValue(cr) > 160 && GetBValue(cr) < 96 ? 1 : 0;
            nBlue += GetBValue(cr) > 160 && GetRValue(cr) < 96 ? 1 : 0;
        }
}
} // namespace

TEST_F(FillPickers, GradientsBlendTheTwoColoursAndFollowThem)
{
    CFOGradientTypeWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(WS_CHILD | WS_VISIBLE, 0, 0, 260, 210, &m_owner, 1, 0, FALSE));
    wnd.SetFillColor(RGB(255, 0, 0));
    wnd.SetPatternColor(RGB(0, 0, 255));
    const CFOGradientTypeControl& c = *wnd.GetControl();
    EXPECT_EQ(CRect(5, 5, 55, 55), c.GetCell(0).m_rect);
    // Five columns of 50 pixel cells: cell 19 is row 3, column 4, so its corner is 5 + 4 * 50 =
    // 205 and 5 + 3 * 50 = 155.
    EXPECT_EQ(CRect(205, 155, 255, 205), c.GetCell(19).m_rect);
    for (int k : { 0, 19 })
    {
        CRect inner = c.GetCell(k).m_rect;
        inner.DeflateRect(4, 4);
        int nRed = 0, nBlue = 0;
        CountRedBlue(wnd, inner, nRed, nBlue);
        EXPECT_GT(nRed, 0) << k;
        EXPECT_GT(nBlue, 0) << k;
    }
    // With green in place of red, a red pixel left in a cell would mean that the cell was not
    // repainted.
    wnd.SetFillColor(RGB(0, 255, 0)); // every cell follows
    for (int k = 0; k < 20; ++k)
    {
        CRect inner = c.GetCell(k).m_rect;
        inner.DeflateRect(4, 4);
        int nRed = 0, nBlue = 0;
        CountRedBlue(wnd, inner, nRed, nBlue);
        EXPECT_EQ(0, nRed) << k;
    }
    m_owner.Take();
    Key(wnd, VK_RIGHT);
    EXPECT_EQ((std::vector<Note>{ { 1304, 1, 0 } }), m_owner.Take());
}

TEST_F(FillPickers, TexturesMoveOverTheirGridAndReportDoubleClicks)
{
    CFOImageTypeWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(WS_CHILD | WS_VISIBLE, 0, 0, 260, 310, &m_owner, 1, 4, FALSE));
    EXPECT_EQ(nullptr, wnd.GetPalette()); // a true-colour display
    m_owner.Take();
    CFOImageTypeControl& c = *wnd.GetControl();
    Key(wnd, VK_RIGHT);
    EXPECT_EQ((std::vector<Note>{ { 1314, 5, 0 } }), m_owner.Take());
    // Moving the selection from code reports nothing. At five cells to a row, 27 = 5 * 5 + 2 is in
    // the last row, so Down wraps to cell 2.
    c.MoveSelection(27);
    Key(wnd, VK_DOWN);
    EXPECT_EQ((std::vector<Note>{ { 1314, 2, 0 } }), m_owner.Take());
    const CPoint pt = c.GetCell(12).m_rect.CenterPoint();
    DoubleClick(wnd, pt);
    Release(wnd, pt);
    // The double click is marked with 10000, and the release after it reports the same cell as a
    // plain choice.
    EXPECT_EQ((std::vector<Note>{ { 1314, 12, 10000 }, { 1314, 12, 0 } }), m_owner.Take());
    // Texture cells are not one flat colour.
    CClientDC dc(&wnd);
    // Painting has to be complete before the reads below, which go straight to the device context.
    wnd.UpdateWindow();
    CRect inner = c.GetCell(0).m_rect;
    inner.DeflateRect(4, 4);
    const COLORREF first = dc.GetPixel(inner.left, inner.top);
    int nOther = 0;
    for (int x = inner.left; x < inner.right; ++x)
        nOther += dc.GetPixel(x, inner.CenterPoint().y) != first ? 1 : 0;
    // One pixel of the middle row that differs from the corner pixel is enough.
    EXPECT_GT(nOther, 0);
}

TEST_F(FillPickers, BulletsFocusTheirCellAndReportOnRelease)
{
    CFOBulletTypeWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(WS_CHILD | WS_VISIBLE, 0, 0, 400, 216, &m_owner, 1, 6, FALSE));
    wnd.GetControl()->m_nFrameKind = 14;
    const CFOBulletTypeControl& c = *wnd.GetControl();
    EXPECT_EQ(6, c.CurrentIndex()); // the third cell of the second row
    // Four columns of 96 and two rows of 100 pixels, both starting at 8: column 2 begins at 8 + 2
    // * 96 = 200 and row 1 at 108.
    EXPECT_EQ(CRect(200, 108, 296, 208), c.GetCell(6).m_rect);
    ASSERT_NE(nullptr, c.GetImageList());
    EXPECT_EQ(8, c.GetImageList()->GetImageCount());
    // The width changes on each pass, so the picker really is laid out again. A layout that added
    // its pictures each time would end with more than eight.
    for (int i = 0; i < 5; ++i) // one image list, however often it is laid out
        wnd.MoveWindow(0, 0, 400 + i, 216);
    EXPECT_EQ(8, c.GetImageList()->GetImageCount());
    // The picture: black bullet pixels inside the white well of cell 1.
    CClientDC dc(&wnd);
    wnd.UpdateWindow();
    const CRect cell = c.GetCell(1).m_rect;
    int nBlack = 0, nWhite = 0;
    // The inset of 4 keeps the cell's frame from being counted as bullet pixels.
    for (int y = cell.top + 4; y < cell.bottom - 4; ++y)
        for (int x = cell.left + 4; x < cell.right - 4; ++x)
        {
            const COLORREF cr = dc.GetPixel(x, y);
            nBlack += cr == RGB(0, 0, 0) ? 1 : 0;
            nWhite += cr == RGB(255, 255, 255) ? 1 : 0;
        }
    EXPECT_GT(nBlack, 50);
    EXPECT_GT(nWhite, 1000);

    m_owner.Take();
    const struct
    {
        int from;
        UINT key;
        // With eight cells in rows of four, Down from 6 wraps to 2, Right from 3 goes on to the
        // next row and Left from 0 reaches 7.
        int to;
    } cases[] = { { 6, VK_DOWN, 2 }, { 3, VK_RIGHT, 4 }, { 0, VK_LEFT, 7 } };
    for (const auto& t : cases)
    {
        wnd.GetControl()->MoveSelection(t.from);
        Key(wnd, t.key);
        EXPECT_EQ((std::vector<Note>{ { 1294, static_cast<WPARAM>(t.to), 0 } }), m_owner.Take()) << t.from;
    }
    const CPoint pt = c.GetCell(5).m_rect.CenterPoint();
    Press(wnd, c.GetCell(1).m_rect.CenterPoint());
    Drag(wnd, pt); // moves report nothing
    EXPECT_TRUE(m_owner.Take().empty());
    Release(wnd, pt);
    DoubleClick(wnd, pt);
    Release(wnd, pt);
    // Only the release reports for a plain press and drag, and it gives the cell where the drag
    // ended, 5, not the pressed cell 1.
    EXPECT_EQ((std::vector<Note>{ { 1294, 5, 0 }, { 1294, 5, 10000 }, { 1294, 5, 0 } }), m_owner.Take());
}
