// A column of tabs drawn from bitmaps over a copy of the parent's background,
// made from a static control. A click on a tab selects it and posts message
// 1124 with the tab's index in lParam to the parent.
#pragma once

#include "framework/Geometry.h"
#include "framework/StdControls.h"

#include <map>
#include <vector>

const UINT kSkinTabSelectMessage = 1124;

class CSkinTab : public CStatic
{
public:
    CSkinTab();
    ~CSkinTab() override;

    void SetTabCount(int nCount);
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    void SetTabRect(int nIndex, const CRect& rc);
    CRect GetTabRect(int nIndex) const;
    void SetTabImages(int nIndex, UINT nNormal, UINT nHover, UINT nSelected);
    void SetTabIcon(int nIndex, UINT nIcon);
    // Selects and tells the parent, even when the tab is selected already.
    void SelectTab(int nIndex);
    int GetSelectedTab() const { return m_nSelected; }
    int GetHotTab() const { return m_nHot; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    enum { Normal, Hover, Selected, Icon, ImageCount };
    struct Tab
    {
        CRect rect;
        HBITMAP images[ImageCount] = {};
    };
    // The bitmap of a resource, loaded once for all the tabs that show it.
    HBITMAP Picture(UINT id);
    int TabFromPoint(CPoint point) const;
    void DrawTab(HDC hdc, HDC hImageDC, const Tab& tab, int nBackground) const;

    std::vector<Tab> m_tabs;
    std::map<UINT, HBITMAP> m_pictures; // owned; the tabs' images point into it
    int m_nSelected;
    int m_nHot;
    HDC m_hBackgroundDC;
    HBITMAP m_hBackground;
    HGDIOBJ m_hOldBackground;
    BOOL m_bCaptured;
};
