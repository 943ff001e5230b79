// The child window of a dialog that hosts the honeycomb colour picker. It
// only paints the control (no frame, no pop-up form) and relays the
// control's notifications to its parent with the control's lParam.
#pragma once

#include "engine/ui/FODropPaletteControl.h"
#include "engine/ui/FOPickerWnd.h"

class CFODropPaletteWnd : public CFOPickerWndT<CFODropPaletteControl>
{
    DECLARE_DYNAMIC(CFODropPaletteWnd)
public:
    CFODropPaletteWnd();

    // A child control of the parent with the given style and id.
    BOOL Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pParent, UINT nID, COLORREF crValue,
                BOOL bPopup);
};
