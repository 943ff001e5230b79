// The working monitor: the one the presentation happens on. The tools
// controller knows it; until it is there, the primary monitor.
#pragma once

#include "framework/Geometry.h"

CRect GetWorkMonitorRect();

// Moves a top-level window (a dialog as it opens) to the middle of the
// working monitor, its size kept: a box owned by a hidden frame would
// otherwise open in the screen's corner, over the tray or under a bar.
void CenterOnWorkMonitor(HWND hWnd);
