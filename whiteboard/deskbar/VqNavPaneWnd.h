// The thumbnails of the page navigator pane: the engine's page navigator
// without the screen page (always the first page), whose double click
// switches the presentation to the page.
#pragma once

#include "engine/view/FONavPaneWnd.h"

class VqNavPaneWnd : public CFONavPaneWnd
{
    DECLARE_DYNAMIC(VqNavPaneWnd)
public:
    VqNavPaneWnd();

    // The listed page under the client point, the hidden first page never;
    // null when none.
    CFOMultiPageModel* PageAt(CPoint point) const;
    // Selects and activates the page under the point, as a click does.
    CFOMultiPageModel* SelectShownPageAt(CPoint point);

    BOOL m_bHideFirstPage;

protected:
    void DrawItems(CDC* pDC, const CRect& rcClip) override;
    void CalcItemPosition() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
