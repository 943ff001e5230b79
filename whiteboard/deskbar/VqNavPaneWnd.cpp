/*
 * Shows pages as a scrolling grid of pictures and lets the mouse select one. CalcItemPosition
 * stores each shown page's rectangle in the page's properties, and painting and hit testing both
 * read it from there. DrawItems paints through a cache of one bitmap per page, which DrawnItem
 * checks and fills; manager notices and showing the window drop entries that may be stale. Presses
 * and drags go through SelectShownPageAt, which selects and activates the page, and the button's
 * release tells the parent.
 */
#include "whiteboard/deskbar/VqNavPaneWnd.h"

#include "engine/model/FOObserver.h"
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
    ON_WM_SHOWWINDOW()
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

VqNavPaneWnd::~VqNavPaneWnd()
{
    // The map holds bare GDI handles, which its own destructor would not free.
    ForgetDrawnItems();
}

void VqNavPaneWnd::ForgetDrawnItem(CFOMultiPageModel* pPage)
{
    const auto it = m_drawn.find(pPage);
    if (it == m_drawn.end())
        return;
    if (it->second.hBitmap)
        ::DeleteObject(it->second.hBitmap);
    m_drawn.erase(it);
}

void VqNavPaneWnd::ForgetDrawnItems()
{
    for (auto& entry : m_drawn) {
        if (entry.second.hBitmap)
            ::DeleteObject(entry.second.hBitmap);
    }
    m_drawn.clear();
}

void VqNavPaneWnd::OnManagerNotify(int nHint, CObject* pParam)
{
    (void)nHint;
    // A page that says it changed is drawn again; a notice about no page in
    // particular (or pages added and removed) may concern any of them.
    CFOMultiPageModel* pPage = dynamic_cast<CFOMultiPageModel*>(pParam);
    if (pPage != nullptr && nHint == FO_HINT_RESET_CONTENT)
        ForgetDrawnItem(pPage);
    else
        ForgetDrawnItems();
    if (m_hWnd)
        Invalidate(FALSE);
}

void VqNavPaneWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CFONavPaneWnd::OnShowWindow(bShow, nStatus);
    // While hidden its pages may have changed without a word.
    if (bShow)
        ForgetDrawnItems();
}

HBITMAP VqNavPaneWnd::DrawnItem(CDC* pDC, CFOMultiPageModel* pPage, int nItem, const CRect& rcItem)
{
    DrawnItemBits& kept = m_drawn[pPage];
    const CString caption = pPage->GetCaption();
    // A kept bitmap is reused only while size, number, selection and caption all match. The
    // position is left out because the bitmap is drawn relative to the item's corner, so scrolling
    // alone costs no redraw.
    if (kept.hBitmap && kept.size == rcItem.Size() && kept.nItem == nItem && kept.bSelected == pPage->IsSelected() &&
        kept.caption == caption)
        return kept.hBitmap;
    if (kept.hBitmap)
        ::DeleteObject(kept.hBitmap);
    // Cleared before anything can fail, so an early return leaves no handle to the deleted bitmap.
    kept = DrawnItemBits();
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC))
        return nullptr;
    // Made from the target DC, because a new memory DC holds a monochrome bitmap and would give
    // one without colour.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(pDC->GetSafeHdc(), rcItem.Width(), rcItem.Height());
    if (hBitmap == nullptr)
        return nullptr;
    HGDIOBJ hOld = ::SelectObject(mem.GetSafeHdc(), hBitmap);
    mem.FillSolidRect(CRect(CPoint(0, 0), rcItem.Size()), m_crBack);
    // The page draws at its place in the pane, and the shift brings that place to the bitmap's
    // corner: an item at 120, 65 lands at 0, 0. The background fill above uses plain bitmap
    // coordinates and so comes first.
    mem.SetViewportOrg(-rcItem.left, -rcItem.top);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(m_crText);
    HGDIOBJ hFont = pDC->GetCurrentFont() ? pDC->GetCurrentFont()->GetSafeHandle() : nullptr;
    if (hFont)
        ::SelectObject(mem.GetSafeHdc(), hFont);
    pPage->DrawItem(&mem, nItem);
    ::SelectObject(mem.GetSafeHdc(), hOld);
    // The map owns the bitmap from here on; the caller copies from it and must not delete it.
    kept.hBitmap = hBitmap;
    kept.size = rcItem.Size();
    kept.nItem = nItem;
    kept.bSelected = pPage->IsSelected();
    kept.caption = caption;
    return hBitmap;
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
        // Place among the shown pages, with -1 for a hidden first page. With that page hidden and
        // three columns, the fifth page in the list has k = 3 and starts the second row at column
        // 0.
        int k = m_bHideFirstPage ? -1 : 0;
        for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++k) {
            CFOMultiPageModel* pPage = m_pages.GetNext(pos);
            if (k < 0)
                continue; // the screen page keeps its rectangle and is not shown
            CRect rc;
            rc.left = nLeftMargin + (m_nItemWidth + m_nSpacing) * (k % nColumns);
            // The scroll position is part of the rectangle, so a scroll makes the stored
            // rectangles stale until they are calculated again.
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
    // One source context for every kept item copied in this paint.
    CDC mem;
    const BOOL bMem = mem.CreateCompatibleDC(pDC);
    HGDIOBJ hFirst = nullptr;
    // Counts the hidden page too, so the first page shown is then number 2.
    int nItem = 1;
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++nItem) {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (nItem == 1 && m_bHideFirstPage)
            continue;
        CRect rc = ItemRect(pPage);
        rc.InflateRect(2, 2);
        CRect meet;
        if (!meet.IntersectRect(&rc, &rcClip))
            continue;
        HBITMAP hBitmap = bMem ? DrawnItem(pDC, pPage, nItem, rc) : nullptr;
        if (hBitmap == nullptr) {
            pPage->DrawItem(pDC, nItem);
            continue;
        }
        HGDIOBJ hOld = ::SelectObject(mem.GetSafeHdc(), hBitmap);
        // Only the first swap yields the DC's own bitmap; later ones return items of the cache.
        if (hFirst == nullptr)
            hFirst = hOld;
        pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    }
    // Takes the last cached bitmap out of the DC before the cleanup below, as a bitmap can't be
    // deleted while selected.
    if (hFirst)
        ::SelectObject(mem.GetSafeHdc(), hFirst);
    // Pages no longer listed keep nothing.
    for (auto it = m_drawn.begin(); it != m_drawn.end();) {
        // The key is compared as an address only, so a page that no longer exists does no harm
        // here.
        if (m_pages.Find(it->first) == nullptr) {
            if (it->second.hBitmap)
                ::DeleteObject(it->second.hBitmap);
            it = m_drawn.erase(it);
        } else {
            ++it;
        }
    }
    RestoreDC(pDC);
}

CFOMultiPageModel* VqNavPaneWnd::PageAt(CPoint point) const
{
    BOOL bFirst = TRUE;
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; bFirst = FALSE) {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        // CalcItemPosition gives the hidden page no new rectangle, so an old one must not catch
        // the click.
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
    // Capture keeps moves and the release coming when the pointer leaves the window, and
    // OnMouseMove takes it as the sign of a drag.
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
    // Windows sends this message in place of the second button-down, so the page has to be
    // selected here as well.
    CFOMultiPageModel* pPage = SelectShownPageAt(point);
    if (pPage == nullptr)
        return;
    const int nId = pPage->GetPageId();
    if (m_pManager)
        m_pManager->ActivatePage(nId);
    g_pToolsLink->vChangePane(nId);
    if (g_pDrawToolBarLink->GetHwnd())
        ::ShowWindow(g_pDrawToolBarLink->GetHwnd(), SW_SHOW);
}

// The empty right-button and context-menu handlers keep these messages from the base class and
// from default handling.
void VqNavPaneWnd::OnRButtonDown(UINT, CPoint)
{
}

void VqNavPaneWnd::OnRButtonUp(UINT, CPoint)
{
}

void VqNavPaneWnd::OnContextMenu(CWnd*, CPoint)
{
}

// Keys other than Delete are dropped here and do not reach the base class.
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
