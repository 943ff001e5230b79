// The window that hosts the 48-colour palette, as a dialog control
// (CreateChild) or as the pop-up of the colour drop-down button and of the
// page navigator's colour button. Notifications reach the owner with the
// cookie; a previewed colour (lParam 100 from the control) leaves the
// pop-up open.
#pragma once

#include "engine/ui/FOColorPaletteControl.h"
#include "engine/ui/FOPickerWnd.h"

class CFODropColorPaletteWnd : public CFOPickerWndT<CFODropColorPaletteControl>
{
    DECLARE_DYNAMIC(CFODropColorPaletteWnd)
public:
    CFODropColorPaletteWnd();
};

// Hides itself when it loses activation.
class CFOPopupColorPaletteWnd : public CFODropColorPaletteWnd
{
    DECLARE_DYNAMIC(CFOPopupColorPaletteWnd)
public:
    CFOPopupColorPaletteWnd();
};
