// The window that hosts a line-type picker control: it paints the control
// through a back buffer, hands it the mouse (while it holds the capture)
// and the keys, and posts the control's notifications on to its owner with
// its cookie. As a pop-up it also draws a frame and a drop shadow.
#pragma once

#include "engine/shapes/FOShadowBuffer.h"
#include "framework/Wnd.h"

class CFOLineTypeControl;

class CFOLineTypeWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOLineTypeWnd)
public:
    CFOLineTypeWnd();
    ~CFOLineTypeWnd() override;

    // Always a visible pop-up over the owner; dwStyle is not used.
    BOOL Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pOwner, UINT nReserved, int nValue,
                BOOL bPopup);

    CFOLineTypeControl* GetControl() const { return m_pControl; }
    CWnd* GetOwnerWnd() const { return m_pOwner; }
    // The lParam of every notification to the owner (-1 until set).
    int m_nCookie;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    // The control's notifications go on to the owner with the cookie.
    afx_msg LRESULT OnChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCustom(WPARAM wParam, LPARAM lParam);
    void Relay(UINT nMessage, WPARAM wParam);

    BOOL m_bFirstPaint;
    BOOL m_bPopup;
    CFOShadowBuffer m_shadow;
    CFOLineTypeControl* m_pControl; // owned
    CWnd* m_pOwner;                  // not owned

    DECLARE_MESSAGE_MAP()
};
