/*
 * Shows one page at a time under a tab control. Create makes the sheet's window at size zero, then
 * OnInitDialog adds the tab control and its tabs, makes the start page and sizes the sheet around
 * it. Other pages get their windows in CreatePage when first selected. A change of page comes
 * either from code through SetActivePage or from the user through OnNotify; both ask the old page
 * before leaving it. Tab indexes and indexes into m_pages must stay equal, since each is used as
 * the other.
 */
#include "framework/PropertySheet.h"

#include "framework/CommonControls.h"

#include <commctrl.h>

namespace {
const UINT kTabId = 0x3020;
}

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_nActive(-1), m_nStartPage(iSelectPage), m_pParentWnd(pParentWnd), m_hWndTab(nullptr)
{
    if (pszCaption != nullptr)
        m_strCaption = pszCaption;
}

CPropertySheet::~CPropertySheet()
{
    // The pages' windows go with the sheet's (they are its children); the
    // page objects stay the caller's and may already be gone.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    // Once the tab control exists, a new page needs its tab at once; the index size() - 1 is the
    // page's own place in m_pages.
    if (m_hWndTab != nullptr) {
        CString strCaption = pPage->GetCaption();
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = strCaption.GetBuffer();
        ::SendMessageW(m_hWndTab, TCM_INSERTITEMW, m_pages.size() - 1, reinterpret_cast<LPARAM>(&item));
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == pPage)
            return i;
    return -1;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd == nullptr)
        pParentWnd = m_pParentWnd;
    // The parent's window must exist already, because the sheet is created as its child.
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pParentWnd = pParentWnd;
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = WS_CHILD | WS_VISIBLE;
    qvwnd::InitCommonControlsOnce();
    // COLOR_BTNFACE + 1 is the Win32 convention for naming a system colour in place of a class
    // brush.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // WS_EX_CONTROLPARENT lets the Tab key move into the controls of the pages nested inside the
    // sheet.
    if (!CWnd::CreateEx(dwExStyle | WS_EX_CONTROLPARENT, lpszClass, m_strCaption, dwStyle | WS_CLIPCHILDREN, 0, 0, 0,
                        0, pParentWnd->GetSafeHwnd(), nullptr))
        return FALSE;
    if (!OnInitDialog()) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::OnInitDialog()
{
    // The pages are children of the sheet and so siblings of the tab control; WS_CLIPSIBLINGS
    // keeps it from painting over pages that lie above it.
    m_hWndTab = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0,
                                  0, 0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabId)), nullptr,
                                  nullptr);
    if (m_hWndTab == nullptr)
        return FALSE;
    // The font is set before anything is measured, because the height of the tabs depends on it.
    if (CWnd* pParent = GetParent())
        ::SendMessageW(m_hWndTab, WM_SETFONT, ::SendMessageW(pParent->GetSafeHwnd(), WM_GETFONT, 0, 0), FALSE);
    for (int i = 0; i < GetPageCount(); ++i) {
        CString strCaption = m_pages[static_cast<size_t>(i)]->GetCaption();
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = strCaption.GetBuffer();
        ::SendMessageW(m_hWndTab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // A start page out of range falls back to the first: 5 with three pages gives 0.
    const int nStart = static_cast<int>(m_nStartPage) < GetPageCount() ? static_cast<int>(m_nStartPage) : 0;
    CPropertyPage* pFirst = GetPage(nStart);
    if (pFirst != nullptr && !CreatePage(pFirst))
        return FALSE;
    if (pFirst != nullptr) {
        // Large enough for the first page under the tabs.
        CRect rcPage;
        pFirst->GetWindowRect(&rcPage);
        // TCM_ADJUSTRECT with TRUE grows a page rectangle to the tab control size that surrounds
        // it. Left and top can turn negative, hence the differences below: {-4, -24, 304, 204} for
        // a 300 by 200 page would give 308 by 228.
        RECT rc = {0, 0, rcPage.Width(), rcPage.Height()};
        ::SendMessageW(m_hWndTab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The tab control must have its final size before SetActivePage asks GetPageArea where the
    // page goes.
    LayoutPages();
    if (pFirst != nullptr)
        SetActivePage(nStart);
    return TRUE;
}

BOOL CPropertySheet::CreatePage(CPropertyPage* pPage)
{
    if (pPage->GetSafeHwnd() != nullptr)
        return TRUE;
    if (!pPage->Create(pPage->GetTemplateId(), this))
        return FALSE;
    // Stays hidden until it is activated, so that it does not appear over the page still shown.
    pPage->ShowWindow(SW_HIDE);
    return TRUE;
}

CRect CPropertySheet::GetPageArea() const
{
    // The tab control sits at the sheet's origin, so its client coordinates serve as the sheet's
    // too. TCM_ADJUSTRECT with FALSE cuts the tabs and borders off.
    CRect rc;
    ::GetClientRect(m_hWndTab, &rc);
    ::SendMessageW(m_hWndTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&rc)));
    return rc;
}

void CPropertySheet::LayoutPages()
{
    // Windows sends WM_SIZE while the sheet is still being created, before there is a tab control.
    if (m_hWndTab == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    ::MoveWindow(m_hWndTab, 0, 0, rcClient.Width(), rcClient.Height(), TRUE);
    // Only the active page is placed here; the others get their position when they are activated.
    if (CPropertyPage* pPage = GetActivePage())
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->MoveWindow(GetPageArea());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    CPropertyPage* pNew = GetPage(nPage);
    if (pNew == nullptr || m_hWnd == nullptr)
        return FALSE;
    CPropertyPage* pOld = GetActivePage();
    if (pOld == pNew && pNew->IsWindowVisible())
        return TRUE;
    // A refusal here leaves everything as it was, the selected tab included.
    if (pOld != nullptr && pOld != pNew && pOld->GetSafeHwnd() != nullptr && !pOld->OnKillActive())
        return FALSE;
    if (!CreatePage(pNew))
        return FALSE;
    // The index changes before OnSetActive runs, so the page already finds itself active there; a
    // refusal puts the old index back.
    const int nOld = m_nActive;
    m_nActive = nPage;
    if (!pNew->OnSetActive()) {
        m_nActive = nOld;
        return FALSE;
    }
    pNew->MoveWindow(GetPageArea());
    if (pOld != nullptr && pOld != pNew && pOld->GetSafeHwnd() != nullptr)
        pOld->ShowWindow(SW_HIDE);
    // TCM_SETCURSEL sends no TCN_SELCHANGING or TCN_SELCHANGE, so the selection below does not
    // come back through OnNotify.
    pNew->ShowWindow(SW_SHOW);
    ::SendMessageW(m_hWndTab, TCM_SETCURSEL, nPage, 0);
    return TRUE;
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->hwndFrom == m_hWndTab) {
        if (pHdr->code == TCN_SELCHANGING) {
            // The shown page keeps the tab while its data do not validate.
            CPropertyPage* pPage = GetActivePage();
            *pResult = pPage != nullptr && pPage->GetSafeHwnd() != nullptr && !pPage->OnKillActive();
            return TRUE;
        }
        if (pHdr->code == TCN_SELCHANGE) {
            // The control has already moved its selection, and the old page was asked at
            // TCN_SELCHANGING, so OnKillActive is not called again. An index of -1 finds no page
            // and changes nothing.
            const int nNew = static_cast<int>(::SendMessageW(m_hWndTab, TCM_GETCURSEL, 0, 0));
            CPropertyPage* pOld = GetActivePage();
            CPropertyPage* pNew = GetPage(nNew);
            if (pNew != nullptr && CreatePage(pNew)) {
                m_nActive = nNew;
                pNew->OnSetActive();
                pNew->MoveWindow(GetPageArea());
                if (pOld != nullptr && pOld != pNew && pOld->GetSafeHwnd() != nullptr)
                    pOld->ShowWindow(SW_HIDE);
                pNew->ShowWindow(SW_SHOW);
            }
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CPropertySheet::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    LayoutPages();
}

void CPropertySheet::PostNcDestroy()
{
    // The tab control is destroyed with the sheet; a null handle makes AddPage and LayoutPages
    // leave it alone.
    m_hWndTab = nullptr;
    CWnd::PostNcDestroy();
}
