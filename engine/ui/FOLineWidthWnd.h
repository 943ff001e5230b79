// The window that hosts a line-width picker control, and its pop-up form
// dropped from a button or a tool-bar button (1254 chosen, 1255 cancelled,
// 1256 custom, each with the cookie).
#pragma once

#include "engine/ui/FOLineWidthControl.h"
#include "engine/ui/FOPickerWnd.h"

class CFOLineWidthWnd : public CFOPickerWndT<CFOLineWidthControl>
{
    DECLARE_DYNAMIC(CFOLineWidthWnd)
public:
    CFOLineWidthWnd();
};

// Hides itself when it or the application loses activation, and lets go
// of the mouse when it loses the focus.
class CFOPopupLineWidthWnd : public CFOLineWidthWnd
{
    DECLARE_DYNAMIC(CFOPopupLineWidthWnd)
public:
    CFOPopupLineWidthWnd();
};
