// The look the spotlight and the curtain open with. The options set them when
// they are read; the presentation tools take them when they open a window.
#pragma once

#include "framework/Types.h"

struct CSpotDefaults
{
    int nTransparency; // percent
    int nShape;
    COLORREF clrColor;
};

extern CSpotDefaults g_spotlightDefaults;
extern CSpotDefaults g_curtainDefaults;
