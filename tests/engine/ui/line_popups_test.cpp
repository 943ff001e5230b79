// The line-width and line-type pop-ups: where they open next to their
// button, what they draw, and what their owner is told when the user
// clicks, drags or types in them or leaves them.
#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FODropLineButtons.h"
#include "engine/ui/FOLineTypeControl.h"
#include "engine/ui/FOLineWidthControl.h"
#include "engine/ui/FOPickerDrawing.h"
#include "engine/ui/FOLineTypeWnd.h"
#include "engine/ui/FOLineWidthWnd.h"
#include "framework/DC.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CRect WorkArea()
{
    // This is the primary monitor's area without the task bar, in screen coordinates like the
    // pop-ups' anchors.
    CRect rc;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

// An owner window; the pop-up's notifications are read from its queue.
class LinePopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 200, 200, 200, 100,
                                     nullptr, nullptr));
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    // Lets the pop-up handle what its control posted to it, then takes what
    // reached the owner.
    std::vector<Note> Notes(CWnd& popup)
    {
        // The control's message must reach the pop-up before the pop-up can tell the owner, so the
        // pop-up's queue is dispatched first. Reading the owner's queue first would miss the note.
        MSG msg;
        while (::PeekMessageW(&msg, popup.GetSafeHwnd(), 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        std::vector<Note> v;
        // The notes are removed but not dispatched, so the next call sees just the newer ones. The
        // range ends at 1266, so the 1267 that the line-type button sends would not be picked up
        // here.
        while (::PeekMessageW(&msg, m_owner.GetSafeHwnd(), 1254, 1266, PM_REMOVE))
            v.push_back({ msg.message, msg.wParam, msg.lParam });
        return v;
    }

    // The black pixels of one column of a cell.
    static int BlackInColumn(CWnd& w, int x, const CRect& cell)
    {
        // Pending painting is finished first, or the pixels would show the state before the last
        // change. The count takes exact black alone and stops before cell.bottom, which is outside
        // the cell.
        w.UpdateWindow();
        CClientDC dc(&w);
        int n = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            n += dc.GetPixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
        return n;
    }

    const CRect m_anchor{ 300, 300, 380, 320 };
    CWnd m_owner;
};

// Finds the cell that holds a width, or -1 when there is none. The tests pass the result straight
// to GetCell, so they may ask just for widths that have a cell: 6 does, 5 and 7 do not.
int WidthCellOf(const CFOLineWidthControl& c, int value)
{
    for (int i = 0; i < CFOLineWidthControl::kCellCount; ++i)
    {
        if (c.GetCell(i).m_nValue == value)
            return i;
    }
    return -1;
}

} // namespace

TEST(PopupPlacement, OpensBesideOrAboveTheButtonNearTheWorkAreasEdges)
{
    // The cases need no window, as the placement is worked out from the rectangles alone. At the
    // right edge 1200 + 160 = 1360 exceeds 1280, so the left side becomes 1260 - 160 = 1100. At
    // the bottom 720 + 230 = 950 exceeds 800, so the top becomes 700 - 230 = 470.
    const CRect work(0, 0, 1280, 800);
    const CSize size(160, 230);
    // In the fourth case 570 + 230 is exactly 800 and the pop-up still goes above, at 550 - 230 =
    // 320. With style 0 it starts at the button's right edge, and without room there it ends at
    // the left edge: 1150 - 160 = 990.
    const struct
    {
        DWORD style;
        CRect anchor;
        CPoint at;
    } cases[] = {
        { FO_POPUP_BELOW_ANCHOR, { 100, 100, 180, 120 }, { 100, 120 } },
        { FO_POPUP_BELOW_ANCHOR, { 1200, 100, 1260, 120 }, { 1100, 120 } }, // right edges aligned
        { FO_POPUP_BELOW_ANCHOR, { 100, 700, 180, 720 }, { 100, 470 } },     // above the button
        { FO_POPUP_BELOW_ANCHOR, { 0, 550, 50, 570 }, { 0, 320 } },          // reaching the edge counts
        { FO_POPUP_BELOW_ANCHOR, { 1200, 700, 1260, 720 }, { 1100, 470 } },
        { 0, { 100, 100, 180, 120 }, { 180, 120 } },                         // at the bottom-right corner
        { 0, { 1150, 100, 1200, 120 }, { 990, 120 } },                       // left of the button
        { 0, { 100, 700, 180, 720 }, { 180, 470 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.at, FOPlacePopup(c.style, c.anchor, size, work)) << c.anchor.left << "," << c.anchor.top;
}

TEST_F(LinePopup, ALineWidthPopupAtTheWorkAreasCornerOpensAboveAndRightAligned)
{
    const CRect work = WorkArea();
    // The button leaves 100 pixels to the right and 10 below, too little for 150 by 225, so both
    // directions have to give way.
    const CRect anchor(work.right - 100, work.bottom - 30, work.right - 20, work.bottom - 10);
    CFOPopupLineWidthWnd popup;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &anchor, &m_owner, 3, 150, 225));
    CRect rc;
    popup.GetWindowRect(&rc);
    EXPECT_EQ(anchor.right - 150, rc.left);
    EXPECT_EQ(anchor.top - 225, rc.top);
    // The position is worked out from the plain 150 by 225, and the four shadow pixels come on top
    // of it. That is why the left edge above is checked against 150 and not 154.
    EXPECT_EQ(150 + 4, rc.Width()); // grown for the drop shadow
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_TRUE(popup.GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_EQ(popup.GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(FOIsCreatingPopup());
    popup.DestroyWindow();
}

TEST_F(LinePopup, EachWidthIsABarAsHighAsTheWidthAndNoneIsAFramedWord)
{
    CFOPopupLineWidthWnd popup;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 3, 150, 225));
    const CFOLineWidthControl& c = *popup.GetControl();
    // Width 3 is left out because it is the current one and its cell has the highlight that is
    // checked below. The column lies five pixels in from the cell's right edge, where nothing but
    // the bar may be black.
    for (int width : { 1, 2, 4, 6, 8, 10 })
    {
        const CRect cell = c.GetCell(WidthCellOf(c, width)).m_rect;
        EXPECT_EQ(width, BlackInColumn(popup, cell.right - 5, cell)) << "width " << width;
    }
    const CRect none = c.GetCell(0).m_rect;
    CClientDC dc(&popup);
    EXPECT_EQ(FOGetGlobals().clrBtnShadow, dc.GetPixel(none.left + 2, (none.top + none.bottom) / 2));
    const CRect three = c.GetCell(WidthCellOf(c, 3)).m_rect;
    EXPECT_EQ(FOGetGlobals().clrDarkFace, dc.GetPixel(three.left + 4, three.top + 4)); // the current width
    popup.DestroyWindow();
}

TEST_F(LinePopup, ClickingAWidthTellsTheOwnerOnceAndHidesThePopup)
{
    CFOPopupLineWidthWnd popup;
    // The cookie comes back as the note's lParam, which lets an owner tell its pop-ups apart. Left
    // unset it arrives as -1, as the other tests show.
    popup.m_nCookie = 34059;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 3, 150, 225));
    const CFOLineWidthControl& c = *popup.GetControl();
    const CPoint pt = c.GetCell(WidthCellOf(c, 6)).m_rect.CenterPoint();
    Press(popup, pt);
    Release(popup, pt);
    EXPECT_EQ((std::vector<Note>{ { 1254, 6, 34059 } }), Notes(popup));
    // A choice hides the pop-up but keeps its window, so it can be shown again and has to be
    // destroyed explicitly.
    EXPECT_TRUE(popup.IsWindow());
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.DestroyWindow();
}

TEST_F(LinePopup, DraggingOntoCustomReportsTheLastWidthPassed)
{
    CFOPopupLineWidthWnd popup;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 3, 150, 225));
    const CFOLineWidthControl& c = *popup.GetControl();
    Press(popup, c.GetCell(WidthCellOf(c, 2)).m_rect.CenterPoint());
    Drag(popup, c.GetCell(WidthCellOf(c, 4)).m_rect.CenterPoint());
    const CPoint custom = c.GetCustomButtonRect().CenterPoint();
    // Moving onto the custom button keeps 4 as the current width. The release there sends 1256
    // with that 4 and no 1254, so the owner learns which width to start its custom choice from.
    Drag(popup, custom);
    EXPECT_TRUE(c.IsCustomPressed());
    Release(popup, custom);
    EXPECT_FALSE(c.IsCustomPressed());
    EXPECT_EQ((std::vector<Note>{ { 1256, 4, -1 } }), Notes(popup));
    popup.DestroyWindow();
}

TEST_F(LinePopup, ArrowsMoveTheHighlightAndWrapEnterChoosesEscCancels)
{
    CFOPopupLineWidthWnd popup;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 5, 150, 225));
    const CFOLineWidthControl& c = *popup.GetControl();
    // The steps run on from one another. From 1, up gives 0, left wraps to the last width 10 and
    // right returns to 0; up and down then wrap the same way, and the last down ends on 1, the
    // value that Enter reports.
    const struct
    {
        UINT key;
        int to;
    } steps[] = {
        { VK_DOWN, 1 }, // 5 is no cell: the move starts from the first
        { VK_UP, 0 },  { VK_LEFT, 10 }, { VK_RIGHT, 0 }, { VK_UP, 10 }, { VK_DOWN, 0 }, { VK_DOWN, 1 },
    };
    for (const auto& s : steps)
    {
        Key(popup, s.key);
        EXPECT_EQ(s.to, c.GetCurrentValue()) << "key " << s.key;
    }
    EXPECT_TRUE(Notes(popup).empty()); // arrows only move the highlight
    Key(popup, VK_RETURN);
    EXPECT_EQ((std::vector<Note>{ { 1254, 1, -1 } }), Notes(popup));
    // The pop-up is made visible again so that the visibility check below tests Esc itself. The
    // cancel note 1255 still carries the highlighted width.
    popup.ShowWindow(SW_SHOWNA);
    Key(popup, VK_ESCAPE);
    EXPECT_EQ((std::vector<Note>{ { 1255, 1, -1 } }), Notes(popup));
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.DestroyWindow();
}

TEST_F(LinePopup, LosingActivationHidesThePopups)
{
    CFOPopupLineWidthWnd width;
    ASSERT_TRUE(width.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 3, 150, 225));
    width.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(width.IsWindowVisible());
    // It is shown again so that WM_ACTIVATE has to hide it on its own, not profit from the hiding
    // that WM_ACTIVATEAPP already did.
    width.ShowWindow(SW_SHOWNA);
    width.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(width.IsWindowVisible());
    width.DestroyWindow();

    CFOPopupLineTypeWnd type;
    ASSERT_TRUE(type.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 0, 150, 125));
    type.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(type.IsWindowVisible());
    type.DestroyWindow();
}

TEST_F(LinePopup, TheLineTypePopupShowsFiveStyleRowsAndIgnoresTab)
{
    CFOPopupLineTypeWnd popup;
    popup.m_nCookie = 34060;
    ASSERT_TRUE(popup.CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &m_anchor, &m_owner, 1, 150, 125));
    const CFOLineTypeControl& c = *popup.GetControl();
    for (int i = 0; i < CFOLineTypeControl::kCellCount; ++i)
    {
        // The rows are 20 pixels high and start at 14, so row 3 spans 74 to 94. The row number is
        // also the pen style, which lets callers use a PS_ value as a cell index.
        EXPECT_EQ(CRect(8, 14 + 20 * i, 142, 34 + 20 * i), c.GetCell(i).m_rect) << i;
        EXPECT_EQ(i, c.GetCell(i).m_nValue);
    }
    EXPECT_EQ(PS_DASHDOT, c.GetCell(3).m_nValue);
    // The solid sample is three pixels thick.
    EXPECT_EQ(3, BlackInColumn(popup, 75, c.GetCell(0).m_rect));

    Key(popup, VK_TAB);
    EXPECT_EQ(1, c.GetCurrentValue());
    EXPECT_EQ(popup.GetSafeHwnd(), ::GetFocus());
    // From style 1 three steps down reach 4, the last row, and the right arrow wraps to 0. Tab
    // before them changed neither the value nor the focus.
    Key(popup, VK_DOWN);
    Key(popup, VK_DOWN);
    Key(popup, VK_DOWN);
    EXPECT_EQ(4, c.GetCurrentValue());
    Key(popup, VK_RIGHT);
    EXPECT_EQ(0, c.GetCurrentValue());
    EXPECT_TRUE(Notes(popup).empty());

    const CPoint pt = c.GetCell(3).m_rect.CenterPoint();
    Press(popup, pt);
    Release(popup, pt);
    EXPECT_EQ((std::vector<Note>{ { 1264, 3, 34060 } }), Notes(popup));
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.DestroyWindow();
}

namespace {
// The custom width dialog answers what the test says.
class TestWidthButton : public CFODropLineWidthButton
{
public:
    int m_nDialogWidth = -1; // -1: cancelled

protected:
    // A cancelled dialog is answered with the width passed in, so the button sees no change. Zero
    // counts as a real answer, since just negative values mean cancel.
    int AskCustomWidth(int nValue) override { return m_nDialogWidth < 0 ? nValue : m_nDialogWidth; }
};
} // namespace

TEST_F(LinePopup, TheWidthButtonTellsAChangeOnlyWhenTheWidthChanges)
{
    NoteOwner parent;
    ASSERT_TRUE(parent.Make());
    TestWidthButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 28300));
    button.SetValue(3);
    // Drops the pop-up anew for each pick, clicks the width's cell and returns what the parent was
    // told. The width needs a cell of its own.
    const auto pick = [&](int width) {
        button.DropDown();
        auto* pPopup = static_cast<CFOPopupLineWidthWnd*>(button.GetPopup());
        const CFOLineWidthControl& c = *pPopup->GetControl();
        Click(*pPopup, c.GetCell(WidthCellOf(c, width)).m_rect.CenterPoint());
        return parent.Take();
    };
    // Choosing the current width still sends the choice, 1254, but not the change, 1257. Choosing
    // 4 sends both, in that order, and the lParam is the button's control id.
    EXPECT_EQ((std::vector<Note>{ { 1254, 3, 28300 } }), pick(3));
    EXPECT_EQ((std::vector<Note>{ { 1254, 4, 28300 }, { 1257, 4, 28300 } }), pick(4));
    EXPECT_EQ(4, button.GetValue());

    // "Custom..." asks for a width and tells only the change.
    button.m_nDialogWidth = 7;
    button.DropDown();
    auto* pPopup = static_cast<CFOPopupLineWidthWnd*>(button.GetPopup());
    Click(*pPopup, pPopup->GetControl()->GetCustomButtonRect().CenterPoint());
    // Neither the choice nor the pop-up's custom request reaches the parent on this path. The
    // button deals with the request itself and passes on the new width alone.
    EXPECT_EQ((std::vector<Note>{ { 1257, 7, 28300 } }), parent.Take());
    EXPECT_EQ(7, button.GetValue());
    EXPECT_FALSE(button.IsPopupOpen());
    // A 7-pixel bar.
    CRect rc;
    button.GetClientRect(&rc);
    int nBlack = 0;
    for (int y = 0; y < rc.bottom; ++y)
        nBlack += PixelAt(button, CPoint(20, y)) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(7, nBlack);
    button.DropDown();
    // No cell holds 7, so the reopened pop-up has no current cell. Esc still reports 7, the
    // button's value, with its cancel note.
    EXPECT_EQ(-1, static_cast<CFOPopupLineWidthWnd*>(button.GetPopup())->GetControl()->CurrentIndex());
    Key(*button.GetPopup(), VK_ESCAPE);
    EXPECT_EQ((std::vector<Note>{ { 1255, 7, 28300 } }), parent.Take());
    button.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(LinePopup, TheTypeButtonDropsTheStylesAndShowsItsStyle)
{
    NoteOwner parent;
    ASSERT_TRUE(parent.Make());
    CFODropLineTypeButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 28301));
    EXPECT_EQ(PS_SOLID, button.GetValue());
    CRect rc;
    button.GetClientRect(&rc);
    int nBlack = 0;
    for (int y = 0; y < rc.bottom; ++y)
        nBlack += PixelAt(button, CPoint(20, y)) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(3, nBlack); // the solid line, three pixels thick
    button.DropDown();
    auto* pPopup = static_cast<CFOPopupLineTypeWnd*>(button.GetPopup());
    CRect rcClient;
    pPopup->GetClientRect(&rcClient);
    EXPECT_EQ(155 + 4, rcClient.Width());
    // The style serves as the cell index because the rows are in the order of the PS_ values. The
    // click brings the choice, 1264, and then the change, 1267, as the style was solid before.
    Click(*pPopup, pPopup->GetControl()->GetCell(PS_DASHDOT).m_rect.CenterPoint());
    EXPECT_EQ((std::vector<Note>{ { 1264, PS_DASHDOT, 28301 }, { 1267, PS_DASHDOT, 28301 } }), parent.Take());
    button.DestroyWindow();
    parent.DestroyWindow();
}
