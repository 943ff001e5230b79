// The tool bar at the top of the navigator, quick-launch and music panes: a
// flat bar below the pane's hint band whose commands go to the pane itself.
#pragma once

#include "whiteboard/deskbar/DrawToolBars.h"

// Creates the bar as a child of pPane with the pane as its owner, loads
// its buttons (0 a separator) with the hot images when the screen has more
// than 8 bits per pixel, and removes the gripper. FALSE when either fails.
BOOL CreatePaneToolBar(CExtToolBar& bar, CWnd* pPane, UINT nBarId, const UINT* pIDs, int nCount, UINT nImages,
                       UINT nHotImages);
// The bar at (0, 60) across the pane; the height it takes.
int PlacePaneToolBar(CExtToolBar& bar, int cx);
// Pop-up nPos of the frame's pop-up menu 353 at the screen point, its
// commands sent to pReceiver.
void ShowPanePopupMenu(CWnd* pReceiver, int nPos, CPoint at);
// The same at the cursor; afterwards the desk bar is top-most again.
void ShowPaneContextMenu(CWnd* pPane, int nPos);
// The pane's own child window in rc of the desk bar.
BOOL CreatePaneWindow(CWnd* pPane, CWnd* pParent, const CRect& rc);
