// The whiteboard's parts as the application wires them: the program's entry
// names the parts that live for the whole run (the tools controller, the
// balloon tips, the desk bar and the drawing tool bar), and the application
// hands each link its part at the start of its InitInstance, before anything
// runs that could call across; the main frame and the page view are wired as
// the document template makes them; the parts that come and go with their
// owner's windows are wired by that owner as it makes them and unwired as it
// destroys them. A part left out (null) leaves its link unwired: every call
// on it is logged and fails.
#pragma once

class IBalloonLink;
class IDeskBarLink;
class IDrawToolBarLink;
class IMainFrameLink;
class IPointerPaneLink;
class ISkelvinViewLink;
class ITimerDisplayLink;
class IToolsLink;

struct WhiteboardParts
{
    IToolsLink* pTools = nullptr;
    IBalloonLink* pBalloon = nullptr;
    IDeskBarLink* pDeskBar = nullptr;
    IDrawToolBarLink* pDrawToolBar = nullptr;
};

// Wires the links of the whole run's parts.
void WireParts(const WhiteboardParts& parts);
// The frame and its view, once the document template has made them (the
// frame before its window, the view before its first update).
void WireFrame(IMainFrameLink* pFrame);
void WireView(ISkelvinViewLink* pView);
// The meeting timer's display, made by the tools controller with its tool
// windows, and the desk bar's pointer pane, made by the desk bar with its
// panes. Unwiring names the part: a link that leads elsewhere by then (a
// stand-in wired after it) is left as it is.
void WireTimerDisplay(ITimerDisplayLink* pTimer);
void UnwireTimerDisplay(ITimerDisplayLink* pTimer);
void WirePointerPane(IPointerPaneLink* pPane);
void UnwirePointerPane(IPointerPaneLink* pPane);
// Unwires every link: calls from here on are logged and fail.
void UnwireParts();
