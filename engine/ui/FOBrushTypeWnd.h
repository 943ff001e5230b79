// The window that hosts a brush-type picker: a child of the fill dialogs'
// Pattern pages or the pop-up of the brush drop-down button. Notifications
// reach the owner with the control's lParam (0, or 10000 for a double
// click); a hosted window has a frame in the button-face colour.
#pragma once

#include "engine/ui/FOBrushTypeControl.h"

class CFOBrushTypeWnd : public CFOFillSampleWndT<CFOBrushTypeControl>
{
    DECLARE_DYNAMIC(CFOBrushTypeWnd)
public:
    CFOBrushTypeWnd();
};

// Hides itself when it loses activation.
class CFOPopupBrushTypeWnd : public CFOBrushTypeWnd
{
    DECLARE_DYNAMIC(CFOPopupBrushTypeWnd)
public:
    CFOPopupBrushTypeWnd();
};
