// The curtain: a layered window over the working monitor that hides part of
// it and is opened step by step. A vertical curtain opens a band between a
// top and a bottom half, a horizontal one between a left and a right half,
// the standard curtain is one panel whose four edges are pushed in. Green
// arrows on the movable edges are the drag handles.
#pragma once

#include "whiteboard/tools/ArrowShape.h"
#include "whiteboard/tools/ScreenCoverWnd.h"

enum CurtainShape
{
    CurtainVertical = 0,
    CurtainHorizontal = 1,
    CurtainStandard = 2,
};

enum CurtainHandle
{
    CurtainNone = 0,
    CurtainTop = 1,
    CurtainRight = 2,
    CurtainBottom = 3,
    CurtainLeft = 4,
};

class CCurtainWnd : public CScreenCoverWnd
{
public:
    CCurtainWnd();
    ~CCurtainWnd() override;

    BOOL Create() override;
    void ResetOpening();
    void vUpdateRgn() override;
    void OnSaveAsDefaults();

    // Kept from one window to the next; the options' curtain group.
    static int& s_nTransparency;
    static int& s_nShape;
    static COLORREF& s_crColor;

    const CRect& GetOpening() const { return m_rcOpening; }
    CArrowShape& GetArrow(int nHandle);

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
    void OnStandard() { ChangeShape(CurtainStandard); }
    void OnVertical() { ChangeShape(CurtainVertical); }
    void OnHorizontal() { ChangeShape(CurtainHorizontal); }
    DECLARE_MESSAGE_MAP()

private:
    void ChangeShape(int nShape);
    // The handles the shape shows, in hit-test order.
    int ActiveHandles(int* handles) const;
    int HandleAt(CPoint point);
    void FillArrows(HDC hDC);

    HBRUSH m_hArrowBrush;
    int m_nGrabbed;
    CPoint m_ptLast;
    BOOL m_bDragging;
    CRect m_rcOpening;
    CArrowShape m_arrowLeft;
    CArrowShape m_arrowRight;
    CArrowShape m_arrowTop;
    CArrowShape m_arrowBottom;
};
