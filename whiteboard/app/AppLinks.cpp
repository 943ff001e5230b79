#include "whiteboard/app/AppLinks.h"

IToolsLink* g_pToolsLink = nullptr;
IBalloonLink* g_pBalloonLink = nullptr;
IDeskBarLink* g_pDeskBarLink = nullptr;
