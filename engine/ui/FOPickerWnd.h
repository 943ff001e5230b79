// The window a picker control lives in: it paints the control through a
// back buffer, hands it the mouse (while it holds the capture) and the keys,
// and posts the control's notifications on to its owner. Either a pop-up
// dropped from a button (CreatePopup), a visible pop-up placed by its
// creator (Create) or a child window of a dialog (CreateChild). A pop-up
// draws a black frame and a drop shadow in the 4 pixels it grows by on its
// first paint, and hides (never destroys) itself when a notification goes
// out or it is deactivated; its creator deletes it.
#pragma once

#include "engine/shapes/FOShadowBuffer.h"
#include "engine/ui/FOPickerControl.h"
#include "framework/Wnd.h"

// Style bit 0 of CreatePopup: below the anchor, left edges aligned;
// without it the pop-up opens at the anchor's bottom-right corner.
#define FO_POPUP_BELOW_ANCHOR 0x0001

// Where a pop-up of the given outer size opens for an anchor (both in
// screen coordinates) inside the work area: beside or above the anchor
// when it would reach the work area's right or bottom edge.
CPoint FOPlacePopup(DWORD dwStyle, const RECT& rcAnchor, CSize szWindow, const RECT& rcWorkArea);

class CFOPickerWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOPickerWnd)
public:
    ~CFOPickerWnd() override;

    // Always a visible pop-up over the owner; dwStyle is not used. While it
    // is made, the owner's top-level window keeps its caption active.
    BOOL Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pOwner, UINT nReserved, int nValue,
                BOOL bPopup);
    // A child control of a dialog with the given style and id; its parent
    // gets the notifications.
    BOOL CreateChild(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pParent, UINT nID, int nValue,
                     BOOL bPopup);
    // A pop-up beside the anchor (screen coordinates) with a client area of
    // cx x cy, taking the focus. FALSE when the window cannot be made.
    virtual BOOL CreatePopup(DWORD dwStyle, const RECT* pAnchor, CWnd* pOwner, int nValue, int cx, int cy,
                             UINT nReserved = 0);

    CFOPickerControl* GetPickerControl() const { return m_pControl; }
    CWnd* GetOwnerWnd() const { return m_pOwner; }
    // The lParam of every notification to the owner (-1 until set), for the
    // families that relay with a cookie.
    int m_nCookie;

protected:
    // nNotifyBase: the control's chosen message; cancelled and custom follow it.
    // pszChildName: the window name of the child form.
    CFOPickerWnd(UINT nNotifyBase, LPCTSTR pszChildName);

    virtual CFOPickerControl* MakeControl() = 0;

    // What the families do differently.
    BOOL m_bToolWindow;         // Create makes a tool window and keeps the owner's caption active
    BOOL m_bRelayCookie;        // notifications carry the cookie; else the control's lParam
    COLORREF m_crHostedFrame;   // frame of the window when it is no pop-up; CLR_INVALID: none
    BOOL m_bHideOnDeactivate;   // the pop-up classes
    BOOL m_bHideOnAppDeactivate;
    BOOL m_bKeepFrameOnSize;    // WM_SIZE only refreshes the frame

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelModeMsg(WPARAM wParam, LPARAM lParam);

    // Passes a control notification on to the owner and hides a pop-up.
    void Relay(UINT nMessage, WPARAM wParam, LPARAM lParam);
    void AttachControl(int nValue, BOOL bPopup);

    const UINT m_nNotifyBase;
    LPCTSTR m_pszChildName;
    BOOL m_bFirstPaint;
    BOOL m_bPopup;
    CFOShadowBuffer m_shadow;
    CFOPickerControl* m_pControl; // owned
    CWnd* m_pOwner;               // not owned

    DECLARE_MESSAGE_MAP()
};

// The host of one kind of control.
template <class TControl>
class CFOPickerWndT : public CFOPickerWnd
{
public:
    TControl* GetControl() const { return static_cast<TControl*>(m_pControl); }

protected:
    using CFOPickerWnd::CFOPickerWnd;

    CFOPickerControl* MakeControl() override { return new TControl; }
};
