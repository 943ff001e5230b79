// The arrow pointer: a large, semi-transparent coloured arrow that stays on
// top and is dragged by its tip, turning to point along the last movement.
// The window's region is exactly the arrow. Ctrl+wheel or Ctrl with + and -
// resize it, the wheel alone steps through eight colours.
#pragma once

#include "whiteboard/tools/ArrowShape.h"
#include "whiteboard/tools/ToolWnd.h"

class CArrowToolWnd : public CToolWnd
{
public:
    CArrowToolWnd();
    ~CArrowToolWnd() override;

    BOOL Create() override;
    // Fits the window to the arrow and gives it the arrow's shape.
    void vUpdateRgn();
    void SetTransparency(int nPercent);

    const CArrowShape& GetArrow() const { return m_arrow; }
    BYTE GetAlpha() const { return m_alpha; }
    static COLORREF GetColor();

    // Kept from window to window: where the arrow is and its colour.
    static POINT s_ptTail;
    static POINT s_ptTip;
    static int s_nColor;
    static const COLORREF s_colors[8];

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    void OnOpaque() { SetTransparency(0); }
    void On30() { SetTransparency(30); }
    void On50() { SetTransparency(50); }
    void On80() { SetTransparency(80); }
    void OnCloseCommand() { SendMessage(WM_CLOSE); }
    DECLARE_MESSAGE_MAP()

private:
    void PlaceAtArrow();

    CArrowShape m_arrow;
    HBRUSH m_hBrush;
    BOOL m_bDragging;
    BYTE m_alpha;
};
