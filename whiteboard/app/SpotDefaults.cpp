/*
 * Starting values for the spotlight and the curtain, until options replace them.
 */
#include "whiteboard/app/SpotDefaults.h"

CSpotDefaults g_spotlightDefaults = {10, 1, 0};
CSpotDefaults g_curtainDefaults = {10, 0, 0};
