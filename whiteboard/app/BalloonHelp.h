// The balloon tip window: a borderless pop-up shaped as a rounded rectangle
// with a tail that points at a screen point, showing an optional icon, a
// bold title, an optional close button and a wrapped message. It closes on
// its time-out, on the input its options name, or by its close button.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/ImageList.h"
#include "framework/Wnd.h"

class CBalloonHelp : public CWnd
{
public:
    // Option bits.
    enum
    {
        unCLOSE_ON_LBUTTON_UP = 0x0001,
        unCLOSE_ON_MBUTTON_UP = 0x0002,
        unCLOSE_ON_RBUTTON_UP = 0x0004,
        unCLOSE_ON_LBUTTON_DOWN = 0x0008,
        unCLOSE_ON_MBUTTON_DOWN = 0x0010,
        unCLOSE_ON_RBUTTON_DOWN = 0x0020,
        unCLOSE_ON_MOUSE_MOVE = 0x0040,
        unCLOSE_ON_KEYPRESS = 0x0080,
        unDELAY_CLOSE = 0x0100,
        unDELETE_THIS_ON_CLOSE = 0x0200,
        unSHOW_CLOSE_BUTTON = 0x0400,
        unSHOW_INNER_SHADOW = 0x0800,
        unSHOW_TOPMOST = 0x1000,
        unDISABLE_XP_SHADOW = 0x2000,
        unDISABLE_FADEIN = 0x4000,
        unDISABLE_FADEOUT = 0x8000,
    };
    // The close options a delayed close clears.
    static const UINT unCLOSE_ON_ANY_MOUSE = 0x007F;

    CBalloonHelp();
    ~CBalloonHelp() override;

    // The anchor point is in pAnchorWnd's client coordinates, or on the
    // screen without an anchor window. FALSE without a window when no owner
    // can be found, a font cannot be made or the window cannot be created.
    BOOL Create(const CString& strTitle, const CString& strContent, const CPoint& ptAnchor, UINT unOptions,
                CWnd* pParentWnd = NULL, const CString& strURL = CString(), UINT unTimeout = 0, HICON hIcon = NULL);

    // A copy of the icon's image; the caller keeps its icon.
    void SetIcon(HICON hIcon);
    void SetAnchorPoint(CPoint ptAnchor, CWnd* pWndAnchor = NULL);
    void SetTimeout(UINT unTimeout);
    // Closes, or with a delayed close only clears the close options once.
    void Hide();

    UINT GetOptions() const { return m_unOptions; }

    // Added after the framework window's operations.
    virtual void DrawNonClient(CDC* pDC);
    virtual void DrawClient(CDC* pDC);
    // The header's size; drawn too when bDraw.
    virtual CSize DrawHeader(CDC* pDC, BOOL bDraw = TRUE);
    // The message's size, at nTop of the client; drawn too when bDraw.
    virtual CSize DrawContent(CDC* pDC, int nTop, BOOL bDraw = TRUE);
    // Content of "key<tabs>meaning" lines as two aligned columns.
    CSize DrawColumns(CDC* pDC, int nTop, BOOL bDraw);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    friend struct BalloonHooks;
    // Computes the size, the tail, the place on the screen and the region.
    void PositionWindow();
    CSize CalcWindowSize();
    CRect GetScreenArea();
    CPoint AnchorOnScreen() const;
    CRect CloseButtonRect() const;
    BOOL IsUpperHalf();
    void ShowBalloon();
    void SetCloseState(int state);

    // From the hooks.
    void OnMouseHook(UINT message, POINT pt);
    void OnKeyboardHook();
    void OnAnchorMoved(HWND hwnd);

    UINT m_unOptions;
    UINT m_unTimeout;
    UINT_PTR m_unTimerClose;
    CString m_strContent;
    CString m_strURL;
    CPoint m_ptAnchor;
    HWND m_hwndAnchor;
    CImageList m_ilIcon;
    CFont m_fontTitle;
    CFont m_fontContent;
    COLORREF m_crBackground;
    COLORREF m_crForeground;
    CRect m_screenRect;
    CRgn m_rgnComplete;
    int m_nCloseState; // 0 not hovered, 1 hovered, 2 pressed
    CPoint m_ptMouseOrig;
    int m_nHoverDistance;
    BOOL m_bKeyboardHook;
    BOOL m_bMouseHook;
    BOOL m_bAnchorHook;
    typedef BOOL(WINAPI* AnimateWindowFn)(HWND, DWORD, DWORD);
    AnimateWindowFn m_fnAnimateWindow;
};
