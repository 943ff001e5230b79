// The drawing tool bar's commands, clicked with mouse messages: tools arm
// the view through the controller, the colour bar and the width and type
// pop-ups change the pen and the selection (one undo step each), the arrow
// picker arms the line, and the buttons follow the frame and the view.
#include "DrawBarFixture.h"

#include "engine/ui/FOLineTypeWnd.h"
#include "engine/ui/FOLineWidthWnd.h"
#include "engine/model/FOMultiPageModel.h"

namespace drawbartest {
namespace {

const COLORREF kGreen = RGB(0, 255, 0);

// The centre of the cell's rectangle is used as client coordinates. Both messages are sent, not
// posted, so the bar has handled the whole click on return and callers can check results without
// pumping.
void ClickCell(CBCGPColorBar& bar, int nIndex)
{
    const CPoint pt = bar.GetCellRect(nIndex).CenterPoint();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

int PenWidthOf(CFODrawShape* pShape)
{
    return pShape->GetDefaultProperty()->GetPenWidth();
}

TEST_F(DrawBar, ThePenButtonArmsThePenAndCtrlClickKeepsTheTool)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    ClickButton(bar.DrawToolsBar(), 32778);
    EXPECT_EQ((std::vector<int>{DrawToolPen}), m_tools.draws);
    EXPECT_FALSE(m_tools.keep);
    EXPECT_EQ(DrawToolPen, View().GetCurrentTool());
    EXPECT_TRUE(View().IsToolArmed());
    EXPECT_EQ(View().GetSafeHwnd(), ::GetFocus()) << "drawing goes on at once";

    {
        // The key state is held only inside this block. It must end before the ellipse click
        // below, which expects the keep flag to drop back to false.
        HeldKeys ctrl({VK_CONTROL});
        ClickButton(bar.DrawToolsBar(), 32781, MK_CONTROL);
    }
    EXPECT_TRUE(m_tools.keep);
    EXPECT_EQ(DrawToolRectangle, View().GetCurrentTool());
    ClickButton(bar.DrawToolsBar(), 32782);
    EXPECT_FALSE(m_tools.keep);
    EXPECT_EQ(DrawToolEllipse, View().GetCurrentTool());
}

TEST_F(DrawBar, ABrushKindArmsTheBrush)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    const struct
    {
        UINT command;
        int kind;
    } kinds[] = {{ID_BRUSH_UPWARD, 2}, {ID_BRUSH_DOWNWARD, 3}, {ID_BRUSH_CROSS, 4}, {ID_BRUSH_HIGHLIGHTER, 1}};
    for (const auto& kind : kinds) {
        // The recorder appends, so it is emptied for each kind; the one-element comparison below
        // then shows that this command armed the brush exactly once.
        m_tools.draws.clear();
        // What the brush button's menu sends to the bar.
        bar.SendMessage(WM_COMMAND, kind.command);
        EXPECT_EQ(kind.kind, Options().m_nBrushKind) << kind.command;
        EXPECT_EQ((std::vector<int>{DrawToolBrush}), m_tools.draws) << kind.command;
        EXPECT_EQ(DrawToolBrush, View().GetCurrentTool()) << kind.command;
    }
    // The face of the brush button arms the brush as it is.
    m_tools.draws.clear();
    ClickButton(bar.DrawToolsBar(), 32786);
    EXPECT_EQ((std::vector<int>{DrawToolBrush}), m_tools.draws);
}

TEST_F(DrawBar, TheArrowPickerIsThreeByThreeWrapsAndAPickArmsTheLine)
{
    // Set before the bar is made, so that the key walk below starts from style 0.
    Options().m_nArrowStyle = 0;
    CDlgDrawtoolsBar& bar = MakeBar();
    CPopupImageTypeWnd& picker = bar.ArrowPicker();
    CImageTypeControl* pControl = picker.GetImageControl();
    ASSERT_EQ(9, pControl->GetCellCount());
    EXPECT_EQ(3, pControl->m_nRows);
    EXPECT_EQ(3, pControl->m_nColumns);
    EXPECT_EQ(CRect(0, 0, 208, 92), pControl->GetControlRect());
    EXPECT_FALSE(picker.IsWindowVisible());

    ClickButton(bar.DrawToolsBar(), 32776);
    Pump();
    ASSERT_TRUE(picker.IsWindowVisible());
    CRect item;
    // The picker is expected to hang from its button: its top left corner must meet the bottom
    // left corner of the item at position 3, compared in screen coordinates.
    bar.DrawToolsBar().GetItemRect(3, &item);
    bar.DrawToolsBar().ClientToScreen(&item);
    EXPECT_EQ(CPoint(item.left, item.bottom), WindowRect(picker).TopLeft());
    EXPECT_TRUE(m_tools.draws.empty()) << "showing the picker arms nothing yet";

    // Values count the cells row by row, three to a row. From 0, UP wraps to 6 in the bottom row;
    // RIGHT gives 7, 8, then wraps past the last cell to 0; DOWN adds a row to reach 3, and the
    // last RIGHT stops on 4.
    const struct
    {
        UINT key;
        int value;
    } walk[] = {{VK_LEFT, 0}, {VK_UP, 6}, {VK_RIGHT, 7}, {VK_RIGHT, 8}, {VK_RIGHT, 0}, {VK_DOWN, 3}, {VK_RIGHT, 4}};
    for (const auto& step : walk) {
        picker.SendMessage(WM_KEYDOWN, step.key, 1);
        EXPECT_EQ(step.value, pControl->GetCurrentValue()) << "key " << step.key;
    }
    EXPECT_TRUE(picker.IsWindowVisible()) << "keys only move the selection";
    // RETURN commits what the walk selected: the picker closes, 4 becomes the arrow style and the
    // line tool is armed. The draws list was empty until here, so its single entry comes from the
    // pick.
    picker.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    EXPECT_FALSE(picker.IsWindowVisible());
    EXPECT_EQ(4, Options().m_nArrowStyle);
    EXPECT_EQ((std::vector<int>{DrawToolLine}), m_tools.draws);
    EXPECT_EQ(DrawToolLine, View().GetCurrentTool());
}

TEST_F(DrawBar, TheColourBarSetsThePenColourOfTheNextStroke)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    ClickButton(bar.DrawToolsBar(), 32778);
    ClickCell(bar.ColorBar(), 4);
    EXPECT_EQ(kGreen, Options().m_clrPen);
    EXPECT_EQ(kGreen, bar.ColorBar().GetColor());
    Stroke({{100, 100}, {150, 110}, {200, 120}});
    ASSERT_NE(nullptr, LastShape());
    EXPECT_EQ(kGreen, LastShape()->GetDefaultProperty()->GetPenColor());

    // Keys change the colour elsewhere; the bar shows it again.
    Options().m_clrPen = RGB(0, 0, 255);
    // The option was written directly, past the bar, so the bar has to be told through its link
    // before its colour can be compared.
    g_pDrawToolBarLink->SyncWithOptions();
    EXPECT_EQ(RGB(0, 0, 255), bar.ColorBar().GetColor());
}

TEST_F(DrawBar, WidthAndTypePopUpsChangeTheOptionsAndTheSelectionInOneUndoStep)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    ClickButton(bar.DrawToolsBar(), 32778);
    Stroke({{100, 100}, {150, 110}, {200, 120}});
    Stroke({{100, 200}, {150, 210}, {200, 220}});
    ASSERT_EQ(2, Page()->GetShapes().GetCount());
    // One width stands for both strokes, since they are drawn with the same options; the check
    // after the undo compares every shape with it.
    const int before = PenWidthOf(LastShape());
    View().SelectAll();
    const int undoBefore = Page()->GetUndoCount();

    // The press on the width button opens the pop-up under it.
    const CPoint width = ButtonCentre(bar.FormatBar(), ID_LINE_WIDTH);
    // Only the press is sent, with no release: the pop-up must open on button down.
    bar.FormatBar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width.x, width.y));
    Pump();
    ASSERT_NE(nullptr, bar.LineWidthPopup());
    ASSERT_TRUE(bar.LineWidthPopup()->IsWindowVisible());
    // From 3: 4, 6, 8.
    for (int i = 0; i < 3; ++i)
        bar.LineWidthPopup()->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    bar.LineWidthPopup()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    EXPECT_EQ(8, Options().m_nPenWidth);
    for (POSITION pos = Page()->GetShapes().GetHeadPosition(); pos;)
        EXPECT_EQ(8, PenWidthOf(Page()->GetShapes().GetNext(pos)));
    // Two shapes changed, yet the count may rise by one only, so a single Undo has to restore
    // both.
    EXPECT_EQ(undoBefore + 1, Page()->GetUndoCount());
    Page()->Undo();
    for (POSITION pos = Page()->GetShapes().GetHeadPosition(); pos;)
        EXPECT_EQ(before, PenWidthOf(Page()->GetShapes().GetNext(pos)));

    // The type pop-up (Undo dropped the selection: select again), picked
    // by its message, as its cells send it.
    View().SelectAll();
    const CPoint type = ButtonCentre(bar.FormatBar(), ID_LINE_TYPE);
    bar.FormatBar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(type.x, type.y));
    Pump();
    ASSERT_NE(nullptr, bar.LineTypePopup());
    EXPECT_TRUE(bar.LineTypePopup()->IsWindowVisible());
    // The first parameter carries the picked style, 2, which must reach both the option and each
    // selected shape.
    bar.SendMessage(1264, 2, 0);
    EXPECT_EQ(2, Options().m_nLineStyle);
    for (POSITION pos = Page()->GetShapes().GetHeadPosition(); pos;)
        EXPECT_EQ(2, Page()->GetShapes().GetNext(pos)->GetDefaultProperty()->GetPenStyle());
    // The width change was undone above, which took the count back to undoBefore, so the type
    // change alone brings it to one more, not two.
    EXPECT_EQ(undoBefore + 1, Page()->GetUndoCount());
}

TEST_F(DrawBar, UndoAndRedoWaitForTheFrameToShow)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    ClickButton(bar.DrawToolsBar(), 32778);
    Stroke({{100, 100}, {150, 110}, {200, 120}});
    ASSERT_EQ(1, Page()->GetShapes().GetCount());

    // Drawing showed the frame; the presenter went back to the desktop.
    m_frame.ShowWindow(SW_HIDE);
    // Button states are read only after an idle update, which brings them in line with the frame;
    // this is repeated after every change below.
    IdleUpdate(bar);
    CBCGPToolBar& board = bar.BoardBar();
    EXPECT_FALSE(board.GetButton(board.CommandToIndex(ID_DRAWBAR_UNDO))->m_bEnabled);
    EXPECT_FALSE(board.GetButton(board.CommandToIndex(ID_DRAWBAR_REDO))->m_bEnabled);
    // Sent straight to the bar, the command does not pass through the disabled button, so this
    // checks that the handler itself refuses while the frame is hidden.
    bar.SendMessage(WM_COMMAND, ID_DRAWBAR_UNDO);
    EXPECT_EQ(1, Page()->GetShapes().GetCount()) << "no undo while the frame is hidden";

    m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    IdleUpdate(bar);
    EXPECT_TRUE(board.GetButton(board.CommandToIndex(ID_DRAWBAR_UNDO))->m_bEnabled);
    EXPECT_FALSE(board.GetButton(board.CommandToIndex(ID_DRAWBAR_REDO))->m_bEnabled) << "nothing to redo";
    ClickButton(board, ID_DRAWBAR_UNDO);
    EXPECT_EQ(0, Page()->GetShapes().GetCount());
    IdleUpdate(bar);
    EXPECT_TRUE(board.GetButton(board.CommandToIndex(ID_DRAWBAR_REDO))->m_bEnabled);
}

TEST_F(DrawBar, SaveToBoardIsOfferedOnlyOnTheScreenPage)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    CBCGPToolBar& board = bar.BoardBar();
    // Runs the idle update before each reading, so that the answer reflects the view's present
    // page and state rather than an earlier one.
    auto saveEnabled = [&] {
        IdleUpdate(bar);
        return board.GetButton(board.CommandToIndex(34019))->m_bEnabled;
    };
    StartDrawing();
    ASSERT_EQ(1000, View().GetCurrentPageId());
    EXPECT_TRUE(saveEnabled());
    // The page is still 1000 here, so the hidden state alone must disable the button.
    View().bSwitchState(DisplayHidden, FALSE, 0);
    EXPECT_FALSE(saveEnabled()) << "hidden";
    m_doc.GetManager()->ActivatePage(1001);
    // Drawing is switched on again after the page change, which leaves the page number, 1001
    // instead of 1000, as the only difference from the enabled case.
    View().bSwitchState(DisplayDrawing, FALSE, 0);
    Pump();
    ASSERT_EQ(1001, View().GetCurrentPageId());
    EXPECT_FALSE(saveEnabled()) << "a board page";
}

TEST_F(DrawBar, AttentionToolsGoToTheController)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    ClickButton(bar.AttentionBar1(), 32773);
    ClickButton(bar.AttentionBar1(), 32774);
    EXPECT_EQ((std::vector<int>{0, 1}), m_tools.draws) << "spotlight and curtain";
    IdleUpdate(bar);
    // The clicks were recorded, but a click alone must not leave the button checked; it stays
    // enabled and unchecked after the idle update.
    EXPECT_FALSE(bar.AttentionBar1().GetButton(0)->m_bChecked) << "no spotlight window here";
    EXPECT_TRUE(bar.AttentionBar1().GetButton(0)->m_bEnabled);
}

} // namespace
} // namespace drawbartest
