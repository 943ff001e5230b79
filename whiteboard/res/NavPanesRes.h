// Resource, control and command ids of the desk bar's page navigator,
// quick-launch and music panes.
#pragma once

// Page navigator: its tool bar (images and hot images), the bar and the
// thumbnail window.
#define IDR_NAVPANE_BAR 178
#define IDB_NAVPANE_BAR_HOT 180
#define IDC_NAVPANE_BAR 122
#define IDC_NAVPANE_THUMBS 121

// Quick launch.
#define IDR_TASKS_BAR 185
#define IDB_TASKS_BAR_HOT 198
#define IDC_TASKS_LIST 500
#define IDC_TASKS_BAR 501
#define IDD_ADD_URL 20169
#define IDC_URL_LABEL 20102
#define IDC_URL_TITLE_LABEL 20103
#define IDC_URL_EDIT 21057
#define IDC_URL_TITLE_EDIT 21088

// Music.
#define IDR_MUSIC_BAR 187
#define IDB_MUSIC_BAR_HOT 197
#define IDB_MUSIC_PAUSE 191
#define IDB_MUSIC_PLAY 192
#define IDB_MUSIC_LIST 193
#define IDC_MUSIC_BAR 502
#define IDC_MUSIC_LIST 504
#define IDD_MUSIC 104
#define IDC_MUSIC_PLAY 1175
#define IDC_MUSIC_REPEAT 1176
#define IDC_MUSIC_VOLUME 1177

// Commands of the panes' tool bars and context menus.
#define ID_NAV_ADD_PAGE 41067
#define ID_NAV_REMOVE_PAGE 41068
#define ID_NAV_PAGE_CAPTION 41069
#define ID_NAV_BACKGROUND 33791
#define ID_NAV_EXPORT 34032
#define ID_TASKS_ADD 33792
#define ID_TASKS_REMOVE 33793
#define ID_TASKS_ADD_URL 33794
#define ID_TASKS_OPEN 34050
#define ID_MUSIC_ADD 33795
#define ID_MUSIC_REMOVE 33796
#define ID_MUSIC_PLAY 34049
#define ID_LIST_MOVE_UP 33811
#define ID_LIST_MOVE_DOWN 33786

// Strings.
#define IDS_TASKS_FILTER 26028
#define IDS_MUSIC_FILTER 26029
