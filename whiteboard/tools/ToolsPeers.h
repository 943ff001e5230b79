// The tools' way to the peers they drive: the active page view, the main
// frame and its document and bars, the desk bar. Each answers through the
// peer's link: a peer that is not wired fails the call and logs it (null or
// FALSE); the frame's window falls back on the application's main window.
#pragma once

#include "whiteboard/app/AppLinks.h"

class CSkelvinDoc;

ISkelvinViewLink* ToolsView();
CSkelvinDoc* ToolsDocument();
// The main frame's window: the frame link's, else the application's main
// window.
HWND ToolsFrameWnd();
HWND ToolsDrawToolBar();
BOOL ToolsDeskBarOpen();
