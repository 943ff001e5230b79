// The view's command table as a menu or tool bar sees it: enabled states,
// check marks and item texts asked through the command routing, and
// commands sent as real WM_COMMAND messages and Ctrl shortcuts.
#include "ViewTestSupport.h"

#include "engine/base/FOBaseProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/CmdUI.h"

using namespace viewtest;

namespace {
// Asks for a command's state the way a menu does and then sends the command itself, so the enabled
// state and the effect are tested against each other on the same page.
class Commands : public ViewFixture<>
{
protected:
    // Zero-based position in the page's list. The index must exist, so the caller checks the count
    // first.
    CFODrawShape* ShapeAtIndex(int n) { return m_page.GetShapes().GetAt(m_page.GetShapes().FindIndex(n)); }
    // Sends an update request through the command routing and returns the recorder with what the
    // handler set. It also fails if nobody handles the id. Each call starts a new recorder, so an
    // answer cannot carry over from an earlier question.
    RecordingCmdUI Ask(UINT nId)
    {
        RecordingCmdUI ui(nId);
        EXPECT_TRUE(View().OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << nId;
        return ui;
    }
};
}

TEST_F(Commands, UndoAndRedoItemsNameTheActionOnTopOfTheirStacks)
{
    RecordingCmdUI ui = Ask(57643);
    // With nothing to undo, a blank stands in for the description. That is why there are two
    // spaces before the shortcut.
    EXPECT_EQ(CString(L"&Undo  \tCtrl+Z"), ui.m_strText);
    EXPECT_FALSE(ui.m_bEnabled);

    CFORectShape* p = AddRect(CRect(100, 100, 150, 140), kRed);
    View().AddToSelection(p);
    // The left arrow moves the shape by one, from 100 to 99, and so puts a named action on the
    // undo stack.
    View().SendMessage(WM_KEYDOWN, VK_LEFT, 1);
    ui = Ask(57643);
    EXPECT_EQ(CString(L"&Undo Move Shape\tCtrl+Z"), ui.m_strText);
    EXPECT_TRUE(ui.m_bEnabled);
    // The redo stack is still empty at this point. It gets its entry, with the same description,
    // from the undo below.
    EXPECT_EQ(CString(L"&Redo  \tCtrl+Y"), Ask(57644).m_strText);

    Command(57643);
    EXPECT_EQ(CRect(100, 100, 150, 140), p->GetRect());
    ui = Ask(57644);
    EXPECT_EQ(CString(L"&Redo Move Shape\tCtrl+Y"), ui.m_strText);
    EXPECT_TRUE(ui.m_bEnabled);
    Command(57644);
    EXPECT_EQ(99, p->GetRect().left);

    // A caption with its own tab keeps it after the description.
    EXPECT_EQ(CString(L"Undo  \tCtrl+Z\tAlt"), FOUndoItemText(L"Undo\tAlt", nullptr, L"\tCtrl+Z"));

    // Outside design mode: disabled, the text left alone.
    m_page.SetDesignMode(FALSE);
    // The empty text means that the handler set none, not that it blanked the item: a menu would
    // keep the caption it already has.
    ui = Ask(57643);
    EXPECT_FALSE(ui.m_bEnabled);
    EXPECT_TRUE(ui.m_strText.IsEmpty());
}

TEST_F(Commands, CtrlDTogglesTheTabOrderModeAndItsCheckMark)
{
    // The message carries the plain key. Whether Ctrl is down comes from the key state, which
    // HeldKeys changes for the length of its block.
    MSG msg = {View().m_hWnd, WM_KEYDOWN, 'D', 1};
    {
        HeldKeys ctrl({VK_CONTROL});
        EXPECT_TRUE(View().PreTranslateMessage(&msg));
    }
    // Waiting messages are handled before the mode is read, so the check holds whether the
    // shortcut runs its command at once or posts it.
    Pump();
    EXPECT_TRUE(View().GetTabOrderMode());
    EXPECT_EQ(1, Ask(41034).m_nCheck);
    {
        HeldKeys ctrl({VK_CONTROL});
        View().PreTranslateMessage(&msg);
    }
    Pump();
    EXPECT_FALSE(View().GetTabOrderMode());
    // Without Ctrl the key is left to the framework.
    EXPECT_FALSE(View().PreTranslateMessage(&msg));
}

TEST_F(Commands, ZoomChecksUseTheIntegerPercentAndStepsAreDisabledPastTheBounds)
{
    // The percentage is cut down to a whole number, not rounded: 1.009 gives 100 and checks the
    // 100 % item, while 0.999 gives 99 and checks neither of the two items asked about.
    struct Case
    {
        double dZoom;
        UINT nId;
        int nCheck;
    } checks[] = {{1.009, 41127, 1}, {0.999, 41127, 0}, {0.999, 41126, 0}, {1.5, 41128, 1}, {0.5, 41125, 1}};
    for (const Case& c : checks)
    {
        View().SetZoomScale(c.dZoom);
        EXPECT_EQ(c.nCheck, Ask(c.nId).m_nCheck) << c.dZoom << " " << c.nId;
    }
    // The scale can be set directly to a value above the limit of the zoom-in command. Sending the
    // disabled command must then change nothing.
    View().SetZoomScale(12.5);
    EXPECT_FALSE(Ask(FO_CMD_ZOOM_IN).m_bEnabled);
    EXPECT_TRUE(Ask(FO_CMD_ZOOM_OUT).m_bEnabled);
    Command(FO_CMD_ZOOM_IN);
    EXPECT_EQ(12.5, View().GetZoomScale());
    // At 12.0 one more step is still allowed, so the limit lies between this value and the 12.5
    // above.
    View().SetZoomScale(12.0);
    EXPECT_TRUE(Ask(FO_CMD_ZOOM_IN).m_bEnabled);
    View().SetZoomScale(0.12);
    EXPECT_FALSE(Ask(FO_CMD_ZOOM_OUT).m_bEnabled);
}

TEST_F(Commands, EditCommandsFollowTheSelectionAndItsProtections)
{
    // On an empty page there is nothing to select, delete or copy, so all three commands are off.
    EXPECT_FALSE(Ask(57642).m_bEnabled);
    EXPECT_FALSE(Ask(57632).m_bEnabled);
    EXPECT_FALSE(Ask(57634).m_bEnabled);
    CFORectShape* a = AddRect(CRect(10, 10, 40, 40), kRed);
    CFORectShape* b = AddRect(CRect(60, 10, 90, 40), kBlue);
    EXPECT_TRUE(Ask(57642).m_bEnabled);
    Command(57642);
    EXPECT_EQ(2, View().GetSelection().GetCount());
    EXPECT_TRUE(Ask(41012).m_bEnabled);
    a->GetDefaultProperty()->SetNoCopy(TRUE);
    a->GetDefaultProperty()->SetNoDelete(TRUE);
    // One copyable shape in the selection is enough. The second shape still allows copying here,
    // and the command goes off when that one is protected too.
    EXPECT_TRUE(Ask(57634).m_bEnabled);
    b->GetDefaultProperty()->SetNoCopy(TRUE);
    EXPECT_FALSE(Ask(57634).m_bEnabled);
    // Deleting is judged apart from copying: the second shape may not be copied but may be
    // deleted. The command then removes that one and leaves the protected shape.
    EXPECT_TRUE(Ask(57632).m_bEnabled);
    Command(57632);
    EXPECT_EQ(1, m_page.GetShapeCount());
    // Clear All is the page's own removal of everything it may delete: the
    // delete-protected shape stays.
    AddRect(CRect(10, 60, 40, 90), kBlue);
    EXPECT_TRUE(Ask(57633).m_bEnabled);
    Command(57633);
    ASSERT_EQ(1, m_page.GetShapeCount());
    EXPECT_EQ(a, m_page.GetShapes().GetHead());
    // Deleting the selection and clearing the page are one step each. Adding rectangles through
    // the fixture leaves no step.
    EXPECT_EQ(2, m_page.GetUndoCount());
}

TEST_F(Commands, ToggleCommandsSwitchTheirSettingAndCheckMark)
{
    struct Case
    {
        UINT nId;
    } cases[] = {{41011}, {41096}, {41141}, {41151}, {41176}};
    // Each command is sent twice. The first must change the check mark and the second must restore
    // it, so the test needs no knowledge of the starting state and leaves the settings as they
    // were.
    for (const Case& c : cases)
    {
        const int nBefore = Ask(c.nId).m_nCheck;
        Command(c.nId);
        EXPECT_NE(nBefore, Ask(c.nId).m_nCheck) << c.nId;
        Command(c.nId);
        EXPECT_EQ(nBefore, Ask(c.nId).m_nCheck) << c.nId;
    }
    EXPECT_EQ(1, Ask(41122).m_nCheck);
    // This command leaves design mode, and sending it again below returns to it. Without that
    // second call the editing commands after it would be refused.
    Command(41122);
    EXPECT_EQ(0, Ask(41122).m_nCheck);
    // Outside design mode the editing commands are off.
    EXPECT_FALSE(Ask(41095).m_bEnabled);
    Command(41122);

    Command(41095);
    EXPECT_EQ(1, Ask(41095).m_nCheck);
    EXPECT_EQ(0, Ask(41160).m_nCheck);
    Command(41148);
    EXPECT_EQ(1, Ask(41148).m_nCheck);
    // Command 41148 has armed a mouse mode. Choosing a fixed zoom has to end that mode as well,
    // which the idle state shows.
    Command(41127);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
}

TEST_F(Commands, ArrangementCommandsRunAsOneStepWhenTheSelectionAllows)
{
    CFORectShape* a = AddRect(CRect(10, 10, 60, 40), kRed);
    CFORectShape* b = AddRect(CRect(100, 10, 130, 80), kBlue);
    View().AddToSelection(a);
    EXPECT_FALSE(Ask(41022).m_bEnabled);
    // A single shape already at the top is not brought to the front.
    View().DeselectAll();
    View().AddToSelection(b);
    // The shape is already the last in the list, so bringing it forward has no effect and must
    // leave no empty undo step.
    Command(41024);
    EXPECT_EQ(0, m_page.GetUndoCount());
    // Sending it to the back does change the order: its index goes from 1 to 0, as one step.
    Command(41025);
    EXPECT_EQ(0, m_page.GetShapeIndex(b));
    EXPECT_EQ(1, m_page.GetUndoCount());

    View().AddToSelection(a);
    EXPECT_TRUE(Ask(41022).m_bEnabled);
    EXPECT_FALSE(Ask(41020).m_bEnabled);
    // The shape selected first sets the size: the other one's width goes from 50 to 30.
    Command(41022);
    EXPECT_EQ(b->GetRect().Width(), a->GetRect().Width());
    EXPECT_EQ(2, m_page.GetUndoCount());

    EXPECT_FALSE(Ask(41029).m_bEnabled);
    // Grouping replaces the two shapes by one on the page, so the count falls to 1. Ungrouping
    // below brings it back to 2.
    Command(41028);
    EXPECT_EQ(1, m_page.GetShapeCount());
    EXPECT_EQ(3, m_page.GetUndoCount());
    View().DeselectAll();
    View().AddToSelection(ShapeAtIndex(0));
    EXPECT_TRUE(Ask(41029).m_bEnabled);
    Command(41029);
    EXPECT_EQ(2, m_page.GetShapeCount());
    EXPECT_EQ(4, m_page.GetUndoCount());
    // The steps are undone in reverse order. The first undo puts the group back and the second
    // takes it apart again.
    m_page.Undo();
    EXPECT_EQ(1, m_page.GetShapeCount());
    m_page.Undo();
    EXPECT_EQ(2, m_page.GetShapeCount());
}

TEST_F(Commands, StatusPanesShowTheSelectionOrTheForm)
{
    RecordingCmdUI ui = Ask(41001);
    // With nothing selected the panes show the form: its size of 1000 x 800 and the position 0, 0.
    // The position text begins with a space and the size text does not.
    EXPECT_EQ(CString(L"1000, 800"), ui.m_strText);
    EXPECT_EQ(CString(L" 0, 0"), Ask(41000).m_strText);
    CFORectShape* a = AddRect(CRect(10, 20, 60, 40), kRed);
    View().AddToSelection(a);
    EXPECT_EQ(CString(L" 10, 20"), Ask(41000).m_strText);
    // Width and height come from the rectangle: 60 - 10 = 50 and 40 - 20 = 20.
    EXPECT_EQ(CString(L"50, 20"), Ask(41001).m_strText);
}

TEST_F(Commands, DefaultPropertyRecordsStartWithTheAttributeRecordAndKeepOneOfEachIdentifier)
{
    // The view starts with one record, the one found under identifier 5001. A second record of the
    // same identifier is refused by both ways of adding, and the count stays at 1.
    ASSERT_EQ(1, View().GetDefaultPropertyCount());
    CFOBaseProperties* pRecord = View().FindDefaultProperty(5001);
    ASSERT_NE(nullptr, pRecord);
    CFOCompProperties other;
    EXPECT_FALSE(View().AddDefaultProperty(&other));
    // The test keeps no pointer to this record, so it cannot delete it after the refusal. That is
    // left to the view.
    EXPECT_FALSE(View().AddDefaultPropertyOwned(new CFOCompProperties));
    EXPECT_EQ(1, View().GetDefaultPropertyCount());

    FO_VALUE red;
    red.m_nValueType = FO_VALUE_COLOR;
    red.m_crValue = RGB(255, 0, 0);
    EXPECT_TRUE(View().SetDefaultPropValue(P_ID_FILL_COLOR, red));
    CFORectShape* p = AddRect(CRect(10, 10, 40, 40), kBlue);
    // The rectangle was created blue. Applying the defaults overwrites that with the red set in
    // the record.
    View().ApplyDefaultProperties(p);
    EXPECT_EQ(RGB(255, 0, 0), p->GetDefaultProperty()->GetFillColor());

    View().RemoveAllDefaultProperties();
    EXPECT_EQ(nullptr, View().FindDefaultProperty(5001));
    // Once the records are removed the identifier is free again, so the same kind of record that
    // was refused above is now accepted.
    EXPECT_TRUE(View().AddDefaultPropertyOwned(new CFOCompProperties));
    EXPECT_EQ(1, View().GetDefaultPropertyCount());
}

TEST_F(Commands, LockAndUnlockSetTheSelectionsPropertyAsOneStepWithTheirCheckMarks)
{
    CFORectShape* a = AddRect(CRect(10, 10, 40, 40), kRed);
    CFORectShape* b = AddRect(CRect(60, 10, 90, 40), kBlue);
    // With no selection both commands are off. They come on as soon as shapes are selected.
    EXPECT_FALSE(Ask(41123).m_bEnabled);
    EXPECT_FALSE(Ask(41152).m_bEnabled);
    View().AddToSelection(a);
    View().AddToSelection(b);
    EXPECT_TRUE(Ask(41152).m_bEnabled);
    // The two check marks are opposites: unlock is checked while the shapes are unlocked, and lock
    // takes over once both are locked.
    EXPECT_EQ(0, Ask(41123).m_nCheck);
    EXPECT_EQ(1, Ask(41124).m_nCheck);
    Command(41123);
    EXPECT_TRUE(a->GetDefaultProperty()->IsLocked());
    EXPECT_TRUE(b->GetDefaultProperty()->IsLocked());
    // Two shapes were changed, yet there is one step to undo.
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(1, Ask(41123).m_nCheck);
    EXPECT_EQ(0, Ask(41124).m_nCheck);
    Command(41124);
    EXPECT_FALSE(a->GetDefaultProperty()->IsLocked());
    EXPECT_EQ(2, m_page.GetUndoCount());
}

TEST_F(Commands, CentreInFormMovesTheMovableSelectionAsOneStep)
{
    CFORectShape* a = AddRect(CRect(10, 10, 40, 40), kRed);
    CFORectShape* b = AddRect(CRect(60, 20, 90, 60), kBlue);
    View().AddToSelection(a);
    // A single movable shape is not enough for centring. The command needs two.
    EXPECT_FALSE(Ask(41018).m_bEnabled);
    View().AddToSelection(b);
    Command(41018);
    // The union 10..90 is centred in the form 0..1000.
    EXPECT_EQ(460, a->GetRect().left);
    // Both shapes move by the same amount, so their distance is kept. The union is 80 wide and
    // starts at (1000 - 80) / 2 = 460, a shift of 450, which takes the second shape from 60 to
    // 510.
    EXPECT_EQ(510, b->GetRect().left);
    EXPECT_EQ(10, a->GetRect().top);
    Command(41019);
    // Vertically the reference runs from the larger of the top edges of the
    // lowest and the highest-ending shape (20) to the smaller of their
    // bottom edges (40), so its middle 30 goes to the form's middle 400.
    EXPECT_EQ(10 + 370, a->GetRect().top);
    EXPECT_EQ(2, m_page.GetUndoCount());
}

TEST_F(Commands, NudgeFlipAndRotateEditOnlyTheShapesTheirProtectionsAllow)
{
    CFORectShape* a = AddRect(CRect(100, 100, 150, 140), kRed);
    CFORectShape* b = AddRect(CRect(200, 100, 260, 130), kBlue);
    // The locked shape stays in the selection. The commands remain enabled because of the other
    // one and have to pass over this one.
    b->GetDefaultProperty()->SetLocked(TRUE);
    View().AddToSelection(a);
    View().AddToSelection(b);
    EXPECT_TRUE(Ask(41089).m_bEnabled);
    EXPECT_TRUE(Ask(41116).m_bEnabled);
    EXPECT_TRUE(Ask(41118).m_bEnabled);

    Command(41089);
    EXPECT_EQ(CRect(99, 100, 149, 140), a->GetRect());
    EXPECT_EQ(CRect(200, 100, 260, 130), b->GetRect());
    {
        HeldKeys shift({VK_SHIFT});
        View().AddToSelection(b);
        // With Shift held a nudge moves by 6 instead of 1, so the top goes from 100 to 106. The
        // locked shape stays where it was.
        Command(41092);
    }
    EXPECT_EQ(CRect(99, 106, 149, 146), a->GetRect());
    EXPECT_EQ(CRect(200, 100, 260, 130), b->GetRect());
    EXPECT_EQ(2, m_page.GetUndoCount());

    View().AddToSelection(b);
    Command(41116);
    Command(41118);
    EXPECT_EQ(CRect(200, 100, 260, 130), b->GetRect());
    // Two nudges, a flip and a turn make four steps. Undoing all four must bring the first shape
    // back to exactly where it started.
    EXPECT_EQ(4, m_page.GetUndoCount());
    for (int i = 0; i < 4; ++i)
        m_page.Undo();
    EXPECT_EQ(CRect(100, 100, 150, 140), a->GetRect());

    // With every selected shape locked there is nothing to nudge, flip or
    // rotate.
    View().DeselectAll();
    View().AddToSelection(b);
    EXPECT_FALSE(Ask(41089).m_bEnabled);
    EXPECT_FALSE(Ask(41116).m_bEnabled);
    EXPECT_FALSE(Ask(41118).m_bEnabled);
    // The command is sent although it is disabled. The four undos emptied the stack, so a count of
    // 0 shows that no new step was made.
    Command(41089);
    EXPECT_EQ(CRect(200, 100, 260, 130), b->GetRect());
    EXPECT_EQ(0, m_page.GetUndoCount());
}

TEST_F(Commands, NudgeDeleteAndClearAllRepaintWhatTheyChanged)
{
    CFORectShape* a = AddRect(CRect(20, 20, 80, 80), kRed);
    // This point lies just right of the shape, whose edge is at 80. It is white now and must be
    // red after the nudge.
    EXPECT_EQ(kWhite, Pixel(83, 30));
    View().AddToSelection(a);
    {
        HeldKeys shift({VK_SHIFT});
        // A nudge of 6 to the right moves the shape from 20..80 to 26..86. That covers the point
        // at 83 and uncovers the one at 23, so both the new and the old area have to be repainted.
        Command(41090);
    }
    EXPECT_EQ(kRed, Pixel(83, 30));
    EXPECT_EQ(kWhite, Pixel(23, 30));

    Command(57632);
    EXPECT_EQ(kWhite, Pixel(50, 30));

    // A new shape goes where the deleted one was, so that clearing the page has something visible
    // to erase.
    AddRect(CRect(20, 20, 80, 80), kBlue);
    EXPECT_EQ(kBlue, Pixel(50, 30));
    Command(57633);
    EXPECT_EQ(kWhite, Pixel(50, 30));
}
