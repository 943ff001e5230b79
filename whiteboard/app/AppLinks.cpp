#include "whiteboard/app/AppLinks.h"

IToolsLink* g_pToolsLink = nullptr;
IBalloonLink* g_pBalloonLink = nullptr;
IDeskBarLink* g_pDeskBarLink = nullptr;
IPageViewLink* g_pPageViewLink = nullptr;
IControlCenterLink* g_pControlCenterLink = nullptr;
IDeskBarWindowLink* g_pDeskBarWindowLink = nullptr;
IDrawToolBarLink* g_pDrawToolBarLink = nullptr;
