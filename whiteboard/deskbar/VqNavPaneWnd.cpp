#include "whiteboard/deskbar/VqNavPaneWnd.h"

#include "engine/shapes/FOPageProperties.h"
#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/res/NavPanesRes.h"

IMPLEMENT_DYNAMIC(VqNavPaneWnd, CFONavPaneWnd)

BEGIN_MESSAGE_MAP(VqNavPaneWnd, CFONavPaneWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

namespace {
CRect ItemRect(CFOMultiPageModel* pPage)
{
    CFOPageProperties* pRecord = pPage->GetPageProperties();
    return pRecord ? pRecord->GetPageRect() : CRect(0, 0, 0, 0);
}
} // namespace

VqNavPaneWnd::VqNavPaneWnd() : m_bHideFirstPage(TRUE)
{
}

void VqNavPaneWnd::CalcItemPosition()
{
    Guarded(L"VqNavPaneWnd", L"CalcItemPosition", [&] {
        if (m_hWnd == nullptr)
            return;
        GetClientRect(&m_rcView);
        m_rcView.right -= ::GetSystemMetrics(SM_CXHSCROLL);
        const int nScroll = GetScrollPos(SB_VERT);
        int nLeftMargin = 0;
        m_nColumns = GetColumnCount(&nLeftMargin);
        const int nColumns = static_cast<int>(m_nColumns);
        const int nItemHeight = m_nPictureHeight + 2 * GetCharSize().cy;
        int k = m_bHideFirstPage ? -1 : 0;
        for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++k) {
            CFOMultiPageModel* pPage = m_pages.GetNext(pos);
            if (k < 0)
                continue; // the screen page keeps its rectangle and is not shown
            CRect rc;
            rc.left = nLeftMargin + (m_nItemWidth + m_nSpacing) * (k % nColumns);
            rc.top = m_nSpacing + nItemHeight * (k / nColumns) + 5 - nScroll;
            rc.right = rc.left + m_nItemWidth;
            rc.bottom = rc.top + nItemHeight;
            if (CFOPageProperties* pRecord = pPage->GetPageProperties())
                pRecord->SetPageRect(rc);
        }
    });
}

void VqNavPaneWnd::DrawItems(CDC* pDC, const CRect& rcClip)
{
    PrepareDC(pDC);
    int nItem = 1;
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++nItem) {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (nItem == 1 && m_bHideFirstPage)
            continue;
        CRect rc = ItemRect(pPage);
        rc.InflateRect(2, 2);
        CRect meet;
        if (meet.IntersectRect(&rc, &rcClip))
            pPage->DrawItem(pDC, nItem);
    }
    RestoreDC(pDC);
}

CFOMultiPageModel* VqNavPaneWnd::PageAt(CPoint point) const
{
    BOOL bFirst = TRUE;
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; bFirst = FALSE) {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (bFirst && m_bHideFirstPage)
            continue;
        if (ItemRect(pPage).PtInRect(point))
            return pPage;
    }
    return nullptr;
}

CFOMultiPageModel* VqNavPaneWnd::SelectShownPageAt(CPoint point)
{
    {
        CClientDC dc(this);
        dc.DPtoLP(&point);
    }
    CFOMultiPageModel* pHit = PageAt(point);
    if (pHit == nullptr)
        return nullptr;
    MoveSelection(pHit, GetCurrentPage());
    if (m_pManager)
        m_pManager->ActivatePage(pHit->GetPageId());
    return pHit;
}

void VqNavPaneWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    SetFocus();
    SetCapture();
    SelectShownPageAt(point);
}

void VqNavPaneWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (::GetCapture() == m_hWnd)
        SelectShownPageAt(point);
}

void VqNavPaneWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The pane's buttons follow the selection.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void VqNavPaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CFOMultiPageModel* pPage = SelectShownPageAt(point);
    if (pPage == nullptr)
        return;
    const int nId = pPage->GetPageId();
    if (m_pManager)
        m_pManager->ActivatePage(nId);
    if (g_pToolsLink)
        g_pToolsLink->vChangePane(nId);
    if (g_pDrawToolBarLink && g_pDrawToolBarLink->GetHwnd())
        ::ShowWindow(g_pDrawToolBarLink->GetHwnd(), SW_SHOW);
}

void VqNavPaneWnd::OnRButtonDown(UINT, CPoint)
{
}

void VqNavPaneWnd::OnRButtonUp(UINT, CPoint)
{
}

void VqNavPaneWnd::OnContextMenu(CWnd*, CPoint)
{
}

void VqNavPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    // Delete removes the page through the pane, which asks first.
    if (nChar == VK_DELETE) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, ID_NAV_REMOVE_PAGE, 0);
    }
}

void VqNavPaneWnd::OnChar(UINT, UINT, UINT)
{
}
