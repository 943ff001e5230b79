// Resource identifiers of the calendar's and the tab shape's resources
// (TabCalendar.rc): the names of the weekdays and months, the tab page icon
// and the Tab dialog.
#pragma once

// "Sun" ... "Sat" are IDS_FO_SUNDAY + 0 ... 6.
#define IDS_FO_SUNDAY 28048
#define IDS_FO_MONDAY 28049
#define IDS_FO_TUESDAY 28050
#define IDS_FO_WEDNESDAY 28051
#define IDS_FO_THURSDAY 28052
#define IDS_FO_FRIDAY 28053
#define IDS_FO_SATURDAY 28054
#define IDS_FO_JANUARY 28055
#define IDS_FO_OCTOBER 28056
#define IDS_FO_NOVEMBER 28057
#define IDS_FO_DECEMBER 28058
#define IDS_FO_FEBRUARY 28059
#define IDS_FO_MARCH 28060
#define IDS_FO_APRIL 28061
#define IDS_FO_MAY 28062
#define IDS_FO_JUNE 28063
#define IDS_FO_JULY 28064
#define IDS_FO_AUGUST 28065
#define IDS_FO_SEPTEMBER 28066

// The icon a tab shows before its caption when its page has an icon key.
#define IDI_FO_TAB_PAGE 28040

#define IDD_FO_TAB 28039
#define IDC_FO_TAB_PAGES 28258
#define IDC_FO_TAB_ADD 28259
#define IDC_FO_TAB_EDIT 28260
#define IDC_FO_TAB_REMOVE 28261
#define IDC_FO_TAB_LEFT 28262
#define IDC_FO_TAB_TOP 28264
#define IDC_FO_TAB_RIGHT 28265
#define IDC_FO_TAB_BOTTOM 28266
