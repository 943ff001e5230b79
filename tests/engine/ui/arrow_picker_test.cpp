// The arrow-head picker and its button: arrow keys only move the
// highlight, Enter and Esc decide, and the button tells its dialog.
#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FOArrowTypeWnd.h"
#include "engine/ui/FODropArrowTypeButton.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Drives the arrow-head picker with simulated keys and mouse input, first as a bare pop-up and
// then dropped from its button. The owner window records each notification as a code, a value and
// an id, and Take hands over what has arrived since the last call, so the order of input and Take
// calls matters. Moves are expected to stay silent until a release, Enter or Esc settles the
// value.
class ArrowPicker : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_owner.Make()); }
    void TearDown() override { m_owner.DestroyWindow(); }
    NoteOwner m_owner;
};
} // namespace

TEST_F(ArrowPicker, KeysAndTheMouseOnlyMoveTheHighlight)
{
    const CRect anchor(300, 300, 380, 320);
    CFOArrowTypeWnd popup; // the pop-up form, without hiding on deactivation
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &anchor, &m_owner, 0, 240, 150));
    const CFOArrowTypeControl& c = *popup.GetControl();
    // The grid is eight columns by five rows: 8 + 8 * 28 = 232 gives the right edge, and the
    // height from 18 to 142 is shared by five rows of about 24.8 pixels.
    EXPECT_EQ(CRect(8, 18, 36, 42), c.GetCell(0).m_rect);
    EXPECT_EQ(CRect(204, 117, 232, 142), c.GetCell(39).m_rect);
    const struct
    {
        int from;
        UINT key;
        int to;
    } cases[] = { { 0, VK_LEFT, 39 }, { 3, VK_UP, 35 }, { 35, VK_DOWN, 3 }, { 39, VK_RIGHT, 0 }, { 1, VK_RIGHT, 2 } };
    for (const auto& t : cases)
    {
        // Each case starts from its own cell, so one failure does not shift the next. Up from 3
        // wraps to 4 * 8 + 3 = 35.
        popup.GetControl()->MoveSelection(t.from);
        Key(popup, t.key);
        EXPECT_EQ(t.to, c.GetCurrentValue()) << t.from;
    }
    Press(popup, c.GetCell(5).m_rect.CenterPoint());
    Drag(popup, c.GetCell(6).m_rect.CenterPoint());
    EXPECT_EQ(6, c.GetCurrentValue());
    EXPECT_TRUE(m_owner.Take().empty());
    EXPECT_TRUE(popup.IsWindowVisible());
    // The picture of line end 6 is drawn in its cell.
    const CRect cell = c.GetCell(6).m_rect;
    int nDark = 0;
    // Three pixels at either side are skipped to keep the cell's edge out of the count.
    for (int x = cell.left + 3; x < cell.right - 3; ++x)
        nDark += PixelAt(popup, CPoint(x, cell.CenterPoint().y)) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(nDark, 0);
    Release(popup, c.GetCell(6).m_rect.CenterPoint());
    EXPECT_EQ((std::vector<Note>{ { 1284, 6, -1 } }), m_owner.Take());
}

TEST_F(ArrowPicker, TheButtonChoosesWithEnterAndCancelsWithEsc)
{
    CFODropArrowTypeButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &m_owner, 28231));
    button.SetValue(1);
    button.DropDown();
    Key(*button.GetPopup(), VK_ESCAPE);
    EXPECT_EQ((std::vector<Note>{ { 1285, 1, 28231 } }), m_owner.Take());

    button.DropDown();
    Key(*button.GetPopup(), VK_RIGHT);
    EXPECT_TRUE(m_owner.Take().empty());
    EXPECT_TRUE(button.IsPopupOpen());
    Key(*button.GetPopup(), VK_RETURN);
    // Enter sends the choice first and the change note second, since the value went from 1 to 2.
    EXPECT_EQ((std::vector<Note>{ { 1284, 2, 28231 }, { 1287, 2, 28231 } }), m_owner.Take());

    button.DropDown();
    Key(*button.GetPopup(), VK_RIGHT);
    Key(*button.GetPopup(), VK_ESCAPE);
    EXPECT_EQ((std::vector<Note>{ { 1285, 3, 28231 } }), m_owner.Take());
    EXPECT_EQ(3, button.GetValue()); // Esc takes the highlighted line end too

    button.DropDown(); // a double click: the first click chooses and closes
    CFOPickerWnd* pPopup = button.GetPopup();
    const CPoint pt = static_cast<CFOPopupArrowTypeWnd*>(pPopup)->GetControl()->GetCell(9).m_rect.CenterPoint();
    Click(*pPopup, pt);
    EXPECT_FALSE(pPopup->IsWindowVisible());
    EXPECT_EQ((std::vector<Note>{ { 1284, 9, 28231 }, { 1287, 9, 28231 } }), m_owner.Take());
}
