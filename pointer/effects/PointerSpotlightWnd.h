// The spotlight of the pointer effect: the whole working monitor dimmed in
// a colour, but for a spot that follows the cursor. The spot is a hole in
// the window's region, so moving it repaints nothing and clicks inside it
// reach the windows beneath.
#pragma once

#include "framework/Wnd.h"

class CElePointCircleWnd : public CWnd
{
public:
    CElePointCircleWnd();

    // Also TRUE when the window exists already.
    BOOL Create();
    // Covers the working monitor, sizes the spot and the dimming from the
    // options, then puts the spot at the cursor.
    void ApplyLook();
    void MoveToMonitor();
    // The spot to the cursor, when the cursor is on the working monitor.
    void MoveSpot();

    const CRect& GetSpotRect() const { return m_rcSpot; }

protected:
    // The window region: the monitor with the spot cut out.
    void vUpdateRgn();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnDisplayChange(UINT bitsPerPixel, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CRect m_rcClient;
    CRect m_rcSpot;
};
