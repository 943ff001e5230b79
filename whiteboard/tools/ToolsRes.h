// Resource and command identifiers of the presentation tools.
#pragma once

// The close button's picture (48 x 48) in the spotlight's and the curtain's corner.
#define IDB_TOOL_CLOSE 223
// The close button's command.
#define IDC_TOOL_CLOSE 507

// Commands of the tool windows' pop-up menus.
#define ID_TOOL_CLOSE 34023
#define ID_TRANSPARENCY_OPAQUE 34025
#define ID_TRANSPARENCY_50 34026
#define ID_TRANSPARENCY_80 34027
#define ID_TRANSPARENCY_30 34028
#define ID_TOOL_COLOR_BLACK 34085
#define ID_COLOR_GRAY 34086
#define ID_COLOR_NAVY 34087
#define ID_SHAPE_RECTANGLE 34089
#define ID_SHAPE_ELLIPSE 34091
#define ID_CURTAIN_VERTICAL 34093
#define ID_CURTAIN_HORIZONTAL 34094
#define ID_CURTAIN_STANDARD 34095
#define ID_SAVE_AS_DEFAULTS 34096

// Pop-ups of the main frame's pop-up menu, by position.
#define POPUP_CLOSE_PROJECTOR 6
#define POPUP_SPOTLIGHT 18
#define POPUP_CURTAIN 19
#define POPUP_ARROW_TOOL 20
