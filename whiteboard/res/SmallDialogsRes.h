// Resource ids of the program's small dialogs: the About box, the page-size
// dialog and the tip dialog.
#pragma once

#define IDD_ABOUTBOX 20102
#define IDC_ABOUT_ICON 24107
#define IDC_ABOUT_VERSION 24105
#define IDC_ABOUT_NOTICE 24106
#define IDC_ABOUT_WEB 20096
#define IDC_ABOUT_MAIL 20097
#define IDS_ABOUT_MAIL 20099

#define IDD_RESIZE_CANVAS 368
#define IDC_CANVAS_WIDTH_LABEL 1240
#define IDC_CANVAS_WIDTH 1235
#define IDC_CANVAS_WIDTH_SPIN 1237
#define IDC_CANVAS_HEIGHT_LABEL 1239
#define IDC_CANVAS_HEIGHT 1236
#define IDC_CANVAS_HEIGHT_SPIN 1238

#define IDD_TIPS 354
#define IDC_TIPS_HEADER 1000
#define IDC_TIPS_TEXT 1102
#define IDC_TIPS_DONT_PROMPT 1001
#define IDB_TIPS_HEADER 355
