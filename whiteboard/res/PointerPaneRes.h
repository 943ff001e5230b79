// Resource and command identifiers of the desk bar's pointer pane.
#pragma once

#define IDD_POINTER_PANE 343
// The pane's split buttons drop these pop-ups of the frame's menu 353.
#define POPUP_POINTER_TOOLS 21
#define POPUP_LIVE_ZOOM 22

#define IDC_POINTER_EFFECT 1228
#define IDC_POINTER_LIVE_ZOOM 1229
#define IDC_POINTER_MOUSE_CLICKS 1231
#define IDC_POINTER_KEYSTROKES 1234
#define IDC_POINTER_SETTINGS_STRIP 1238
#define IDC_POINTER_LIVE_DRAWING 1237
#define IDC_POINTER_SETTINGS_LABEL 1239
#define IDC_POINTER_CHANGE_SETTINGS 1240
#define IDC_POINTER_HEADER 1241

// Pointer Tools menu
#define ID_POINTER_PICTURE 34099
#define ID_POINTER_HIGHLIGHT 34120
#define ID_POINTER_SPOTLIGHT 34121
// Live Zoom menu
#define ID_LIVE_ZOOM_FULL_SCREEN 34124
#define ID_LIVE_ZOOM_WINDOW 34125
#define ID_LIVE_ZOOM_LENS 34126
