// What the desk bar's tool tips show besides the title: a description and a
// 24 x 24 icon, chosen by the tool's identifier (or, for a tool that is a
// window, by its control identifier).
#pragma once

#include "framework/String.h"

const int kCustomToolTipIconSize = 24;

// The identifier a tip is recorded under: the tool's own when the table
// knows it, else the control identifier of the tool's window (0 without).
UINT CustomToolTipId(UINT toolId, HWND hTool);
// The description of the recorded identifier; empty when it has none.
CString CustomToolTipDescription(UINT id);
// The bitmap resource of the tip's icon; 0 for no icon.
UINT CustomToolTipBitmap(UINT id);
