#include "whiteboard/app/AppLinks.h"

IToolsLink* g_pToolsLink = nullptr;
IBalloonLink* g_pBalloonLink = nullptr;
IDeskBarLink* g_pDeskBarLink = nullptr;
ISkelvinViewLink* g_pViewLink = nullptr;
IMainFrameLink* g_pMainFrameLink = nullptr;
ITimerDisplayLink* g_pTimerDisplayLink = nullptr;
std::map<int, int> g_mapToolUse;
IPageViewLink* g_pPageViewLink = nullptr;
IControlCenterLink* g_pControlCenterLink = nullptr;
IDeskBarWindowLink* g_pDeskBarWindowLink = nullptr;
IDrawToolBarLink* g_pDrawToolBarLink = nullptr;
IViewToolsLink* g_pViewToolsLink = nullptr;
IFrameLink* g_pFrameLink = nullptr;
IDrawToolbarLink* g_pDrawToolbarLink = nullptr;
