// The thumbnails of the page navigator pane: the engine's page navigator
// without the screen page (always the first page), whose double click
// switches the presentation to the page.
#pragma once

#include "engine/view/FONavPaneWnd.h"

#include <map>

class VqNavPaneWnd : public CFONavPaneWnd
{
    DECLARE_DYNAMIC(VqNavPaneWnd)
public:
    VqNavPaneWnd();
    ~VqNavPaneWnd() override;

    // The listed page under the client point, the hidden first page never;
    // null when none.
    CFOMultiPageModel* PageAt(CPoint point) const;
    // Selects and activates the page under the point, as a click does.
    CFOMultiPageModel* SelectShownPageAt(CPoint point);

    // Drawn items are kept and copied on later paints (scrolling, the
    // selection moving) until their page tells it changed.
    void ForgetDrawnItem(CFOMultiPageModel* pPage);
    void ForgetDrawnItems();
    int GetDrawnItemCount() const { return static_cast<int>(m_drawn.size()); }

    BOOL m_bHideFirstPage;

protected:
    void DrawItems(CDC* pDC, const CRect& rcClip) override;
    void CalcItemPosition() override;
    void OnManagerNotify(int nHint, CObject* pParam) override;
    // The item drawn into a kept bitmap, or its kept bitmap when nothing
    // it shows has changed since.
    HBITMAP DrawnItem(CDC* pDC, CFOMultiPageModel* pPage, int nItem, const CRect& rcItem);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

private:
    struct DrawnItemBits
    {
        HBITMAP hBitmap = nullptr;
        CSize size;
        int nItem = 0;
        BOOL bSelected = FALSE;
        CString caption;
    };
    std::map<CFOMultiPageModel*, DrawnItemBits> m_drawn;
};
