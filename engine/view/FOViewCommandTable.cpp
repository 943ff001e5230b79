/*
 * Answers, for a command id and a snapshot of the view's state, whether the command is enabled and
 * whether it shows a check mark. Each row of one constant table pairs an id with up to two small
 * predicates over the snapshot; a lookup finds the row and the update runs the predicates that are
 * set. Nothing here keeps state or touches a window, so an answer depends on the id and the
 * snapshot alone. The caller must fill the snapshot afresh before asking, since the counts and
 * flags in it are taken as they stand.
 */
#include "engine/view/FOViewCommandTable.h"

namespace {
typedef FOViewCommandState S;
typedef BOOL (*Rule)(const S&);

// One command's rules. They are plain function pointers, so a lambda used in the table must
// capture nothing and read all it needs from the snapshot.
struct Row
{
    UINT nId;
    Rule enable; // null: the item's enabling is left alone
    Rule check;  // null: the item's check mark is left alone
};

BOOL Design(const S& s) { return s.bDesign; }
BOOL Always(const S&) { return TRUE; }
// The thresholds follow what the edit needs: two shapes to align or match, three to space out, one
// to nudge, flip or turn. They count the shapes a filter passes, so three selected shapes of which
// one is movable leave aligning disabled.
BOOL DesignTwoMovable(const S& s) { return s.bDesign && s.nMovable > 1; }
BOOL DesignMovable(const S& s) { return s.bDesign && s.nMovable > 0; }
BOOL DesignTwoResizable(const S& s) { return s.bDesign && s.nResizable >= 2; }
BOOL DesignResizable(const S& s) { return s.bDesign && s.nResizable >= 1; }
BOOL DesignThreeMovable(const S& s) { return s.bDesign && s.nMovable >= 3; }
BOOL DesignSelected(const S& s) { return s.bDesign && s.nSelected > 0; }
BOOL DesignRotatable(const S& s) { return s.bDesign && s.nRotatable >= 1; }
BOOL Selected(const S& s) { return s.nSelected > 0; }
// The test for a selection is needed because with nothing selected 0 == 0 would put a check mark
// on Lock. With three selected and two locked this is false, so the mark goes to Unlock instead.
BOOL AllLocked(const S& s) { return s.nSelected > 0 && s.nLocked == s.nSelected; }
// The percentage is cut to a whole number, not rounded: a zoom of 0.755 gives 75 and checks the
// 75% item, while 0.745 gives 74 and checks none. It is a template so that each percentage yields
// a function of the Rule type.
template <int Percent> BOOL ZoomIs(const S& s) { return static_cast<int>(s.dZoom * 100) == Percent; }
// Both ends count as inside. The zoom step rules pass the zoom the step would lead to: with a
// maximum of 15, a zoom of 12 may still go in to 15, but 12.5 may not, as it would reach 15.625.
BOOL InZoomRange(const S& s, double d) { return d >= s.dMinZoom && d <= s.dMaxZoom; }

// Find returns the first row with a matching id, so an id must appear once; the order of the rows
// has no other effect. A row with two nulls still makes its id known to Has and Update.
const Row kRows[] = {
    { FO_CMD_ALIGN_LEFT, DesignTwoMovable, nullptr },
    { FO_CMD_ALIGN_RIGHT, DesignTwoMovable, nullptr },
    { FO_CMD_ALIGN_TOP, DesignTwoMovable, nullptr },
    { FO_CMD_ALIGN_BOTTOM, DesignTwoMovable, nullptr },
    { FO_CMD_ALIGN_CENTER, DesignTwoMovable, nullptr },
    { FO_CMD_ALIGN_MIDDLE, DesignTwoMovable, nullptr },
    { FO_CMD_CENTER_ACROSS, DesignTwoMovable, nullptr },
    { FO_CMD_CENTER_DOWN, DesignTwoMovable, nullptr },
    { FO_CMD_SAME_WIDTH, DesignTwoResizable, nullptr },
    { FO_CMD_SAME_HEIGHT, DesignTwoResizable, nullptr },
    { FO_CMD_SAME_SIZE, DesignTwoResizable, nullptr },
    { FO_CMD_SPACE_ACROSS, DesignThreeMovable, nullptr },
    { FO_CMD_SPACE_DOWN, DesignThreeMovable, nullptr },
    { FO_CMD_BRING_TO_FRONT, DesignSelected, nullptr },
    { FO_CMD_SEND_TO_BACK, DesignSelected, nullptr },
    { FO_CMD_BRING_FORWARD, DesignSelected, nullptr },
    { FO_CMD_SEND_BACKWARD, DesignSelected, nullptr },
    { FO_CMD_FLIP_ACROSS, DesignResizable, nullptr },
    { FO_CMD_FLIP_DOWN, DesignResizable, nullptr },
    { FO_CMD_ROTATE_LEFT, DesignRotatable, nullptr },
    { FO_CMD_ROTATE_RIGHT, DesignRotatable, nullptr },
    { FO_CMD_GROUP, [](const S& s) -> BOOL { return s.bDesign && s.nSelected > 1; }, nullptr },
    { FO_CMD_UNGROUP, [](const S& s) -> BOOL { return s.bDesign && s.bGroupFirst; }, nullptr },
    { FO_CMD_LOCK, DesignSelected, AllLocked },
    { FO_CMD_UNLOCK, DesignSelected, [](const S& s) -> BOOL { return s.nSelected > 0 && !AllLocked(s); } },
    { FO_CMD_EXPORT, Always, nullptr },
    { FO_CMD_APPEND_SHAPES, Always, nullptr },
    { FO_CMD_SAVE_SELECTED, Selected, nullptr },
    { FO_CMD_ROTATE_MODE, [](const S& s) -> BOOL { return s.bDesign && s.bFreelyRotatable; },
      [](const S& s) { return s.bRotateMode; } },
    { FO_CMD_ZOOM_50, nullptr, ZoomIs<50> },
    { FO_CMD_ZOOM_75, nullptr, ZoomIs<75> },
    { FO_CMD_ZOOM_100, nullptr, ZoomIs<100> },
    { FO_CMD_ZOOM_150, nullptr, ZoomIs<150> },
    { FO_CMD_ZOOM_200, nullptr, ZoomIs<200> },
    { FO_CMD_EDIT_SELECT_ALL, [](const S& s) -> BOOL { return s.bDesign && s.bHasVisibleShape; }, nullptr },
    { FO_CMD_EDIT_COPY, [](const S& s) -> BOOL { return s.nCopyable > 0; }, nullptr },
    { FO_CMD_EDIT_CUT, [](const S& s) -> BOOL { return s.nCopyable > 0; }, nullptr },
    { FO_CMD_EDIT_PASTE, [](const S& s) { return s.bCanPaste; }, nullptr },
    { FO_CMD_EDIT_DELETE, [](const S& s) -> BOOL { return s.bDesign && s.nDeletable > 0; }, nullptr },
    { FO_CMD_EDIT_CLEAR_ALL, [](const S& s) -> BOOL { return s.bDesign && s.nShapes > 0; }, nullptr },
    { FO_CMD_EDIT_UNDO, [](const S& s) -> BOOL { return s.bDesign && s.bCanUndo; }, nullptr },
    { FO_CMD_EDIT_REDO, [](const S& s) -> BOOL { return s.bDesign && s.bCanRedo; }, nullptr },
    { FO_CMD_TAB_ORDER, Design, [](const S& s) { return s.bTabOrder; } },
    { FO_CMD_GRID, Design, [](const S& s) { return s.bGrid; } },
    { FO_CMD_MARGIN, Design, [](const S& s) { return s.bMargin; } },
    { FO_CMD_SNAP_TO_GRID, Design, [](const S& s) { return s.bSnapToGrid; } },
    { FO_CMD_PORTS, Design, [](const S& s) { return s.bPorts; } },
    { FO_CMD_GLUE, Design, [](const S& s) { return s.bGlue; } },
    { FO_CMD_DESIGN_MODE, nullptr, Design },
    { FO_CMD_ZOOM_OUT, [](const S& s) { return InZoomRange(s, s.dZoom / 1.25); }, nullptr },
    { FO_CMD_ZOOM_IN, [](const S& s) { return InZoomRange(s, s.dZoom * 1.25); }, nullptr },
    { FO_CMD_ZOOM_SELECTION, Selected, nullptr },
    { FO_CMD_ZOOM_RECT, nullptr, [](const S& s) { return s.bZoomRectArmed; } },
    { FO_CMD_PAN, Design, [](const S& s) { return s.bPanArmed; } },
    { FO_CMD_NUDGE_LEFT, DesignMovable, nullptr },
    { FO_CMD_NUDGE_RIGHT, DesignMovable, nullptr },
    { FO_CMD_NUDGE_UP, DesignMovable, nullptr },
    { FO_CMD_NUDGE_DOWN, DesignMovable, nullptr },
    { FO_CMD_EDIT_POINTS, [](const S& s) -> BOOL { return s.nSelected == 1 && s.bOffersEditPoints; },
      [](const S& s) { return s.bEditPoints; } },
    { FO_CMD_ZOOM_WHOLE_PAGE, Always, nullptr },
    { FO_CMD_ZOOM_PAGE_WIDTH, Always, nullptr },
    { FO_CMD_ZOOM_PAGE_HEIGHT, Always, nullptr },
    { FO_CMD_SELECT, Design, [](const S& s) -> BOOL { return s.nCreateType == 0 && s.bIdle; } },
    { FO_CMD_PEN, Design, [](const S& s) -> BOOL { return s.nCreateType == 37; } },
    { FO_CMD_CLOSED_FREEHAND, Design, [](const S& s) -> BOOL { return s.nCreateType == 38; } },
    // The panes show text only.
    { FO_CMD_POSITION_PANE, nullptr, nullptr },
    { FO_CMD_SIZE_PANE, nullptr, nullptr },
};

// Returns a pointer into the constant table, valid for the whole run, or null for an id without a
// row.
const Row* Find(UINT nId)
{
    for (const Row& row : kRows)
        if (row.nId == nId)
            return &row;
    return nullptr;
}
}

BOOL CFOViewCommandTable::Has(UINT nId)
{
    return Find(nId) != nullptr;
}

BOOL CFOViewCommandTable::Update(UINT nId, const FOViewCommandState& state, FOViewCommandUI& ui)
{
    const Row* pRow = Find(nId);
    // Cleared before the lookup is tested, so a structure the caller reuses carries nothing over
    // from the last command, even when the id is unknown.
    ui = FOViewCommandUI();
    if (!pRow)
        return FALSE;
    // The flag beside the answer keeps "no rule" apart from "disabled", so the caller can leave
    // the item's state alone.
    if (pRow->enable)
    {
        ui.bHasEnable = TRUE;
        ui.bEnable = pRow->enable(state);
    }
    if (pRow->check)
    {
        ui.bHasCheck = TRUE;
        ui.bCheck = pRow->check(state);
    }
    return TRUE;
}
