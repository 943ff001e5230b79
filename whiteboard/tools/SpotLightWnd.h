// The spotlight: a layered window over the working monitor that darkens all
// of it but one hole (an ellipse or a rectangle), bordered by a 10-pixel
// ring. Dragging the dark area moves the hole, dragging the ring resizes it,
// a double click switches its shape.
#pragma once

#include "whiteboard/tools/ScreenCoverWnd.h"

// The resize zones of the ring.
enum SpotHandle
{
    SpotTopLeft = 0,
    SpotTop,
    SpotTopRight,
    SpotRight,
    SpotBottomRight,
    SpotBottom,
    SpotBottomLeft,
    SpotLeft,
    SpotHandleCount
};

class CSpotLightWnd : public CScreenCoverWnd
{
public:
    CSpotLightWnd();
    ~CSpotLightWnd() override;

    BOOL Create() override;
    // Fills the window, cuts the hole out of its region and rebuilds the
    // ring and its handles.
    void vUpdateRgn() override;
    void OnSaveAsDefaults();

    // Kept from one window to the next; the first three are the options'
    // spotlight group.
    static int& s_nTransparency;
    static int& s_nShape; // 0 ellipse, 1 rectangle
    static COLORREF& s_crColor;
    static CRect s_rcHole; // window coordinates

    HRGN GetRingRegion() const { return m_hRing; }
    const RECT& GetHandleRect(int nHandle) const { return m_rcHandles[nHandle]; }

protected:
    int& Transparency() override { return s_nTransparency; }
    COLORREF& Color() override { return s_crColor; }
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    void OnRectangle() { ChangeShape(1); }
    void OnEllipse() { ChangeShape(0); }
    DECLARE_MESSAGE_MAP()

private:
    void ChangeShape(int nShape);
    // The handle zone holding the point, or -1.
    int HandleAt(CPoint point) const;
    HCURSOR CursorAt(CPoint point) const;

    HBRUSH m_hRingBrush;
    BOOL m_bMoving;
    BOOL m_bResizing;
    CPoint m_ptLast;
    HRGN m_hRing;
    RECT m_rcHandles[SpotHandleCount];
};
