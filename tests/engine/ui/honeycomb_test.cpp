// The honeycomb colour picker in a dialog: where its rings lie, which
// colours they hold, and what a drag, a double click and the keys report.
#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FODropPaletteWnd.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

namespace {
class Honeycomb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Make(100, 100));
        m_owner.MoveWindow(100, 100, 400, 400);
        ASSERT_TRUE(m_wnd.Create(WS_CHILD | WS_VISIBLE, 0, 0, 300, 280, &m_owner, 4232, 0xFFFFFF, FALSE));
        m_owner.Take();
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        m_owner.DestroyWindow();
    }
    CPoint Centre(int k) const { return m_wnd.GetControl()->GetCell(k).GetBoundsRect().CenterPoint(); }

    NoteOwner m_owner;
    CFODropPaletteWnd m_wnd;
};

// The middle of a hexagon cell: its top and bottom vertices.
CPoint HexCentre(const CFOColorCellObj& cell)
{
    return CPoint(cell.m_ptHexagon[1].x, (cell.m_ptHexagon[0].y + cell.m_ptHexagon[5].y) / 2);
}
} // namespace

TEST_F(Honeycomb, RingsLieAroundTheCentreOfTheLargestSquare)
{
    const CFODropPaletteControl& c = *m_wnd.GetControl();
    EXPECT_EQ(CPoint(150, 125), HexCentre(c.GetCell(0)));
    const CPoint ring1[] = { { 170, 125 }, { 160, 142 }, { 140, 142 }, { 130, 125 }, { 140, 108 }, { 160, 108 } };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ring1[i], HexCentre(c.GetCell(1 + i))) << i;
    EXPECT_EQ(CPoint(270, 125), HexCentre(c.GetCell(3 * 6 * 5 + 1))); // ring 6 starts at the right
    EXPECT_EQ(0xFFFFFFu, c.GetCell(0).GetColor());
    // Ring 1 is pale; right of the centre is red, left of it cyan.
    EXPECT_EQ(CFODropPaletteControl::HSLToRGB(0, 6.0 / 7 + 0.1, 1), c.GetCell(1).GetColor());
    EXPECT_EQ(CFODropPaletteControl::HSLToRGB(180, 6.0 / 7 + 0.1, 1), c.GetCell(4).GetColor());
    const COLORREF right = c.GetCell(1).GetColor(), left = c.GetCell(4).GetColor();
    EXPECT_EQ(255, GetRValue(right));
    EXPECT_LT(GetGValue(right), 255);
    EXPECT_EQ(GetGValue(left), 255);
    EXPECT_LT(GetRValue(left), 255);
    EXPECT_EQ(RGB(240, 240, 240), c.GetCell(128).GetColor());
    EXPECT_EQ(RGB(0, 0, 0), c.GetCell(143).GetColor());
    EXPECT_FALSE(c.GetCell(127).HitTest(0, 0));
    // Painted: the centre white, a ring-1 cell in its own colour.
    EXPECT_EQ(right, PixelAt(m_wnd, CPoint(170, 125)));
}

TEST_F(Honeycomb, DraggingPicksLiveAndADoubleClickIsMarked)
{
    Press(m_wnd, CPoint(170, 125));
    Drag(m_wnd, CPoint(160, 142));
    Release(m_wnd, CPoint(160, 142));
    const COLORREF a = m_wnd.GetControl()->GetCell(1).GetColor(), b = m_wnd.GetControl()->GetCell(2).GetColor();
    EXPECT_EQ((std::vector<Note>{ { 1244, a, 0 }, { 1244, b, 0 }, { 1244, b, 0 } }), m_owner.Take());
    DoubleClick(m_wnd, CPoint(160, 142));
    Release(m_wnd, CPoint(160, 142));
    EXPECT_EQ((std::vector<Note>{ { 1244, b, 10000 }, { 1244, b, 0 } }), m_owner.Take());
}

TEST_F(Honeycomb, KeysWalkTheCellsInOneLineThroughTheHiddenCell)
{
    CFODropPaletteControl& c = *m_wnd.GetControl();
    c.MoveSelection(static_cast<int>(c.GetCell(126).GetColor()));
    Key(m_wnd, VK_RIGHT);
    EXPECT_EQ((std::vector<Note>{ { 1244, FOGetGlobals().clrBtnFace, 0 } }), m_owner.Take());
    c.MoveSelection(0x000000);
    Key(m_wnd, VK_DOWN);
    EXPECT_EQ(0, c.CurrentIndex());
    Key(m_wnd, VK_UP);
    EXPECT_EQ(143, c.CurrentIndex());
    m_owner.Take();
    Key(m_wnd, VK_RETURN); // hosted: nothing
    Key(m_wnd, VK_ESCAPE);
    EXPECT_TRUE(m_owner.Take().empty());
}
