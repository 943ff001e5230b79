// The spotlight: a layered window over the working monitor that darkens all
// of it but one hole (an ellipse or a rectangle), bordered by a 10-pixel
// ring. Dragging the dark area moves the hole, dragging the ring resizes it,
// a double click switches its shape.
#pragma once

#include "framework/Geometry.h"
#include "whiteboard/tools/GlassButton.h"
#include "whiteboard/tools/ToolWnd.h"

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

class CSpotLightWnd : public CToolWnd
{
public:
    CSpotLightWnd();
    ~CSpotLightWnd() override;

    BOOL Create() override;
    // Fills the window, cuts the hole out of its region and rebuilds the
    // ring and its handles.
    void vUpdateRgn();
    void SetTransparency(int nPercent);
    void OnSaveAsDefaults();

    // Kept from one window to the next; the first three are the options'
    // spotlight group.
    static int& s_nTransparency;
    static int& s_nShape; // 0 ellipse, 1 rectangle
    static COLORREF& s_crColor;
    static CRect s_rcHole; // window coordinates

    HRGN GetRingRegion() const { return m_hRing; }
    const RECT& GetHandleRect(int nHandle) const { return m_rcHandles[nHandle]; }
    CGlassButton& GetCloseButton() { return m_btnClose; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void OnOpaque() { ChangeTransparency(0); }
    void On30() { ChangeTransparency(30); }
    void On50() { ChangeTransparency(50); }
    void On80() { ChangeTransparency(80); }
    void OnBlack() { ChangeColor(RGB(0, 0, 0)); }
    void OnGray() { ChangeColor(RGB(192, 192, 192)); }
    void OnNavy() { ChangeColor(RGB(30, 30, 180)); }
    void OnRectangle() { ChangeShape(1); }
    void OnEllipse() { ChangeShape(0); }
    void OnCloseCommand() { SendMessage(WM_CLOSE); }
    DECLARE_MESSAGE_MAP()

private:
    void ChangeTransparency(int nPercent);
    void ChangeColor(COLORREF color);
    void ChangeShape(int nShape);
    // The handle zone holding the point, or -1.
    int HandleAt(CPoint point) const;
    HCURSOR CursorAt(CPoint point) const;

    CGlassButton m_btnClose;
    HBRUSH m_hRingBrush;
    BOOL m_bMoving;
    BOOL m_bResizing;
    CPoint m_ptLast;
    CRect m_rcWindow;
    HRGN m_hRing;
    RECT m_rcHandles[SpotHandleCount];
};
