// Font sizes between points and a device context's logical units, as the
// property records keep both. Without a device context a memory DC like the
// screen stands in.
#pragma once

#include "framework/Types.h"

class CDC;

int FOPointsToLogical(int nPoints, CDC* pDC, BOOL bVertical);
int FOLogicalToPoints(int nLogical, CDC* pDC, BOOL bVertical);
