/*
 * Defines the one global link pointer, null until other code assigns it.
 */
#include "pointer/MainPaneLink.h"

IMainPaneLink* g_pMainPaneLink = nullptr;
