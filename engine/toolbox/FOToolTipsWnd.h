// The balloon tip of the tool box: a rounded box with a stem pointing at an
// item, the first line in bold. It exists only while a tip is shown, hands
// clicks on it to its owner and closes once the mouse leaves the owner.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Wnd.h"

class CFOToolTipsWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOToolTipsWnd)
public:
    CFOToolTipsWnd();
    ~CFOToolTipsWnd() override;

    virtual void SetDuration(int nMilliseconds) { m_nDuration = nMilliseconds; }
    virtual int GetDuration() const { return m_nDuration; }
    virtual BOOL IsShown() const { return m_bShown; }
    // printf-style text of any length.
    virtual void ShowFormatted(int x, int y, CWnd* pOwner, LPCTSTR lpszFormat, ...);
    // The text ("\n" between lines) for the screen point (x, y).
    virtual void Show(LPCTSTR lpszText, int x, int y, CWnd* pOwner);
    virtual void Hide();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The balloon's outline for a window of W x H whose stem should touch
    // (px, py) inside (L, T, R, B); rcWindow gets where the window goes.
    static void PlaceBalloon(int W, int H, int px, int py, const RECT& rcBounds, CRect& rcWindow, int& nStemX);
    CString GetText() const { return m_strText; }

protected:
    void BuildRegion(int W, int H, int px, int py, int L, int T, int R, int B);

    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    CRgn m_rgn;
    CString m_strClass;
    int m_nDuration;
    HBRUSH m_hBackBrush;
    CString m_strText;
    CPoint m_pt;
    BOOL m_bShown;
    CWnd* m_pOwner;
};
