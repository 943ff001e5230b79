/*
 * Null from program start, before any constructor runs, until a pane registers.
 */
#include "pointer/app/MainPaneLink.h"

IMainPaneLink* g_pMainPaneLink = nullptr;
