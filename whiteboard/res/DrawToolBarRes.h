// Resource and command ids of the floating drawing tool bar, its tool bars,
// its pickers and the text-format bar.
#pragma once

#define IDD_DRAWTOOLBAR 303
#define IDC_COLOR_BAR 1218

// Tool-bar button strips (16 x 16 per button) and their hot images.
#define IDR_DRAWTOOLS_BAR 275
#define IDB_DRAWTOOLS_HOT 283
#define IDR_BOARD_BAR 321
#define IDB_BOARD_HOT 322
#define IDR_LINEFORMAT_BAR 319
#define IDB_LINEFORMAT_HOT 324
#define IDR_ATTENTION1_BAR 190
#define IDB_ATTENTION1_HOT 196
#define IDR_ATTENTION2_BAR 318
// A strip of its own: the board bar's strip (321) under the pointer showed
// the board's commands on the zoom and capture buttons.
#define IDB_ATTENTION2_HOT 320
// The text-format bar's strip (16 x 15 per button).
#define IDR_FONT_BAR 151

// The arrow-style pictures (64 x 22), in the order of the arrow styles.
#define IDB_ARROW_PLAIN 267
#define IDB_ARROW_DIAMOND 268
#define IDB_ARROW_OPEN 269
#define IDB_ARROW_LARGE 270
#define IDB_ARROW_TRIANGLE 293
#define IDB_ARROW_TRIANGLES 271
#define IDB_ARROW_DIAMONDS 272
#define IDB_ARROW_OPENS 266
#define IDB_ARROW_CIRCLE 294

#define ID_LINE_WIDTH 34059
#define ID_LINE_TYPE 34060
#define ID_SCREEN_CAPTURE 34065
#define ID_WINDOWS_DRAWING 34068
#define ID_TRANSPARENCY_SLIDER 34071
#define ID_BRUSH_UPWARD 34072
#define ID_BRUSH_DOWNWARD 34073
#define ID_BRUSH_CROSS 34074
#define ID_SWITCH_DISPLAY_MODE 34083
#define ID_SHOW_ATTENTION_TOOLS 34084
#define ID_LOCK_TOOLBOX 34118
#define ID_BRUSH_HIGHLIGHTER 34127
#define ID_DRAWBAR_UNDO 57643
#define ID_DRAWBAR_REDO 57644

// Messages of the image-type picker to its owner: wParam the cell's value,
// lParam the picker id.
#define WM_IMAGETYPE_CHOSEN 2174
#define WM_IMAGETYPE_CANCELLED 2175
#define WM_IMAGETYPE_CUSTOM 2176
// The picker id of the arrow-style picker.
#define ARROW_STYLE_PICKER_ID 3
