// The painting that every picker host window shares: the control drawn
// through a back buffer, a black frame, and for a pop-up a drop shadow in
// the 4 pixels the window grows by on its first paint.
#pragma once

#include "engine/shapes/FOBoxMemDC.h"
#include "engine/shapes/FOShadowBuffer.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/Wnd.h"

template <class TControl>
void FOPaintPickerHost(CWnd* pHost, TControl* pControl, BOOL bPopup, BOOL& bFirstPaint, CFOShadowBuffer& shadow)
{
    CPaintDC dc(pHost);
    CRect rc;
    pHost->GetClientRect(&rc);
    if (pControl)
    {
        CFOBoxMemDC* pMem = nullptr;
        try
        {
            pMem = new CFOBoxMemDC(&dc, rc);
        }
        catch (CException* e)
        {
            e->Delete(); // drawn straight to the screen instead
        }
        pControl->Draw(pMem ? static_cast<CDC*>(pMem) : &dc);
        delete pMem; // copies the buffer to the screen
    }
    if (bPopup && bFirstPaint)
    {
        // Grown with a repaint: Wine drops what a just-shown pop-up drew
        // when it grows without one, leaving it black.
        CRect rcWindow;
        pHost->GetWindowRect(&rcWindow);
        pHost->SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 4, rcWindow.Height() + 4,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
        bFirstPaint = FALSE;
    }
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&rc, &black);
    if (bPopup)
        shadow.Draw(&dc, rc, 4, TRUE);
}
