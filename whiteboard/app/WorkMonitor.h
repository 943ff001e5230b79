// The working monitor: the one the presentation happens on. The tools
// controller knows it; until it is there, the primary monitor.
#pragma once

#include "framework/Geometry.h"

CRect GetWorkMonitorRect();
