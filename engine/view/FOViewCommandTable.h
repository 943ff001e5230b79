// The editing view's own commands: their ids by name, and when each one is
// enabled and shows a check mark, read from a snapshot of the view's state.
// The rules sit in one table that needs no window, so they can be read and
// tested row by row; the view fills the snapshot, applies the answer and
// runs the command.
#pragma once

#include "framework/Types.h"

// Commands that arm the view's freehand tools, and the zoom steps.
enum
{
    FO_CMD_SELECT = 41057,
    FO_CMD_PEN = 41139,
    FO_CMD_CLOSED_FREEHAND = 41140,
    FO_CMD_ZOOM_OUT = 41132,
    FO_CMD_ZOOM_IN = 41133,
    FO_CMD_CONNECT = 41131,
};

// The rest of the view's own commands.
enum FO_VIEW_COMMAND : UINT
{
    FO_CMD_POSITION_PANE = 41000,
    FO_CMD_SIZE_PANE = 41001,
    FO_CMD_GRID = 41011,
    FO_CMD_ALIGN_LEFT = 41012,
    FO_CMD_ALIGN_RIGHT = 41013,
    FO_CMD_ALIGN_TOP = 41014,
    FO_CMD_ALIGN_BOTTOM = 41015,
    FO_CMD_ALIGN_CENTER = 41016,
    FO_CMD_ALIGN_MIDDLE = 41017,
    FO_CMD_CENTER_ACROSS = 41018,
    FO_CMD_CENTER_DOWN = 41019,
    FO_CMD_SPACE_ACROSS = 41020,
    FO_CMD_SPACE_DOWN = 41021,
    FO_CMD_SAME_WIDTH = 41022,
    FO_CMD_SAME_HEIGHT = 41023,
    FO_CMD_BRING_TO_FRONT = 41024,
    FO_CMD_SEND_TO_BACK = 41025,
    FO_CMD_BRING_FORWARD = 41026,
    FO_CMD_SEND_BACKWARD = 41027,
    FO_CMD_GROUP = 41028,
    FO_CMD_UNGROUP = 41029,
    FO_CMD_SAME_SIZE = 41033,
    FO_CMD_TAB_ORDER = 41034,
    FO_CMD_EXPORT = 41059,
    FO_CMD_NUDGE_LEFT = 41089,
    FO_CMD_NUDGE_RIGHT = 41090,
    FO_CMD_NUDGE_UP = 41091,
    FO_CMD_NUDGE_DOWN = 41092,
    FO_CMD_PAN = 41094,
    FO_CMD_MARGIN = 41096,
    FO_CMD_FLIP_ACROSS = 41116,
    FO_CMD_FLIP_DOWN = 41117,
    FO_CMD_ROTATE_LEFT = 41118,
    FO_CMD_ROTATE_RIGHT = 41119,
    FO_CMD_ROTATE_MODE = 41120,
    FO_CMD_EDIT_POINTS = 41121,
    FO_CMD_DESIGN_MODE = 41122,
    FO_CMD_LOCK = 41123,
    FO_CMD_UNLOCK = 41124,
    FO_CMD_ZOOM_50 = 41125,
    FO_CMD_ZOOM_75 = 41126,
    FO_CMD_ZOOM_100 = 41127,
    FO_CMD_ZOOM_150 = 41128,
    FO_CMD_ZOOM_200 = 41129,
    FO_CMD_SNAP_TO_GRID = 41141,
    FO_CMD_ZOOM_WHOLE_PAGE = 41144,
    FO_CMD_ZOOM_PAGE_WIDTH = 41145,
    FO_CMD_ZOOM_PAGE_HEIGHT = 41146,
    FO_CMD_ZOOM_SELECTION = 41147,
    FO_CMD_ZOOM_RECT = 41148,
    FO_CMD_PORTS = 41151,
    FO_CMD_SAVE_SELECTED = 41152,
    FO_CMD_APPEND_SHAPES = 41154,
    FO_CMD_GLUE = 41176,
    FO_CMD_EDIT_DELETE = 57632,
    FO_CMD_EDIT_CLEAR_ALL = 57633,
    FO_CMD_EDIT_COPY = 57634,
    FO_CMD_EDIT_CUT = 57635,
    FO_CMD_EDIT_PASTE = 57637,
    FO_CMD_EDIT_SELECT_ALL = 57642,
    FO_CMD_EDIT_UNDO = 57643,
    FO_CMD_EDIT_REDO = 57644,
};

// What the enabling and check rules read of the view.
struct FOViewCommandState
{
    BOOL bDesign = FALSE; // a page is shown and in design mode
    int nShapes = 0;
    BOOL bHasVisibleShape = FALSE;
    // The selection, and how many of it each of the view's filters passes.
    int nSelected = 0;
    int nMovable = 0;
    int nResizable = 0;
    int nRotatable = 0;
    int nCopyable = 0;
    int nDeletable = 0;
    int nLocked = 0;
    BOOL bGroupFirst = FALSE;         // the first selected shape is a group
    BOOL bFreelyRotatable = FALSE;    // a selected shape the rotate mode can turn
    BOOL bOffersEditPoints = FALSE;   // the first selected shape has points to edit
    BOOL bCanPaste = FALSE;
    BOOL bCanUndo = FALSE;
    BOOL bCanRedo = FALSE;
    // Modes and switches.
    BOOL bTabOrder = FALSE;
    BOOL bGrid = FALSE;
    BOOL bMargin = FALSE;
    BOOL bSnapToGrid = FALSE;
    BOOL bPorts = FALSE;
    BOOL bGlue = FALSE;
    BOOL bEditPoints = FALSE;
    BOOL bRotateMode = FALSE;
    BOOL bZoomRectArmed = FALSE;
    BOOL bPanArmed = FALSE;
    BOOL bIdle = FALSE;   // no tool armed and no drag under way
    int nCreateType = 0;  // the armed tool's shape type
    double dZoom = 1.0;
    double dMinZoom = 0.1;
    double dMaxZoom = 15.0;
};

// The answer for one command: each of Enable and SetCheck is called only
// when the rule has one.
struct FOViewCommandUI
{
    BOOL bHasEnable = FALSE;
    BOOL bEnable = FALSE;
    BOOL bHasCheck = FALSE;
    BOOL bCheck = FALSE;
};

class CFOViewCommandTable
{
public:
    // Whether the id is one of the view's own commands in the table.
    static BOOL Has(UINT nId);
    // FALSE for an id the table does not hold.
    static BOOL Update(UINT nId, const FOViewCommandState& state, FOViewCommandUI& ui);
};
