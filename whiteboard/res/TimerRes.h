// Resource and control ids of the meeting timer: its desk-bar pane, the
// "Timer Settings" dialog, the picture dialog's preview panel and the
// display's commands.
#pragma once

// Dialogs.
#define IDD_BEGIN_MEETING 101
#define IDD_MEETING_ADVANCED 169
#define IDD_BMP_PREVIEW 9000

// Button pictures of the pane.
#define IDB_MEETING_BREAK 194
#define IDB_MEETING_START 201

// Strings.
#define IDS_MEETING_IMAGE_FILTER 26030

// Meeting-timer pane (dialog 101); its header marker is the desk bar's
// shared IDC_PANE_HEADER (1241).
#define IDC_MEETING_SHOW_BACKGROUND 1103
#define IDC_MEETING_IMAGE_PATH 1104
#define IDC_MEETING_OPTION_1109 1109
#define IDC_MEETING_MINUTES 1110
#define IDC_MEETING_AT_TIME 1111
#define IDC_MEETING_AFTER_MINUTES 1112
#define IDC_MEETING_START 1113
#define IDC_MEETING_SPIN 1114
#define IDC_MEETING_TIME 1115
#define IDC_MEETING_MINUTES_LABEL 1119
#define IDC_MEETING_BREAK 1120
#define IDC_MEETING_SETTINGS 1121
#define IDC_MEETING_FADED_DESKTOP 1173
#define IDC_MEETING_IMAGE_FILE 1174
#define IDC_MEETING_BEGIN_LABEL 1199
#define IDC_MEETING_COUNT_UP 1200
#define IDC_MEETING_COUNT_DOWN 1201
#define IDC_MEETING_LINE 20080

// "Timer Settings" (dialog 169).
#define IDC_ADV_SHOW_ELAPSED 1131
#define IDC_ADV_STOP_MUSIC 1132
#define IDC_ADV_TRANSPARENCY 1134
#define IDC_ADV_STRETCH 1135
#define IDC_ADV_POSITION_FIRST 1137
#define IDC_ADV_POSITION_LAST 1145
#define IDC_ADV_TRANSPARENCY_LABEL 1155
#define IDC_ADV_POSITION_LABEL 1156
#define IDC_ADV_LINE_1 20079
#define IDC_ADV_LINE_2 20080

// Picture dialog's preview panel (template 9000).
#define IDC_BMP_PREVIEW 9001
#define IDC_BMP_WIDTH 9002
#define IDC_BMP_HEIGHT 9003
#define IDC_BMP_EXTRA 9004
#define IDC_BMP_SIZE 9005
#define IDC_BMP_SHOW_PREVIEW 9006

// Commands of the display's pop-up menu ("Clock", pop-up 7 of menu 353).
#define ID_CLOCK_STOP_TIMING 34046
#define ID_CLOCK_HIDE_CONTINUE 34047
#define ID_CLOCK_RESET 34048
