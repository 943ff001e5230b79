// The view's command table (what its update handlers enable and check, what
// its commands do) and the context menu of a board page.
#include "PageViewFixture.h"

#include "engine/shapes/FOCompProperties.h"
#include "framework/CmdUI.h"
#include "tests/support/ShownMenu.h"
#include "whiteboard/app/ColorMenuButton.h"
#include "whiteboard/res/SkelvinViewRes.h"

using namespace pageviewtest;

using viewtest::RecordingCmdUI;

// Puts the view's commands to the test through the routes a user's input takes. Ask sends the
// update request for one command id and returns what the handler recorded; RightClick sends a
// button pair and returns the menus it brought up. The tests act with Command, Key and Stroke,
// then compare the view's state, the shared options or the page's shapes. Page 1001 is a board and
// page 1000 the screen page, and StartDrawing shows the frame, which several commands need before
// they do anything.
class PageViewCommands : public PageView
{
protected:
    RecordingCmdUI Ask(UINT id)
    {
        // A fresh recorder for each question keeps an earlier answer out of this one. The routing
        // result is ignored, so an id that nobody handles comes back with the recorder's initial
        // values.
        RecordingCmdUI ui(id);
        View().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    // A right click on the view; the menu it opens is closed as soon as it
    // shows.
    ShownMenu RightClick(int x, int y)
    {
        return MenusShownBy([&] {
            CPoint pt(x, y);
            // SetCursorPos wants screen coordinates while the messages below carry client ones.
            // Both name the same spot, so code that reads the cursor agrees with code that reads
            // the message.
            View().ClientToScreen(&pt);
            ::SetCursorPos(pt.x, pt.y);
            View().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(x, y));
            // No button flag here: wParam tells which buttons are still down after the event.
            View().SendMessage(WM_RBUTTONUP, 0, At(x, y));
            // Pumping inside the lambda keeps a menu opened by a posted message within the watched
            // span.
            Pump(5);
        });
    }
};

TEST_F(PageViewCommands, AutoPanIsEnabledWhileTheFrameIsShownAndCheckedWhilePanning)
{
    EXPECT_FALSE(Ask(ID_AUTO_PAN).m_bEnabled);
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    RecordingCmdUI ui = Ask(ID_AUTO_PAN);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_EQ(ui.m_nCheck, 0);
    Key('H');
    EXPECT_EQ(View().GetMouseState(), FO_STATE_PAN_ARMED);
    EXPECT_EQ(Ask(ID_AUTO_PAN).m_nCheck, 1);
    // Panning is on at this point, so the command switches it off again, and the check mark
    // follows the mouse state.
    Command(ID_AUTO_PAN);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_IDLE);
    EXPECT_EQ(Ask(ID_AUTO_PAN).m_nCheck, 0);
}

TEST_F(PageViewCommands, SaveToBoardOnlyOnTheShownScreenPageAndExportWhileShown)
{
    EXPECT_FALSE(Ask(ID_SAVE_TO_BOARD).m_bEnabled);
    EXPECT_FALSE(Ask(ID_EXPORT).m_bEnabled);
    // No page was activated, so this shows the screen page, the one page where saving to a board
    // is offered.
    StartDrawing();
    EXPECT_TRUE(Ask(ID_SAVE_TO_BOARD).m_bEnabled);
    EXPECT_TRUE(Ask(ID_EXPORT).m_bEnabled);
    m_doc.GetManager()->ActivatePage(1001);
    Pump();
    EXPECT_FALSE(Ask(ID_SAVE_TO_BOARD).m_bEnabled);
}

TEST_F(PageViewCommands, ToolColourAndWidthCommands)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Command(ID_TOOL_PEN);
    EXPECT_EQ(View().GetCreateType(), 37);
    Command(ID_TOOL_BRUSH);
    EXPECT_EQ(View().GetCreateType(), 43);
    // The brush draws with a pen of width 1 and a nib of twice the width
    // and five.
    EXPECT_EQ(View().GetBrushNibSize(), 2 * 3 + 5);
    Command(ID_LINE_TOOL);
    EXPECT_EQ(View().GetCurrentTool(), DrawToolLine);
    Command(ID_RECOGNITION_TOOL);
    EXPECT_EQ(View().GetCurrentTool(), DrawToolRecognition);

    // The index counts the rows from 0 to 7. Each command has to move both the pen colour and the
    // index, which is read from the class and not from one view.
    const struct { UINT id; COLORREF colour; int index; } colours[] = {
        {ID_COLOR_RED, RGB(255, 0, 0), 0},      {ID_COLOR_ORANGE, RGB(255, 165, 0), 1},
        {ID_COLOR_YELLOW, RGB(255, 255, 0), 2}, {ID_COLOR_GREEN, RGB(0, 255, 0), 3},
        {ID_COLOR_CYAN, RGB(0, 255, 255), 4},   {ID_COLOR_BLUE, RGB(0, 0, 255), 5},
        {ID_COLOR_PURPLE, RGB(128, 0, 128), 6}, {ID_COLOR_BLACK, RGB(0, 0, 0), 7},
    };
    for (const auto& c : colours)
    {
        Command(c.id);
        EXPECT_EQ(Options().m_clrPen, c.colour) << c.id;
        EXPECT_EQ(CSkelvinView::GetColourIndex(), c.index) << c.id;
    }
    const struct { UINT id; int width; } widths[] = {{ID_WIDTH_TINY, 2}, {ID_WIDTH_MEDIUM, 4}, {ID_WIDTH_THICK, 8}};
    for (const auto& w : widths)
    {
        Command(w.id);
        EXPECT_EQ(Options().m_nPenWidth, w.width);
    }

    // Recognition was the last tool chosen, so the pen is armed again to give the clear command a
    // stroke to remove.
    Command(ID_TOOL_PEN);
    Stroke({{100, 100}, {150, 130}, {200, 110}});
    Command(ID_TOOL_CLEAR_ALL);
    EXPECT_EQ(Page()->GetShapeCount(), 0);
}

TEST_F(PageViewCommands, EraserSelectAndZoomNeedTheFrameShown)
{
    // The frame is still hidden: both commands must leave the state idle and the scale at 1.0.
    Command(ID_ERASER);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_IDLE);
    Command(ID_ZOOM_IN);
    EXPECT_DOUBLE_EQ(View().GetZoomScale(), 1.0);

    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Command(ID_ERASER);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_ERASER);
    Command(ID_SELECT_TOOL);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_IDLE);
    Command(ID_VIEW_ZOOM200);
    EXPECT_DOUBLE_EQ(View().GetZoomScale(), 2.0);
    EXPECT_EQ(View().GetCreateType(), 37); // no tool yet: the pen
    Command(ID_ZOOM100);
    EXPECT_DOUBLE_EQ(View().GetZoomScale(), 1.0);
}

TEST_F(PageViewCommands, BoldItalicAndAlignmentOfTheSelectionAreUndoable)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('T');
    Down(200, 200);
    Up(200, 200);
    View().EndTextEdit();
    ASSERT_EQ(Page()->GetShapeCount(), 1);
    CFODrawShape* pText = LastShape();
    // The format commands and their check marks work on the selection, so the new text has to be
    // selected after its edit has ended.
    View().SelectOnly(pText);
    EXPECT_EQ(Ask(ID_BOLD).m_nCheck, 0);
    Command(ID_BOLD);
    EXPECT_EQ(Page()->GetShapePropValue(pText, P_ID_FONT_WEIGHT).m_nValue, 700);
    EXPECT_EQ(Ask(ID_BOLD).m_nCheck, 1);
    Command(ID_ALIGN_RIGHT);
    EXPECT_EQ(Page()->GetShapePropValue(pText, P_ID_TEXT_HORZ_ALIGN).m_nValue, 2);
    EXPECT_EQ(Ask(ID_ALIGN_RIGHT).m_nCheck, 1);
    EXPECT_EQ(Ask(ID_ALIGN_LEFT).m_nCheck, 0);
    // Backspace undoes one step: the first takes back the alignment, the second the bold. The
    // weight is only required to drop below 700, which leaves the default weight open.
    Key(VK_BACK);
    Key(VK_BACK);
    EXPECT_LT(Page()->GetShapePropValue(pText, P_ID_FONT_WEIGHT).m_nValue, 700);
    View().DeselectAll();
    EXPECT_EQ(Ask(ID_BOLD).m_nCheck, 0);
}

TEST_F(PageViewCommands, TheContextMenuOfABoardShowsTheDrawingTools)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('P');
    const ShownMenu shown = RightClick(300, 300);
    ASSERT_EQ(shown.menusSeen, 1);
    for (UINT id : {ID_ERASER, ID_SELECT_TOOL, ID_AUTO_PAN, ID_TOOL_CLEAR_ALL, ID_ZOOM_IN, ID_SHORTCUT_KEYS})
        EXPECT_NE(std::find(shown.items.begin(), shown.items.end(), id), shown.items.end()) << id;
    // In select mode too, one click shows one menu.
    Key(VK_ESCAPE);
    ASSERT_EQ(View().GetMouseState(), FO_STATE_IDLE);
    EXPECT_EQ(RightClick(300, 300).menusSeen, 1);

    // The screen page has no context menu: its right button leaves drawing.
    m_doc.GetManager()->ActivatePage(1000);
    Pump();
    StartDrawing();
    Key('P');
    EXPECT_EQ(RightClick(300, 300).menusSeen, 0);
}

namespace {
// The drawing tool bar as the page view sees it.
class RecordingToolbar : public IDrawToolBarLink
{
public:
    // Counts the requests to read the options again; the test asks for at least one, not for an
    // exact number.
    int syncs = 0;
    void SyncWithOptions() override { ++syncs; }
};
}

TEST_F(PageViewCommands, ThePickedColourReachesThePenAndTheSelection)
{
    RecordingToolbar toolbar;
    g_pDrawToolBarLink = &toolbar;
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('P');
    Stroke({{100, 100}, {150, 130}, {200, 110}});
    CFODrawShape* pLine = LastShape();
    View().SelectOnly(pLine);
    // The colour grid in the place of the command's item: its "Teal".
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_PICK_COLOR, L"&Color");
    ASSERT_TRUE(CColorMenuButton::Replace(hMenu, ID_PICK_COLOR));
    ::DestroyMenu(hMenu);
    // Offset 12 counts from zero. The grid's own id is turned back into the id of the item it
    // replaced, and that is the command the view then gets.
    ASSERT_EQ(static_cast<UINT>(ID_PICK_COLOR),
              CColorMenuButton::OnColourCommand(CColorMenuButton::kFirstColourId + 12, nullptr));
    Command(ID_PICK_COLOR);
    // A COLORREF holds blue, green, red from the high byte down, so this is red 0x38, green 0x8E
    // and blue 0x8E.
    EXPECT_EQ(Options().m_clrPen, COLORREF(0x8E8E38));
    EXPECT_EQ(pLine->GetDefaultProperty()->GetPenColor(), COLORREF(0x8E8E38));
    EXPECT_GE(toolbar.syncs, 1);

    // Widths of the selection: thick strokes stay thicker by 8.
    Options().m_nPenWidth = 4;
    View().ApplyLineWidthToSelection();
    EXPECT_EQ(pLine->GetDefaultProperty()->GetPenWidth(), 4);
    pLine->GetDefaultProperty()->SetPenWidth(11);
    Options().m_nPenWidth = 5;
    View().ApplyLineWidthToSelection();
    // The stroke of 11 counts as thick, so it gets 5 + 8 = 13, while the one above took the plain
    // 4.
    EXPECT_EQ(pLine->GetDefaultProperty()->GetPenWidth(), 13);
    g_pDrawToolBarLink = nullptr;
}

TEST_F(PageViewCommands, EndingATextReArmsTheTextTool)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('T');
    Down(200, 200);
    Up(200, 200);
    ASSERT_NE(View().GetEditShape(), nullptr);
    View().EndTextEdit();
    EXPECT_EQ(View().GetEditShape(), nullptr);
    // The view is ready for another text without a second press of T.
    EXPECT_EQ(View().GetCreateType(), 2);
    EXPECT_EQ(View().GetMouseState(), 15);
}
