// A static text control that behaves as a web link: underlined text in the
// link colour, a hand cursor, a hover colour while the pointer is over it, a
// visited colour after a successful click, and a click that opens its target
// (a web address, or any file or address the shell can open).
#pragma once

#include "framework/GdiObjects.h"
#include "framework/StdControls.h"

class CHLinkCtrl : public CStatic
{
public:
    // The colour the control shows.
    enum State
    {
        StateLink = 0,
        StateVisited = 1,
        StateHover = 2,
    };

    CHLinkCtrl();

    void SetLinkText(LPCTSTR text);
    void SetLinkUrl(LPCTSTR target);
    // Repaints the text in the new colour at once.
    void SetLinkColor(const COLORREF& color);

    // Called after every click, whether the target opened or not.
    void (*m_pfnClick)();
    CString m_strUrl;
    HCURSOR m_hHandCursor;
    COLORREF m_crLink;
    COLORREF m_crVisited;
    COLORREF m_crHover;
    int m_nState;
    int m_nStateBeforeHover;

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_fontUnderline;  // made from the control's font on first painting
};
