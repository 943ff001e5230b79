// Resource identifiers of the tool box (ToolBoxRes.rc, included from
// EngineRes.rc).
#pragma once

// The picture of a new item, and the header icon of a page (a tray: not the
// sheet that 28040, the tab and form page icon, shows).
#define IDI_FO_TOOLBOX_ITEM 28032
#define IDI_FO_TOOLBOX_PAGE 28041
// The cursor of an item being dragged.
#define IDC_FO_TOOLBOX_DRAG 28271

#define IDS_FO_TOOLBOX_RELOAD_FAILED 28170
#define IDS_FO_TOOLBOX_OPEN_FAILED 28171
#define IDS_FO_TOOLBOX_CLEAR_ASK 28172
#define IDS_FO_TOOLBOX_NEW_PAGE 28067
#define IDS_FO_TOOLBOX_SHAPE_FILTER 28190
#define IDS_FO_TOOLBOX_FILE_FILTER 28387
// Said when a page could not be written to its file.
#define IDS_FO_TOOLBOX_SAVE_FAILED 28440

// The tool box's context menus: pop-up 0 "ToolBox" (the pages), pop-up 1
// "Items" (the items of the open page).
#define IDR_FO_TOOLBOX_MENU 28049
#define FO_TOOLBOX_MENU_PAGES 0
#define FO_TOOLBOX_MENU_ITEMS 1

// Commands of the two menus.
#define ID_FO_TOOLBOX_OPEN 41071
#define ID_FO_TOOLBOX_NEW 41072
#define ID_FO_TOOLBOX_SAVE 41073
#define ID_FO_ITEM_NEW 41074
#define ID_FO_ITEM_FROM_ICON 41075
#define ID_FO_ITEM_DELETE 41076
#define ID_FO_ITEM_EDIT_ICON 41077
#define ID_FO_ITEM_LOAD_ICON 41078
#define ID_FO_ITEM_COPY 41079
#define ID_FO_ITEM_PASTE 41080
#define ID_FO_ITEM_TYPE_NAME 41081
#define ID_FO_TOOLBOX_CLOSE 41100
#define ID_FO_TOOLBOX_SAVE_AS 41101
#define ID_FO_ITEM_EXTRA_DATA 41153
#define ID_FO_VIEW_ICONS_NAMES 41169
#define ID_FO_VIEW_ICONS_DETAILS 41170
#define ID_FO_VIEW_NAMES_ONLY 41171

// The type-and-name dialog.
#define IDD_FO_TYPE_VALUE 28033
#define IDC_FO_TYPE_VALUE 28224
#define IDC_FO_TYPE_NAME 28287
#define IDC_FO_TYPE_PROMPT 28386
