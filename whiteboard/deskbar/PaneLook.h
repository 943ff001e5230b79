// The look the desk bar's panes share: a header band down to the pane's
// header marker, the pane colour below it, and the pane's hint text at the
// top.
#pragma once

#include "framework/String.h"

class CDC;
class CWnd;

// Fills the pane's client area: the header band from the top to the bottom
// of control nHeaderId, the pane colour below.
void ErasePaneBackground(CWnd* pPane, CDC* pDC, int nHeaderId);
// The hint text in the band (0, 0, client width, 60) less 5 pixels a side.
void PaintPaneHint(CWnd* pPane, CDC* pDC, const CString& text);
// The panes with a hint band and a tool bar (navigator, quick launch,
// music): the header fill over the whole client area, then the pane colour
// from y = 60 down.
void EraseBandedPane(CWnd* pPane, CDC* pDC);
