// The window that hosts a line-type picker control, and its pop-up form
// (1264 chosen, 1265 cancelled, each with the cookie). Unlike the other
// pop-ups it is no tool window.
#pragma once

#include "engine/ui/FOLineTypeControl.h"
#include "engine/ui/FOPickerWnd.h"

class CFOLineTypeWnd : public CFOPickerWndT<CFOLineTypeControl>
{
    DECLARE_DYNAMIC(CFOLineTypeWnd)
public:
    CFOLineTypeWnd();
};

// Hides itself when it loses activation.
class CFOPopupLineTypeWnd : public CFOLineTypeWnd
{
    DECLARE_DYNAMIC(CFOPopupLineTypeWnd)
public:
    CFOPopupLineTypeWnd();
};
