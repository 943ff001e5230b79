#include "whiteboard/app/AppLinks.h"

IToolsLink* g_pToolsLink = nullptr;
IBalloonLink* g_pBalloonLink = nullptr;
IDeskBarLink* g_pDeskBarLink = nullptr;
IViewToolsLink* g_pViewToolsLink = nullptr;
IFrameLink* g_pFrameLink = nullptr;
IDrawToolbarLink* g_pDrawToolbarLink = nullptr;
