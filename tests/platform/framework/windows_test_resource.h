// Ids of the window tests' dialogs, menus and strings (windows_test.rc).
#pragma once

// Plain preprocessor constants, so a resource script and C++ code can include the same numbers;
// controls count from 1001, commands from 40001 and strings from 300, with no value used twice.
#define IDD_VALUES 100
#define IDD_PANEL 101
#define IDR_TEST_MENU 200

#define IDC_COUNT 1001
#define IDC_NAME 1002
#define IDC_SCALE 1003
#define IDC_ENABLED 1004
#define IDC_RED 1005
#define IDC_GREEN 1006
#define IDC_BLUE 1007
#define IDC_SHAPE 1008
#define IDC_TOOLS 1009
#define IDC_LEVEL 1010
#define IDC_NOTE 1011

#define ID_HANDLED 40001
#define ID_UNHANDLED 40002
#define ID_CHECKED 40003
#define ID_TEXT 40004
#define ID_RADIO 40005
#define ID_DISABLED 40006
#define ID_SUB 40007

#define IDS_GREETING 300
#define IDS_STATUS 301
