#include "whiteboard/app/AppLinks.h"

IToolsLink* g_pToolsLink = nullptr;
IBalloonLink* g_pBalloonLink = nullptr;
IDeskBarLink* g_pDeskBarLink = nullptr;
ISkelvinViewLink* g_pViewLink = nullptr;
IMainFrameLink* g_pMainFrameLink = nullptr;
ITimerDisplayLink* g_pTimerDisplayLink = nullptr;
std::map<int, int> g_mapToolUse;
IDrawToolBarLink* g_pDrawToolBarLink = nullptr;
IPointerPaneLink* g_pPointerPaneLink = nullptr;
