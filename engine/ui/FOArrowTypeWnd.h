// The window that hosts an arrow-head picker, and its pop-up form dropped
// from the line dialog's arrow buttons (1284 chosen, 1285 cancelled, each
// with the cookie).
#pragma once

#include "engine/ui/FOArrowTypeControl.h"
#include "engine/ui/FOPickerWnd.h"

class CFOArrowTypeWnd : public CFOPickerWndT<CFOArrowTypeControl>
{
    DECLARE_DYNAMIC(CFOArrowTypeWnd)
public:
    CFOArrowTypeWnd();
};

// Hides itself when it loses activation.
class CFOPopupArrowTypeWnd : public CFOArrowTypeWnd
{
    DECLARE_DYNAMIC(CFOPopupArrowTypeWnd)
public:
    CFOPopupArrowTypeWnd();
};
