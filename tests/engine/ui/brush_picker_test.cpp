// The brush-type picker hosted in a dialog page and dropped from its
// button: what it reports for moves, clicks, double clicks and keys, how
// its samples follow the colours, and the button's and data exchange's
// values.
#include "engine/ui/FOBrushTypeWnd.h"
#include "engine/ui/FODropBrushTypeButton.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DataExchange.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Exercises the brush grid in three settings: as a child of the owner window, as a free pop-up and
// dropped from a button. Input is sent to the picker, the owner collects the resulting notes, and
// Take empties that record between steps. The hosted form reports presses, moves and releases
// alike, while the pop-up closes as soon as a key settles a value. Painting is checked by counting
// pixels of known colours.
class BrushPicker : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_owner.Make()); }
    void TearDown() override { m_owner.DestroyWindow(); }

    // A picker in the owner, as the fill dialogs' Pattern pages place it.
    void MakeHosted(CFOBrushTypeWnd& wnd, int nValue)
    {
        ASSERT_TRUE(wnd.CreateChild(WS_CHILD | WS_VISIBLE, 5, 5, 285, 185, &m_owner, 4321, nValue, FALSE));
        // Drops whatever creation reported, so that a test sees just the notes of its own input.
        m_owner.Take();
    }

    const CRect m_anchor{ 300, 300, 380, 320 };
    NoteOwner m_owner;
};

int CountColor(CWnd& w, const CRect& rc, COLORREF cr)
{
    // Pending painting must be finished first, because the pixels are read straight from the
    // window's device context.
    w.UpdateWindow();
    CClientDC dc(&w);
    int n = 0;
    // Right and bottom are excluded, so a completely filled rectangle counts exactly Width() *
    // Height() pixels.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += dc.GetPixel(x, y) == cr ? 1 : 0;
    return n;
}

} // namespace

TEST_F(BrushPicker, ArrowKeysMoveAndReportWrappingOverTheGrid)
{
    CFOBrushTypeWnd wnd;
    MakeHosted(wnd, 5);
    const CFOBrushTypeControl& c = *wnd.GetControl();
    EXPECT_EQ(5, c.CurrentIndex()); // the sixth cell of the first row
    const struct
    {
        int from;
        UINT key;
        int to;
    } cases[] = {
        { 5, VK_RIGHT, 6 }, { 0, VK_LEFT, 41 }, { 41, VK_RIGHT, 0 }, { 3, VK_UP, 38 },
        { 38, VK_DOWN, 3 }, { 6, VK_RIGHT, 7 }, { 7, VK_LEFT, 6 },   { 99, VK_DOWN, 7 }, // no cell: from the first
    };
    for (const auto& t : cases)
    {
        // MoveSelection itself reports nothing; the one note expected below comes from the key.
        // With seven columns and six rows, Up from 3 lands on 5 * 7 + 3 = 38, and Right from 41
        // returns to 0.
        wnd.GetControl()->MoveSelection(t.from);
        Key(wnd, t.key);
        EXPECT_EQ(t.to, c.GetCurrentValue()) << t.from << " key " << t.key;
        EXPECT_EQ((std::vector<Note>{ { 1274, static_cast<WPARAM>(t.to), 0 } }), m_owner.Take());
    }
    Key(wnd, VK_RETURN); // hosted: Enter, Esc and Tab do nothing
    Key(wnd, VK_ESCAPE);
    Key(wnd, VK_TAB);
    EXPECT_TRUE(m_owner.Take().empty());
}

TEST_F(BrushPicker, AHostedPickerReportsMovesClicksAndDoubleClicks)
{
    CFOBrushTypeWnd wnd;
    MakeHosted(wnd, 0);
    const CFOBrushTypeControl& c = *wnd.GetControl();
    const CPoint pt = c.GetCell(12).m_rect.CenterPoint();
    Click(wnd, pt);
    DoubleClick(wnd, pt);
    Release(wnd, pt);
    // The click gives two notes, one for the press and one for the release. The double click is
    // marked by 10000 in the last field, and its release adds an ordinary note.
    EXPECT_EQ((std::vector<Note>{ { 1274, 12, 0 }, { 1274, 12, 0 }, { 1274, 12, 10000 }, { 1274, 12, 0 } }),
              m_owner.Take());

    Press(wnd, c.GetCell(1).m_rect.CenterPoint());
    Drag(wnd, c.GetCell(2).m_rect.CenterPoint());
    Drag(wnd, c.GetCell(2).m_rect.CenterPoint() + CPoint(1, 0)); // the same cell again
    Drag(wnd, c.GetCell(9).m_rect.CenterPoint());
    // A move is reported even when the highlighted cell stays the same, hence value 2 twice.
    EXPECT_EQ((std::vector<Note>{ { 1274, 1, 0 }, { 1274, 2, 0 }, { 1274, 2, 0 }, { 1274, 9, 0 } }), m_owner.Take());
    Release(wnd, c.GetCell(9).m_rect.CenterPoint());
    m_owner.Take();
}

TEST_F(BrushPicker, NewColoursRepaintEverySample)
{
    CFOBrushTypeWnd wnd;
    MakeHosted(wnd, 0);
    const CFOBrushTypeControl& c = *wnd.GetControl();
    const COLORREF green = RGB(0, 255, 0), yellow = RGB(255, 255, 0);
    wnd.SetPatternColor(green);
    wnd.SetFillColor(yellow);
    CRect inner = c.GetCell(2).m_rect;
    // Four pixels off each side leave the cell's frame out, so the solid samples can be compared
    // with the full area.
    inner.DeflateRect(4, 4);
    EXPECT_EQ(inner.Width() * inner.Height(), CountColor(wnd, inner, green)); // value 2: the pattern colour
    inner = c.GetCell(1).m_rect;
    inner.DeflateRect(4, 4);
    EXPECT_EQ(inner.Width() * inner.Height(), CountColor(wnd, inner, yellow)); // value 1: the fill colour
    for (int v : { 3, 20, 36, 41 }) // patterns and hatches: pattern pixels on the fill colour
    {
        inner = c.GetCell(v).m_rect;
        inner.DeflateRect(4, 4);
        EXPECT_GT(CountColor(wnd, inner, green), 0) << v;
        EXPECT_GT(CountColor(wnd, inner, yellow), 0) << v;
    }
}

TEST_F(BrushPicker, APopupChoosesWithEnterCancelsWithEscAndClosesOnAnArrow)
{
    CFOPopupBrushTypeWnd popup;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 7, 280, 220));
    // The union of the first and last cells is the whole grid: a margin of 4 at the left, right
    // and bottom, and 14 at the top of the 280 by 220 window.
    EXPECT_EQ(CRect(4, 14, 276, 216), [&] {
        CRect rc = popup.GetControl()->GetCell(0).m_rect;
        rc.UnionRect(&rc, &popup.GetControl()->GetCell(41).m_rect);
        return rc;
    }());
    Key(popup, VK_RETURN);
    EXPECT_EQ((std::vector<Note>{ { 1274, 7, 0 } }), m_owner.Take());
    EXPECT_FALSE(popup.IsWindowVisible());
    // Choosing only hides the pop-up, so the same window can be shown again, and it still holds
    // value 7.
    popup.ShowWindow(SW_SHOWNA);
    Key(popup, VK_ESCAPE);
    EXPECT_EQ((std::vector<Note>{ { 1275, 7, 0 } }), m_owner.Take());
    popup.ShowWindow(SW_SHOWNA);
    Key(popup, VK_DOWN);
    // Down from 7 moves one row of seven to 14. Unlike the hosted form, the pop-up takes the arrow
    // key as a choice and closes.
    EXPECT_EQ((std::vector<Note>{ { 1274, 14, 0 } }), m_owner.Take());
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.ShowWindow(SW_SHOWNA);
    DoubleClick(popup, popup.GetControl()->GetCell(3).m_rect.CenterPoint()); // nothing more in a pop-up
    EXPECT_TRUE(m_owner.Take().empty());
}

TEST_F(BrushPicker, TheButtonSendsAChangeOnlyWhenTheValueChanges)
{
    CFODropBrushTypeButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &m_owner, 28300));
    EXPECT_EQ(1, button.GetValue());
    button.DropDown();
    auto* pPopup = static_cast<CFOPopupBrushTypeWnd*>(button.GetPopup());
    Click(*pPopup, pPopup->GetControl()->GetCell(7).m_rect.CenterPoint());
    // The button starts at 1, so choosing 7 sends the choice and then the change. Choosing 7 again
    // below sends only the choice.
    EXPECT_EQ((std::vector<Note>{ { 1274, 7, 28300 }, { 1277, 7, 28300 } }), m_owner.Take());
    button.DropDown();
    // The pop-up is fetched anew after each DropDown, because the button gives it up on closing
    // and GetPopup then returns null.
    pPopup = static_cast<CFOPopupBrushTypeWnd*>(button.GetPopup());
    Click(*pPopup, pPopup->GetControl()->GetCell(7).m_rect.CenterPoint());
    EXPECT_EQ((std::vector<Note>{ { 1274, 7, 28300 } }), m_owner.Take());
    button.DropDown();
    Key(*button.GetPopup(), VK_ESCAPE);
    EXPECT_EQ((std::vector<Note>{ { 1275, 7, 28300 } }), m_owner.Take());
    EXPECT_EQ(nullptr, button.GetPopup());
}

TEST_F(BrushPicker, DataExchangeSetsAndReadsTheButtonsValue)
{
    CFODropBrushTypeButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &m_owner, 28300));
    // 50 lies past the grid's last value, 41, and the button has to hold it all the same.
    int nValue = 50;
    // FALSE carries the variable to the control; TRUE further down carries the control's value
    // back.
    CDataExchange load(&m_owner, FALSE);
    DDX_FOPickerValue(&load, 28300, nValue);
    EXPECT_EQ(50, button.GetValue());
    // Gradient kind 8 in red and blue.
    CRect rc;
    button.GetClientRect(&rc);
    button.Invalidate();
    int nRed = 0, nBlue = 0;
    // The middle row is sampled without the button's ends. The limits of 200 and 60 accept nearly
    // pure red or blue and leave out the blend between them.
    for (int x = 6; x < rc.right - 24; ++x)
    {
        const COLORREF cr = PixelAt(button, CPoint(x, rc.Height() / 2));
        nRed += GetRValue(cr) > 200 && GetBValue(cr) < 60 ? 1 : 0;
        nBlue += GetBValue(cr) > 200 && GetRValue(cr) < 60 ? 1 : 0;
    }
    EXPECT_GT(nRed + nBlue, 0);
    button.SetValue(9);
    CDataExchange save(&m_owner, TRUE);
    DDX_FOPickerValue(&save, 28300, nValue);
    EXPECT_EQ(9, nValue);
}
