// The window that hosts a line-width picker control: it paints the control
// through a back buffer, hands it the mouse (while it holds the capture)
// and the keys, and posts the control's notifications on to its owner with
// its cookie. As a pop-up it also draws a frame and a drop shadow.
#pragma once

#include "engine/ui/FOLineWidthControl.h"
#include "engine/ui/FOLinePickerWnd.h"

class CFOLineWidthWnd : public CFOLinePickerWndT<CFOLineWidthControl>
{
    DECLARE_DYNAMIC(CFOLineWidthWnd)
public:
    CFOLineWidthWnd();

    // Always a visible tool pop-up over the owner; dwStyle is not used. While
    // it is made, the owner's top-level window keeps its caption active.
    BOOL Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pOwner, UINT nReserved, int nValue,
                BOOL bPopup);

protected:
    DECLARE_MESSAGE_MAP()
};
