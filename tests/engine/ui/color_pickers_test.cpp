// The 48-colour palette and the colour drop-down button: the palette's
// layout, what it highlights for a colour, its keyboard preview, and what
// the button tells its dialog when a colour is picked, cancelled or asked
// for in "More Colors...".
#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FOColorPaletteWnd.h"
#include "engine/ui/FODropColorButton.h"
#include "engine/ui/FOPickerDrawing.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the colour palette alone and then together with its drop-down button. The palette reports
// colours and an id to the owner window; the button stands between them, keeps the current colour
// and adds a change note when it differs. A request for more colours goes to AskColor, which a
// derived button answers without opening a dialog. Colours are written as COLORREF values, with
// blue in the high byte and red in the low one.
class ColorPickers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_owner.Make()); }
    void TearDown() override { m_owner.DestroyWindow(); }

    const CRect m_anchor{ 300, 300, 380, 320 };
    NoteOwner m_owner;
};

// The colour dialog answers what the test says.
class TestColorButton : public CFODropColorButton
{
public:
    // The answer AskColor gives: TRUE for a confirmed dialog, FALSE for a cancelled one.
    BOOL m_bOk = FALSE;
    COLORREF m_crDialog = 0;
    // The colour the dialog would have opened on. CLR_INVALID is no real colour, so it shows that
    // AskColor was not called.
    COLORREF m_crAskedOn = CLR_INVALID;

protected:
    BOOL AskColor(COLORREF cr, COLORREF& crChosen) override
    {
        m_crAskedOn = cr;
        // Filled in even when the answer is FALSE, so a button that ignored the result would take
        // the wrong colour and be noticed.
        crChosen = m_crDialog;
        return m_bOk;
    }
};

} // namespace

TEST_F(ColorPickers, ThePaletteLaysOutSixRowsOfEightColumnsAboveMoreColors)
{
    CFOPopupColorPaletteWnd popup;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 0xFFFFFF, 200, 150));
    const CFODropColorPaletteControl& c = *popup.GetControl();
    // The seven edges of six rows. The 104 pixels from 14 to 118 don't divide evenly, so the rows
    // are 17 or 18 high. Cell 17 is row 2, column 1, giving the rectangle 31, 48, 54, 66.
    const int rows[] = { 14, 31, 48, 66, 83, 100, 118 };
    for (int k = 0; k < 48; ++k)
    {
        const int r = k / 8, col = k % 8;
        EXPECT_EQ(CRect(8 + 23 * col, rows[r], 31 + 23 * col, rows[r + 1]), c.GetCell(k).m_rect) << k;
        EXPECT_FALSE(c.GetCell(k).m_bHexagon);
    }
    EXPECT_EQ(0xFFFFFFu, c.GetCell(0).GetColor());
    EXPECT_EQ(0x000000u, c.GetCell(40).GetColor());
    // Pure red, since the low byte is red.
    EXPECT_EQ(0x0000FFu, c.GetCell(17).GetColor());
    EXPECT_EQ(0x400040u, c.GetCell(47).GetColor());
    // As wide as the eight columns, 8 + 8 * 23 = 192, and starting 6 pixels below the last row.
    EXPECT_EQ(CRect(8, 124, 192, 142), c.GetCustomButtonRect());
}

TEST_F(ColorPickers, AColourOfTheTableIsFocusedAnyOtherShowsInTheSwatch)
{
    CFODropColorPaletteWnd red; // pixels are read: no hiding on deactivation
    ASSERT_TRUE(red.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 0x0000FF, 200, 150));
    EXPECT_EQ(2 * 8 + 1, red.GetControl()->CurrentIndex());
    const CRect cell = red.GetControl()->GetCell(17).m_rect;
    EXPECT_EQ(RGB(0, 0, 0), PixelAt(red, cell.TopLeft()));              // the focus frame's black edge
    EXPECT_EQ(RGB(255, 0, 0), PixelAt(red, cell.CenterPoint()));        // the colour itself
    EXPECT_EQ(CRect(8, 124, 192, 142), red.GetControl()->GetCustomButtonRect());
    // Both pop-ups hang from the same anchor, so the first is removed before pixels are read from
    // the second.
    red.DestroyWindow();

    CFODropColorPaletteWnd other;
    ASSERT_TRUE(
        other.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 0x123456, 200, 150));
    const CFODropColorPaletteControl& c = *other.GetControl();
    // A colour outside the table has no cell, and -1 stands for that.
    EXPECT_EQ(-1, c.CurrentIndex());
    // The swatch takes the right 23 pixels of the button's row, from 169 to 192, so x = 182 lies
    // inside it.
    EXPECT_EQ(0x123456u, PixelAt(other, CPoint(192 - 10, 133)));       // inside the swatch
    EXPECT_EQ(192 - 23, c.GetCustomButtonRect().right);               // the swatch is not the button
    // The corner is where the focused red cell showed black above. Even cell 40, whose colour is
    // black, must not show it there.
    for (int k = 0; k < 48; ++k)
        EXPECT_NE(RGB(0, 0, 0), PixelAt(other, c.GetCell(k).m_rect.TopLeft())) << "no focus frame on " << k;
}

TEST_F(ColorPickers, ArrowKeysPreviewEachColourAndKeepThePaletteOpen)
{
    CFODropColorPaletteWnd popup; // the pop-up form, without hiding on deactivation
    // Set before the window is created, and returned as the last field of each note so the owner
    // can tell who sent it.
    popup.m_nCookie = 33791;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 0xFFFFFF, 200, 150));
    const CFODropColorPaletteControl& c = *popup.GetControl();
    const struct
    {
        // The steps form one walk that starts at white, cell 0, and each goes on from where the
        // last one ended, so their order can't be changed. Left and Right step through the index,
        // while Up and Down move by 8.
        UINT key;
        int index;
    } steps[] = {
        { VK_RIGHT, 1 }, { VK_DOWN, 9 }, { VK_LEFT, 8 }, { VK_LEFT, 7 },  // row 1 column 0 back to row 0 column 7
        { VK_RIGHT, 8 },                                                  // last of a row to first of the next
        { VK_UP, 0 },    { VK_UP, 40 },  { VK_DOWN, 0 }, { VK_LEFT, 47 }, // wrapping both ways
    };
    for (const auto& s : steps)
    {
        Key(popup, s.key);
        const COLORREF cr = c.GetCell(s.index).GetColor();
        EXPECT_EQ((std::vector<Note>{ { 1244, cr, 33791 } }), m_owner.Take()) << "key " << s.key;
        EXPECT_EQ(s.index, c.CurrentIndex());
        EXPECT_TRUE(popup.IsWindowVisible());
    }
    Key(popup, VK_RETURN);
    // Enter reports the previewed colour once more, here that of cell 47, and this time closes the
    // palette.
    EXPECT_EQ((std::vector<Note>{ { 1244, 0x400040, 33791 } }), m_owner.Take());
    EXPECT_FALSE(popup.IsWindowVisible());
}

TEST_F(ColorPickers, ClicksChooseOrAskForMoreColours)
{
    CFOPopupColorPaletteWnd popup;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 0x0000FF, 200, 150));
    const CFODropColorPaletteControl& c = *popup.GetControl();
    DoubleClick(popup, c.GetCell(4).m_rect.CenterPoint()); // a double click is a click
    Release(popup, c.GetCell(4).m_rect.CenterPoint());
    // The double click and its release together give a single note, so nothing is chosen twice.
    EXPECT_EQ((std::vector<Note>{ { 1244, 0xC0FFC0, -1 } }), m_owner.Take());
    EXPECT_FALSE(popup.IsWindowVisible());

    popup.ShowWindow(SW_SHOWNA);
    Press(popup, c.GetCell(3).m_rect.CenterPoint());
    Drag(popup, c.GetCustomButtonRect().CenterPoint());
    Release(popup, c.GetCustomButtonRect().CenterPoint());
    // The press highlighted cell 3, and dragging on to the button keeps that colour. The request
    // for more colours therefore carries cell 3's colour, not the red the palette opened with.
    EXPECT_EQ((std::vector<Note>{ { 1246, 0xC0FFFF, -1 } }), m_owner.Take());
    EXPECT_FALSE(popup.IsWindowVisible());
}

TEST_F(ColorPickers, TheButtonTellsItsDialogWhatWasChosenAndWhetherItChanged)
{
    TestColorButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 20), &m_owner, 28219));
    button.SetColor(0x0000FF);
    // The height of a combo box whatever the rectangle gave it.
    const int e = ::GetSystemMetrics(SM_CXEDGE), a = ::GetSystemMetrics(SM_CYEDGE) + 1;
    // The largest of the scroll thumb sizes and five edge widths. With edges of 2 and thumbs of
    // 17, a is 3, d is max(10, 17, 15, 17) = 17 and the height is 17 + 2 * 3 = 23, although the
    // rectangle asked for 10.
    const int d = std::max({ 5 * e, ::GetSystemMetrics(SM_CXHTHUMB), 5 * a, ::GetSystemMetrics(SM_CYVTHUMB) });
    CRect rc;
    button.GetClientRect(&rc);
    EXPECT_EQ(d + 2 * a, rc.Height());
    EXPECT_EQ(0x0000FFu, PixelAt(button, CPoint(20, rc.Height() / 2)));

    Key(button, VK_DOWN);
    ASSERT_TRUE(button.IsPopupOpen());
    CFOPickerWnd* pPopup = button.GetPopup();
    CRect rcPopup, rcButton;
    pPopup->GetWindowRect(&rcPopup);
    button.GetWindowRect(&rcButton);
    EXPECT_EQ(rcButton.left, rcPopup.left);
    // The pop-up's top touches the button's bottom, with their left sides in line.
    EXPECT_EQ(rcButton.bottom, rcPopup.top);
    const CFODropColorPaletteControl* pControl = static_cast<CFOPopupColorPaletteWnd*>(pPopup)->GetControl();
    Click(*pPopup, pControl->GetCell(17).m_rect.CenterPoint()); // the same red
    // Choosing the colour already set still reports the choice, but no change note follows.
    EXPECT_EQ((std::vector<Note>{ { 1244, 0x0000FF, 28219 } }), m_owner.Take());
    EXPECT_FALSE(button.IsPopupOpen());
    EXPECT_EQ(nullptr, button.GetPopup());

    button.DropDown();
    // The control belongs to the pop-up just opened, so the pointer from the earlier one can't be
    // used again.
    pControl = static_cast<CFOPopupColorPaletteWnd*>(button.GetPopup())->GetControl();
    Click(*button.GetPopup(), pControl->GetCell(22).m_rect.CenterPoint());
    EXPECT_EQ((std::vector<Note>{ { 1244, 0xFF0000, 28219 }, { 1247, 0xFF0000, 28219 } }), m_owner.Take());
    EXPECT_EQ(0xFF0000u, button.GetColor());

    // An arrow key in the dropped palette picks the neighbour and closes it.
    button.DropDown();
    Key(*button.GetPopup(), VK_RIGHT);
    // Right from cell 22 reaches cell 23. The dropped form settles on it at once, unlike the
    // pop-up in the preview test, which stays open.
    EXPECT_EQ((std::vector<Note>{ { 1244, 0xFF00FF, 28219 }, { 1247, 0xFF00FF, 28219 } }), m_owner.Take());
    EXPECT_FALSE(button.IsPopupOpen());

    button.DropDown();
    Key(*button.GetPopup(), VK_ESCAPE);
    // Cancelling reports the colour under its own code and sends no change note.
    EXPECT_EQ((std::vector<Note>{ { 1245, 0xFF00FF, 28219 } }), m_owner.Take());
    button.DestroyWindow();
}

TEST_F(ColorPickers, MoreColoursTakesTheDialogsColourOrTheReportedOne)
{
    TestColorButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &m_owner, 7));
    button.SetColor(0x00FF00);
    button.m_bOk = TRUE;
    button.m_crDialog = 0x123456;
    button.DropDown();
    const CFODropColorPaletteControl* pControl = static_cast<CFOPopupColorPaletteWnd*>(button.GetPopup())->GetControl();
    Click(*button.GetPopup(), pControl->GetCustomButtonRect().CenterPoint());
    // The owner sees an ordinary choice and change. The palette's request for more colours stays
    // with the button, which puts the dialog's answer in its place.
    EXPECT_EQ((std::vector<Note>{ { 1244, 0x123456, 7 }, { 1247, 0x123456, 7 } }), m_owner.Take());
    EXPECT_EQ(0x00FF00u, button.m_crAskedOn);
    EXPECT_EQ(0x123456u, button.GetColor());

    button.m_bOk = FALSE; // cancelled: the colour the palette reported
    button.DropDown();
    pControl = static_cast<CFOPopupColorPaletteWnd*>(button.GetPopup())->GetControl();
    // Pressing on white before sliding to the button makes white the reported colour. It is what
    // the dialog is asked on and, after the cancel, what the button keeps in place of 0x123456.
    Press(*button.GetPopup(), pControl->GetCell(0).m_rect.CenterPoint());
    Drag(*button.GetPopup(), pControl->GetCustomButtonRect().CenterPoint());
    Release(*button.GetPopup(), pControl->GetCustomButtonRect().CenterPoint());
    EXPECT_EQ((std::vector<Note>{ { 1244, 0xFFFFFF, 7 }, { 1247, 0xFFFFFF, 7 } }), m_owner.Take());
    EXPECT_EQ(0xFFFFFFu, button.m_crAskedOn);
    EXPECT_EQ(0xFFFFFFu, button.GetColor());
    EXPECT_FALSE(button.IsPopupOpen());
}

TEST_F(ColorPickers, ADisabledButtonShowsItsSwatchOnTheButtonFace)
{
    CFODropColorButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &m_owner, 7));
    button.SetColor(0x00FF00);
    button.EnableWindow(FALSE);
    CRect rc;
    button.GetClientRect(&rc);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), PixelAt(button, CPoint(3, 3)));
    // Disabling greys the surroundings but leaves the swatch in its own colour.
    EXPECT_EQ(0x00FF00u, PixelAt(button, CPoint(20, rc.Height() / 2)));
    int nShadow = 0;
    for (int x = 0; x < rc.Width(); ++x)
        nShadow += PixelAt(button, CPoint(x, rc.Height() / 2)) == ::GetSysColor(COLOR_BTNSHADOW) ? 1 : 0;
    EXPECT_GE(nShadow, 2); // the swatch's outline on both sides
}
