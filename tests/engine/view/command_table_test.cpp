// The editing view's command table without a window: for a state of the
// view, which commands are enabled and which show a check mark, and which
// leave either alone.
#include "engine/view/FOViewCommandTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// What a row expects of the enabled state or of the check mark. The third value is separate from
// off: the table must not set that part at all, so the menu item keeps what it had.
enum Expect
{
    kOff,
    kOn,
    kUntouched,
};

// Runs the table for one command and compares both halves of the answer. The value of a flag is
// compared just when the row expects it to be set, because it means nothing otherwise. The ASSERT
// leaves this helper alone, so the remaining rows still run.
void ExpectUI(UINT nId, const FOViewCommandState& state, Expect enable, Expect check, const char* what)
{
    FOViewCommandUI ui;
    ASSERT_TRUE(CFOViewCommandTable::Update(nId, state, ui)) << nId << " " << what;
    // The double negation turns a BOOL, which may hold any nonzero number for true, into a bool
    // that compares properly.
    EXPECT_EQ(enable != kUntouched, !!ui.bHasEnable) << nId << " " << what;
    if (enable != kUntouched)
        EXPECT_EQ(enable == kOn, !!ui.bEnable) << nId << " " << what;
    EXPECT_EQ(check != kUntouched, !!ui.bHasCheck) << nId << " " << what;
    if (check != kUntouched)
        EXPECT_EQ(check == kOn, !!ui.bCheck) << nId << " " << what;
}

// The starting point of each row: a default state with design mode on. A row changes the fields it
// is about, and may switch design mode off again.
FOViewCommandState Design()
{
    FOViewCommandState s;
    s.bDesign = TRUE;
    return s;
}
}

TEST(CFOViewCommandTable, CommandsEnableAndCheckFromTheViewsState)
{
    // One case: a text for the failure message, the command, a change to the starting state, and
    // the two expected results.
    struct Row
    {
        const char* what;
        UINT nId;
        // The rows pass lambdas with an auto parameter, and this type fixes that parameter to a
        // reference, so their changes reach the state the loop made.
        std::function<void(FOViewCommandState&)> set;
        Expect enable;
        Expect check;
    };
    // Many rows sit on both sides of a limit: aligning is off with one movable shape and on with
    // two. Others set a second count to show which one matters. Spacing has three selected but two
    // movable and stays off, so the movable ones count. Zooming in is on at 12.0 and off at 12.1.
    // Zooming out is already off at 0.6 with a minimum of 0.5, so the limit takes the next step
    // into account and not just the current scale.
    const Row rows[] = {
        // Selection counts at the edge of each rule.
        { "one movable shape cannot be aligned", FO_CMD_ALIGN_LEFT, [](auto& s) { s.nMovable = 1; }, kOff, kUntouched },
        { "two movable shapes can", FO_CMD_ALIGN_MIDDLE, [](auto& s) { s.nMovable = 2; }, kOn, kUntouched },
        { "not outside design mode", FO_CMD_ALIGN_TOP, [](auto& s) { s.nMovable = 2; s.bDesign = FALSE; }, kOff,
          kUntouched },
        { "centring needs two movable", FO_CMD_CENTER_DOWN, [](auto& s) { s.nMovable = 2; }, kOn, kUntouched },
        { "spacing needs three movable", FO_CMD_SPACE_ACROSS, [](auto& s) { s.nMovable = 2; s.nSelected = 3; }, kOff,
          kUntouched },
        { "spacing with three", FO_CMD_SPACE_DOWN, [](auto& s) { s.nMovable = 3; }, kOn, kUntouched },
        { "same size counts resizable shapes", FO_CMD_SAME_SIZE, [](auto& s) { s.nResizable = 1; s.nSelected = 2; },
          kOff, kUntouched },
        { "same width with two resizable", FO_CMD_SAME_WIDTH, [](auto& s) { s.nResizable = 2; }, kOn, kUntouched },
        { "a flip needs one resizable", FO_CMD_FLIP_ACROSS, [](auto& s) { s.nResizable = 1; }, kOn, kUntouched },
        { "a quarter turn needs one rotatable", FO_CMD_ROTATE_RIGHT, [](auto& s) { s.nSelected = 1; }, kOff,
          kUntouched },
        { "ordering needs a selection", FO_CMD_SEND_BACKWARD, [](auto& s) { s.nSelected = 1; }, kOn, kUntouched },
        { "grouping needs two", FO_CMD_GROUP, [](auto& s) { s.nSelected = 1; }, kOff, kUntouched },
        { "ungrouping needs a group first", FO_CMD_UNGROUP, [](auto& s) { s.nSelected = 2; s.bGroupFirst = TRUE; },
          kOn, kUntouched },
        // Lock and unlock check opposite states of the selection.
        { "all locked: lock checked", FO_CMD_LOCK, [](auto& s) { s.nSelected = 2; s.nLocked = 2; }, kOn, kOn },
        { "all locked: unlock not checked", FO_CMD_UNLOCK, [](auto& s) { s.nSelected = 2; s.nLocked = 2; }, kOn,
          kOff },
        { "some locked: unlock checked", FO_CMD_UNLOCK, [](auto& s) { s.nSelected = 2; s.nLocked = 1; }, kOn, kOn },
        { "nothing selected: neither", FO_CMD_LOCK, [](auto&) {}, kOff, kOff },
        // Editing.
        { "select all needs a visible shape", FO_CMD_EDIT_SELECT_ALL, [](auto& s) { s.nShapes = 3; }, kOff,
          kUntouched },
        { "copy needs a copyable shape, design or not", FO_CMD_EDIT_COPY,
          [](auto& s) { s.bDesign = FALSE; s.nCopyable = 1; }, kOn, kUntouched },
        { "delete needs a deletable shape", FO_CMD_EDIT_DELETE, [](auto& s) { s.nSelected = 1; }, kOff, kUntouched },
        { "clear all needs a shape", FO_CMD_EDIT_CLEAR_ALL, [](auto& s) { s.nShapes = 1; }, kOn, kUntouched },
        { "undo with a step", FO_CMD_EDIT_UNDO, [](auto& s) { s.bCanUndo = TRUE; }, kOn, kUntouched },
        { "redo outside design mode", FO_CMD_EDIT_REDO, [](auto& s) { s.bCanRedo = TRUE; s.bDesign = FALSE; }, kOff,
          kUntouched },
        { "paste follows the clipboard", FO_CMD_EDIT_PASTE, [](auto& s) { s.bDesign = FALSE; s.bCanPaste = TRUE; },
          kOn, kUntouched },
        // Switches check their state.
        { "grid shown", FO_CMD_GRID, [](auto& s) { s.bGrid = TRUE; }, kOn, kOn },
        { "glue off", FO_CMD_GLUE, [](auto&) {}, kOn, kOff },
        { "design mode only checks", FO_CMD_DESIGN_MODE, [](auto&) {}, kUntouched, kOn },
        { "pan armed", FO_CMD_PAN, [](auto& s) { s.bPanArmed = TRUE; }, kOn, kOn },
        { "zoom rectangle only checks", FO_CMD_ZOOM_RECT, [](auto& s) { s.bZoomRectArmed = TRUE; }, kUntouched,
          kOn },
        { "rotate mode needs a freely rotatable shape", FO_CMD_ROTATE_MODE,
          [](auto& s) { s.nSelected = 1; s.bRotateMode = TRUE; }, kOff, kOn },
        { "edit points with one shape that has them", FO_CMD_EDIT_POINTS,
          [](auto& s) { s.nSelected = 1; s.bOffersEditPoints = TRUE; }, kOn, kOff },
        // Zoom: the steps stay within the bounds; the percent items check.
        { "zoom in below the top", FO_CMD_ZOOM_IN, [](auto& s) { s.dZoom = 12.0; }, kOn, kUntouched },
        { "zoom in at the top", FO_CMD_ZOOM_IN, [](auto& s) { s.dZoom = 12.1; }, kOff, kUntouched },
        { "zoom out at the bottom", FO_CMD_ZOOM_OUT, [](auto& s) { s.dMinZoom = 0.5; s.dZoom = 0.6; }, kOff,
          kUntouched },
        { "150 % checked", FO_CMD_ZOOM_150, [](auto& s) { s.dZoom = 1.5; }, kUntouched, kOn },
        { "100 % not at 150 %", FO_CMD_ZOOM_100, [](auto& s) { s.dZoom = 1.5; }, kUntouched, kOff },
        { "whole page always", FO_CMD_ZOOM_WHOLE_PAGE, [](auto& s) { s.bDesign = FALSE; }, kOn, kUntouched },
        // Tools.
        { "select checked when idle with no tool", FO_CMD_SELECT, [](auto& s) { s.bIdle = TRUE; }, kOn, kOn },
        { "select not checked with a tool", FO_CMD_SELECT, [](auto& s) { s.bIdle = TRUE; s.nCreateType = 37; }, kOn,
          kOff },
        { "pen checked with type 37", FO_CMD_PEN, [](auto& s) { s.nCreateType = 37; }, kOn, kOn },
        { "closed freehand with type 38", FO_CMD_CLOSED_FREEHAND, [](auto& s) { s.nCreateType = 38; }, kOn, kOn },
        { "the panes only show text", FO_CMD_POSITION_PANE, [](auto&) {}, kUntouched, kUntouched },
    };
    for (const Row& row : rows)
    {
        // The state is built anew for each row, so no row depends on the one before it and rows
        // can be added or moved freely.
        FOViewCommandState s = Design();
        // The row's change comes after the design mode default, otherwise a row could not turn
        // that mode off.
        row.set(s);
        ExpectUI(row.nId, s, row.enable, row.check, row.what);
    }
}

// An id the table does not hold must be refused by both Has and Update, so a caller can pass it on
// to someone else.
TEST(CFOViewCommandTable, OtherIdsAreNotTheTables)
{
    FOViewCommandUI ui;
    // The flag is set beforehand to show that Update clears the result even when it returns FALSE.
    // Without that, a caller reusing one result object could apply the answer for an earlier
    // command to this one.
    ui.bHasEnable = TRUE;
    EXPECT_FALSE(CFOViewCommandTable::Has(41138));
    EXPECT_FALSE(CFOViewCommandTable::Update(41138, FOViewCommandState(), ui));
    EXPECT_FALSE(ui.bHasEnable);
    // A known command is checked too, so a Has that refused everything would not pass.
    EXPECT_TRUE(CFOViewCommandTable::Has(FO_CMD_LOCK));
}
