/*
 * Runs a stack of page headers in which at most one page is open, with a single child window
 * showing that page's items. A page's content height doubles as its open mark: ShowPage makes it
 * nonzero for one page, and RecalcLayout then turns it into real pixels, places the headers and
 * moves the child window. Mouse clicks, menu commands and calls from the owner meet in
 * ActivatePage, AddPage and ClosePage, which keep the open index, the page array and the child
 * window's page in step. Pages are reference counted and released when they are closed or when the
 * window is destroyed.
 */
#include "engine/toolbox/FOMultiToolBoxWnd.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOGeometry.h"
#include "engine/res/ToolBoxRes.h"
#include "engine/toolbox/FOToolBoxWndHelpers.h"
#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/MessageBox.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CFOMultiToolBoxWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOMultiToolBoxWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFOMultiToolBoxWnd::OnSysColorChange)
    ON_COMMAND(ID_FO_TOOLBOX_CLOSE, &CFOMultiToolBoxWnd::OnPageClose)
    ON_COMMAND(ID_FO_TOOLBOX_NEW, &CFOMultiToolBoxWnd::OnPageNew)
    ON_COMMAND(ID_FO_TOOLBOX_OPEN, &CFOMultiToolBoxWnd::OnPageOpen)
    ON_COMMAND(ID_FO_TOOLBOX_SAVE, &CFOMultiToolBoxWnd::OnPageSave)
    ON_COMMAND(ID_FO_TOOLBOX_SAVE_AS, &CFOMultiToolBoxWnd::OnPageSaveAs)
    ON_COMMAND(ID_FO_VIEW_ICONS_NAMES, &CFOMultiToolBoxWnd::OnViewIconsNames)
    ON_COMMAND(ID_FO_VIEW_NAMES_ONLY, &CFOMultiToolBoxWnd::OnViewNamesOnly)
    ON_COMMAND(ID_FO_VIEW_ICONS_DETAILS, &CFOMultiToolBoxWnd::OnViewIconsDetails)
END_MESSAGE_MAP()

namespace {
// Positions of the view-mode items in the "ToolBox" menu.
int ViewModeMenuPosition(int nMode)
{
    // Positions count from zero and include separators, so adding or removing a menu entry above
    // these items means changing the numbers here.
    switch (nMode)
    {
    case FO_TOOLBOX_NAMES_ONLY: return 10;
    case FO_TOOLBOX_ICONS_DETAILS: return 9;
    default: return 8;
    }
}

CString FileTitle(const CString& strPath)
{
    // ReverseFind gives -1 when the character is absent, so a path without any separator starts at
    // 0 and comes back whole. With both kinds present the later one counts.
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    return strPath.Mid(nSlash + 1);
}
}

CFOMultiToolBoxWnd::CFOMultiToolBoxWnd()
    : m_bPageOpen(FALSE), m_nClientWidth(0), m_nClientHeight(0), m_pBackBrush(nullptr), m_pContextMenu(nullptr),
      m_nMenuPage(-1), m_nOpenPage(-1), m_nOpenPlaceholder(25), m_pPageWnd(nullptr), m_bSwitchEffect(FALSE),
      m_nViewMode(FO_TOOLBOX_ICONS_NAMES), m_bTrackingLeave(FALSE)
{
}

CFOMultiToolBoxWnd::~CFOMultiToolBoxWnd()
{
    // Destroying the window runs OnDestroy, which already deletes the page window and releases the
    // pages. The statements below then find null pointers and an empty array; they do the real
    // work when the window was never created.
    if (GetSafeHwnd())
        DestroyWindow();
    DeleteBackBrush();
    delete m_pContextMenu;
    delete m_pPageWnd;
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        m_pages[i]->Release();
    m_pages.RemoveAll();
}

// --- creation ---

CFOToolBoxPageWnd* CFOMultiToolBoxWnd::CreatePageWnd()
{
    m_pPageWnd = new CFOToolBoxPageWnd;
    return m_pPageWnd;
}

BOOL CFOMultiToolBoxWnd::Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParent, UINT nID,
                                LPVOID lpParam)
{
    // A page window made earlier through CreatePageWnd is kept.
    if (!m_pPageWnd)
        CreatePageWnd();
    // The message only informs; creation goes on after it.
    if (!FOGetGlobals().bInitialized)
        AfxMessageBox(L"You must call FOInit() at InitInstance() to init data.", MB_ICONINFORMATION);
    const LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    const BOOL bCreated = CWnd::CreateEx(dwExStyle | WS_EX_CLIENTEDGE, lpszClass, nullptr, dwStyle, rect.left,
                                         rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                         pParent ? pParent->GetSafeHwnd() : nullptr,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
    if (!bCreated)
        return FALSE;
    // The page window starts with an empty rectangle and gets its real place from
    // PositionPageWindow once a page is open. Size messages that arrive during CreateEx come
    // before it has a handle, which is why the layout code checks for one.
    if (!m_pPageWnd || !m_pPageWnd->Create(WS_CHILD | WS_VISIBLE, 0, CRect(0, 0, 0, 0), this, FO_TOOLBOX_PAGE_WND_ID))
        return FALSE;
    // Passes on a view mode chosen before the page window existed.
    m_pPageWnd->SetViewMode(m_nViewMode);
    CreateBackBrush();
    UpdateWindow();
    return bCreated;
}

BOOL CFOMultiToolBoxWnd::CreateChild(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, LPVOID lpParam)
{
    return Create(dwStyle, 0, rect, pParent, nID, lpParam);
}

BOOL CFOMultiToolBoxWnd::CreateFromControl(UINT nID, CWnd* pDialog)
{
    DWORD dwStyle = 0, dwExStyle = 0;
    CRect rc;
    return FOTakeControlPlace(nID, pDialog, dwStyle, dwExStyle, rc) && Create(dwStyle, dwExStyle, rc, pDialog, nID);
}

void CFOMultiToolBoxWnd::CreateBackBrush()
{
    // Dropping the old brush first lets this be called again without leaking it.
    DeleteBackBrush();
    m_pBackBrush = new CBrush;
    m_pBackBrush->CreateSolidBrush(FOGetGlobals().clrWindowFrame);
}

void CFOMultiToolBoxWnd::DeleteBackBrush()
{
    delete m_pBackBrush;
    m_pBackBrush = nullptr;
}

// --- pages ---

CFOToolBoxPage* CFOMultiToolBoxWnd::CreatePage()
{
    CFOToolBoxPage* pPage = new CFOToolBoxPage;
    pPage->SetViewMode(m_nViewMode);
    return pPage;
}

void CFOMultiToolBoxWnd::CalcHeaders(int nIndex)
{
    // Measuring needs a device context of this window, so without a window the header heights stay
    // as they are. An index of -1 measures all pages.
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    if (nIndex == -1)
    {
        for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
            m_pages[i]->CalcHeader(&dc, TRUE);
    }
    else if (CFOToolBoxPage* pPage = GetPage(nIndex))
        pPage->CalcHeader(&dc, TRUE);
}

CFOToolBoxPage* CFOMultiToolBoxWnd::AddPage(LPCTSTR lpszCaption, BOOL bRedraw)
{
    CFOToolBoxPage* pPage = CreatePage();
    // The page is offered to CanAddPage before it enters the array, so a refusal leaves the tool
    // box unchanged.
    if (!CanAddPage(pPage))
    {
        delete pPage;
        return nullptr;
    }
    const int nIndex = static_cast<int>(m_pages.Add(pPage));
    pPage->SetCaption(lpszCaption);
    pPage->SetEnabled(TRUE);
    // The header must be measured before any layout, because ComputeContentHeight subtracts the
    // header heights from the client height.
    CalcHeaders(nIndex);
    if (bRedraw && RecalcLayout())
        Invalidate(TRUE);
    ActivatePage(nIndex);
    return pPage;
}

CFOToolBoxPage* CFOMultiToolBoxWnd::InsertPage(int nIndex, LPCTSTR lpszCaption, BOOL bRedraw)
{
    // An index equal to the page count is allowed and appends the page. Unlike AddPage, this does
    // not open the new page.
    if (nIndex < 0 || nIndex > GetPageCount())
        return nullptr;
    CFOToolBoxPage* pPage = CreatePage();
    m_pages.InsertAt(nIndex, pPage);
    // The open page keeps its page when one is put before it.
    if (m_nOpenPage >= nIndex)
        ++m_nOpenPage;
    pPage->SetCaption(lpszCaption);
    pPage->SetEnabled(TRUE);
    CalcHeaders(nIndex);
    if (bRedraw && RecalcLayout())
        Invalidate(TRUE);
    return pPage;
}

BOOL CFOMultiToolBoxWnd::ClosePage(int nIndex)
{
    if (!IsValidIndex(nIndex) || !CanClosePage(nIndex))
        return FALSE;
    CFOToolBoxPage* pPage = m_pages[nIndex];
    // The page leaves the array first, so the index arithmetic below works on the shortened array.
    // The local pointer keeps it reachable until the Release at the end, after the page window has
    // been given another page.
    m_pages.RemoveAt(nIndex);
    if (m_nOpenPage != -1)
    {
        if (m_pages.GetSize() == 0)
        {
            m_bPageOpen = FALSE;
            m_nOpenPage = -1;
            if (m_pPageWnd)
                m_pPageWnd->SetPage(nullptr);
        }
        else if (nIndex == m_nOpenPage)
        {
            // Clearing the index keeps ActivatePage from treating the removed page as the one
            // being switched from. The page that moved into the gap opens, or the new last one:
            // with four pages, closing open page 2 opens the former page 3, while closing open
            // page 3 opens page 2.
            m_nOpenPage = -1;
            ActivatePage(std::min(nIndex, GetPageCount() - 1));
        }
        else if (nIndex < m_nOpenPage)
            --m_nOpenPage;
    }
    else if (m_pPageWnd && m_pPageWnd->GetPage() == pPage)
        m_pPageWnd->SetPage(GetPage(0));
    pPage->Release();
    if (RecalcLayout())
        Invalidate(TRUE);
    return TRUE;
}

void CFOMultiToolBoxWnd::SetPageCaption(int nIndex, const CString& strCaption)
{
    if (CFOToolBoxPage* pPage = GetPage(nIndex))
    {
        pPage->SetCaption(strCaption);
        InvalidatePage(pPage);
    }
}

BOOL CFOMultiToolBoxWnd::IsPageEnabled(int nIndex) const
{
    const CFOToolBoxPage* pPage = GetPage(nIndex);
    return pPage && pPage->IsEnabled();
}

BOOL CFOMultiToolBoxWnd::FindPrevEnabled(int& nIndex) const
{
    // The search starts at nIndex itself and leaves the found index in it. On FALSE nIndex has run
    // out of range, so callers must not go on using it.
    for (; IsValidIndex(nIndex); --nIndex)
        if (IsPageEnabled(nIndex))
            return TRUE;
    return FALSE;
}

BOOL CFOMultiToolBoxWnd::FindNextEnabled(int& nIndex) const
{
    for (; IsValidIndex(nIndex); ++nIndex)
        if (IsPageEnabled(nIndex))
            return TRUE;
    return FALSE;
}

void CFOMultiToolBoxWnd::EnablePage(int nIndex)
{
    if (IsValidIndex(nIndex) && CanEnablePage(nIndex))
        m_pages[nIndex]->SetEnabled(TRUE);
}

BOOL CFOMultiToolBoxWnd::DisablePage(int nIndex)
{
    if (!IsValidIndex(nIndex) || !CanDisablePage(nIndex))
        return FALSE;
    m_pages[nIndex]->SetEnabled(FALSE);
    // Looks for an enabled page after this one, then from the last page backwards. With five pages
    // where 3 and 4 are already disabled, disabling 2 runs nFound up to 5, restarts it at 4 and
    // stops at 1 if that is enabled. When no page is enabled, nothing is activated and the result
    // is still TRUE.
    int nFound = nIndex + 1;
    if (!FindNextEnabled(nFound))
    {
        nFound = GetPageCount() - 1;
        if (!FindPrevEnabled(nFound))
            return TRUE;
    }
    ActivatePage(nFound);
    return TRUE;
}

void CFOMultiToolBoxWnd::ShowPage(int nIndex)
{
    // The placeholder only marks the page as open; ComputeContentHeight replaces it with the true
    // height. Zero on the others folds them down to their headers.
    for (int i = 0; i < GetPageCount(); ++i)
        m_pages[i]->m_nContentHeight = i == nIndex ? m_nOpenPlaceholder : 0;
    CFOToolBoxPage* pPage = GetPage(nIndex);
    // A page with this flag is shown without taking the keyboard focus from the window that has
    // it.
    const BOOL bKeepFocus = pPage && (pPage->GetState() & FO_PAGE_NO_FOCUS);
    if (m_pPageWnd && m_pPageWnd->GetSafeHwnd())
    {
        m_pPageWnd->ShowWindow(SW_SHOW);
        if (!bKeepFocus)
            m_pPageWnd->SetFocus();
    }
}

void CFOMultiToolBoxWnd::ActivatePage(int nIndex)
{
    // An index of zero or more opens that page; a negative one closes the open page.
    if (nIndex >= 0)
    {
        if (!IsValidIndex(nIndex))
            return;
        if (m_pPageWnd)
            m_pPageWnd->SetPage(m_pages[nIndex]);
        // m_nOpenPage still names the old page here, so OnSwitchPage can be given both ends of the
        // switch. It replaces ShowPage, so an override has to set the content heights and show the
        // page window itself.
        if (m_bSwitchEffect && m_nOpenPage != -1 && m_nOpenPage != nIndex)
            OnSwitchPage(m_nOpenPage, nIndex);
        else
            ShowPage(nIndex);
        m_nOpenPage = nIndex;
        m_bPageOpen = TRUE;
    }
    else
    {
        if (GetPageCount() == 0)
            return;
        // The page window keeps the page that was open, or takes the first one, so the file
        // commands still have a page to work on while all pages are folded.
        if (m_pPageWnd)
            m_pPageWnd->SetPage(m_nOpenPage != -1 ? m_pages[m_nOpenPage] : m_pages[0]);
        if (m_nOpenPage != -1)
        {
            CFOToolBoxPage* pPage = m_pages[m_nOpenPage];
            pPage->m_nContentHeight = 0;
            pPage->SetState(pPage->GetState() & ~FO_PAGE_FOCUS_MARK);
            m_nOpenPage = -1;
            m_bPageOpen = FALSE;
        }
    }
    if (RecalcLayout())
        Invalidate(TRUE);
}

void CFOMultiToolBoxWnd::SetViewMode(const int& nMode)
{
    // The mode is remembered here for pages created later and passed to the page window.
    // SetViewModeAll is the reverse: it changes the existing pages and leaves the remembered mode
    // alone.
    m_nViewMode = nMode;
    if (m_pPageWnd)
        m_pPageWnd->SetViewMode(nMode);
}

void CFOMultiToolBoxWnd::SetViewModeAll(int nMode)
{
    for (int i = 0; i < GetPageCount(); ++i)
        m_pages[i]->SetViewMode(nMode);
}

void CFOMultiToolBoxWnd::OnFocusMark(UINT nOldFlags, UINT nNewFlags)
{
    // The mark belongs to the page open at the time of the call; with none open there is nothing
    // to mark. Only the header is repainted.
    CFOToolBoxPage* pPage = GetCurrentPage();
    if (!pPage)
        return;
    if (nNewFlags & FO_PAGE_FOCUS_MARK)
    {
        pPage->SetState(pPage->GetState() | FO_PAGE_FOCUS_MARK);
        InvalidatePage(pPage);
    }
    if (nOldFlags & FO_PAGE_FOCUS_MARK)
    {
        pPage->SetState(pPage->GetState() & ~FO_PAGE_FOCUS_MARK);
        InvalidatePage(pPage);
    }
}

// --- layout ---

BOOL CFOMultiToolBoxWnd::RecalcLayout()
{
    // FALSE tells callers that nothing was laid out, and they then skip their Invalidate.
    if (!GetSafeHwnd())
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return FALSE;
    // The order matters: the header rectangles are built from the content heights, and the page
    // window is placed by the content rectangle that results.
    ComputeContentHeight(rc.Height());
    LayoutHeaders(rc);
    PositionPageWindow();
    return TRUE;
}

void CFOMultiToolBoxWnd::ComputeContentHeight(int nHeight)
{
    int nSum = 0;
    for (int i = 0; i < GetPageCount(); ++i)
        nSum += m_pages[i]->m_nHeaderHeight;
    // The open page gets what the headers leave: a client height of 400 with five headers of 20
    // gives 300. A remainder of exactly 0 is stored as 1, since 0 would mean the page is closed.
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i]->m_nContentHeight != 0)
            m_pages[i]->m_nContentHeight = nHeight - nSum == 0 ? 1 : nHeight - nSum;
}

void CFOMultiToolBoxWnd::LayoutHeaders(const RECT& rcClient)
{
    const int W = rcClient.right - rcClient.left;
    // Works upwards from the bottom edge, with a as the lowest free line. For a height of 400,
    // three headers of 20 and page 1 open with 340: page 2 has its header at 380 to 400, page 1
    // its content at 40 to 380 and its header at 20 to 40, page 0 its header at 0 to 20. With no
    // page open the headers gather at the bottom.
    int a = rcClient.bottom - rcClient.top;
    for (int i = GetPageCount() - 1; i >= 0; --i)
    {
        CFOToolBoxPage* pPage = m_pages[i];
        const int c = pPage->m_nContentHeight;
        const int h = pPage->m_nHeaderHeight;
        pPage->SetContentRect(CRect(0, a - c, W, a));
        pPage->SetHeaderRect(CRect(0, a - c - h, W, a - c));
        a = a - c - h;
    }
}

void CFOMultiToolBoxWnd::PositionPageWindow()
{
    if (GetPageCount() == 0 || !m_pPageWnd || !m_pPageWnd->GetSafeHwnd())
        return;
    CFOToolBoxPage* pPage = GetCurrentPage();
    if (!pPage)
        return;
    const CRect rc = pPage->GetContentRect();
    CRect rcNow;
    m_pPageWnd->GetWindowRect(&rcNow);
    // GetWindowRect answers in screen coordinates, while the content rectangle is in client
    // coordinates; the comparison needs both in the same system.
    ScreenToClient(&rcNow);
    if (rcNow == rc)
        return;
    // The move itself paints nothing, because callers of RecalcLayout invalidate the window
    // afterwards. SWP_NOZORDER makes the null insert-after handle irrelevant.
    const UINT nFlags = SWP_NOREDRAW | SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOZORDER;
    HDWP hdwp = ::BeginDeferWindowPos(1);
    if (hdwp)
    {
        // DeferWindowPos returns null on failure and the batch must then be dropped, so control
        // falls through to the plain SetWindowPos below.
        hdwp = ::DeferWindowPos(hdwp, m_pPageWnd->GetSafeHwnd(), nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                nFlags);
        if (hdwp)
        {
            ::EndDeferWindowPos(hdwp);
            return;
        }
    }
    m_pPageWnd->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), nFlags);
}

int CFOMultiToolBoxWnd::HitTestHeader(POINT pt) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i]->HitTest(pt))
            return i;
    return -1;
}

int CFOMultiToolBoxWnd::ClearHotPage()
{
    // Stops at the first hot page, relying on there being at most one: OnMouseMove clears the old
    // mark before it sets a new one. The index goes back to the caller, who has to repaint that
    // header.
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i]->m_bHot)
        {
            m_pages[i]->m_bHot = FALSE;
            return i;
        }
    return -1;
}

// --- drawing ---

void CFOMultiToolBoxWnd::DrawHeaders(CDC* pDC)
{
    // Only the headers the paint shows, their pens' reach beyond them
    // included: a tool box of many pages repaints one header at a time.
    CRect rcClip;
    const int nClip = pDC->GetClipBox(&rcClip);
    if (nClip == NULLREGION)
        return;
    // If the clip box cannot be had, all headers are drawn instead of none.
    const BOOL bClipped = nClip != ERROR;
    for (int i = 0; i < GetPageCount(); ++i)
    {
        CFOToolBoxPage* pPage = m_pages[i];
        CRect r(pPage->GetHeaderRect());
        // Half the pen width lies outside the rectangle, plus one pixel for rounding: a pen of 3
        // gives a reach of 2.
        const int nReach = pPage->m_nPenWidth / 2 + 1;
        r.InflateRect(nReach, nReach);
        if (bClipped && !FORectsOverlap(r.left, r.top, r.right, r.bottom, rcClip.left, rcClip.top, rcClip.right,
                                        rcClip.bottom))
            continue;
        pPage->Draw(pDC, 0);
    }
}

void CFOMultiToolBoxWnd::InvalidatePage(CFOToolBoxPage* pPage)
{
    if (pPage && GetSafeHwnd())
    {
        const CRect rc = pPage->GetHeaderRect();
        InvalidateRect(&rc, TRUE);
    }
}

void CFOMultiToolBoxWnd::InvalidatePageAt(int nIndex)
{
    InvalidatePage(GetPage(nIndex));
}

void CFOMultiToolBoxWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawHeaders(&dc);
}

BOOL CFOMultiToolBoxWnd::OnEraseBkgnd(CDC* pDC)
{
    // With a page open the headers and the page window fill the client area, so erasing would only
    // add flicker. TRUE is returned in both cases to keep the system from erasing.
    if (m_bPageOpen || m_nOpenPage != -1)
        return TRUE;
    CRect rc;
    pDC->GetClipBox(&rc);
    if (m_pBackBrush)
        pDC->FillRect(&rc, m_pBackBrush);
    return TRUE;
}

void CFOMultiToolBoxWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized or empty window keeps its last layout and stored size.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    if (RecalcLayout())
        Invalidate(TRUE);
    m_nClientWidth = cx;
    m_nClientHeight = cy;
}

void CFOMultiToolBoxWnd::OnDestroy()
{
    // The page window goes before the pages are released, because it holds a pointer to one of
    // them. The pointers and indexes are reset so that the destructor, or a late message, does not
    // meet freed objects.
    delete m_pPageWnd;
    m_pPageWnd = nullptr;
    CWnd::OnDestroy();
    for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
        m_pages[i]->Release();
    m_pages.RemoveAll();
    m_nOpenPage = -1;
    m_bPageOpen = FALSE;
    DeleteBackBrush();
}

void CFOMultiToolBoxWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (!m_pPageWnd || !m_pPageWnd->GetSafeHwnd())
        return;
    // The focus is normally handed on to the page window. It stays here when it came from this
    // same window, or from the next sibling in the z-order while that sibling has another one
    // after it.
    HWND hOld = pOldWnd ? pOldWnd->GetSafeHwnd() : nullptr;
    if (hOld == m_hWnd)
        return;
    HWND hNext = ::GetWindow(m_hWnd, GW_HWNDNEXT);
    if (hOld && hOld == hNext && ::GetWindow(hNext, GW_HWNDNEXT))
        return;
    m_pPageWnd->SetFocus();
}

UINT CFOMultiToolBoxWnd::OnGetDlgCode()
{
    // Asks a dialog to leave the arrow keys, Tab and the other keys to this window instead of
    // using them for navigation.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

LRESULT CFOMultiToolBoxWnd::OnSysColorChange(WPARAM, LPARAM)
{
    FOGetGlobals().UpdateSysColors();
    Invalidate(TRUE);
    return 0;
}

BOOL CFOMultiToolBoxWnd::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

// --- mouse ---

void CFOMultiToolBoxWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nHit = HitTestHeader(point);
    // Clicks on a disabled header, on the open page's header or outside the headers change
    // nothing.
    if (nHit != -1 && IsPageEnabled(nHit) && nHit != m_nOpenPage)
        ActivatePage(nHit);
}

void CFOMultiToolBoxWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // Remembers the header under the cursor for OnPageClose, since the command arrives later
    // without a position. It is -1 off the headers.
    m_nMenuPage = HitTestHeader(point);
    Default();
}

void CFOMultiToolBoxWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // WM_CONTEXTMENU carries screen coordinates. The default handling of this button message would
    // send a WM_CONTEXTMENU of its own, so it is not called here.
    CPoint pt(point);
    ClientToScreen(&pt);
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(pt.x, pt.y));
}

void CFOMultiToolBoxWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int h = HitTestHeader(point);
    // The old mark is cleared after the hit test and before the new one is set, so k is the header
    // to repaint when the mouse has moved to another header or off them.
    const int k = ClearHotPage();
    if (h != -1)
    {
        if (k != -1 && k != h)
            InvalidatePageAt(k);
        m_pages[h]->m_bHot = TRUE;
        InvalidatePageAt(h);
        Default();
        // A leave request works once and ends with WM_MOUSELEAVE, so it is made again only after
        // OnMouseLeave has cleared the flag. If the request fails, the flag stays FALSE and the
        // next move tries again.
        if (!m_bTrackingLeave)
        {
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            m_bTrackingLeave = ::TrackMouseEvent(&tme);
        }
    }
    else if (k != -1)
        InvalidatePageAt(k);
}

void CFOMultiToolBoxWnd::OnMouseLeave()
{
    m_bTrackingLeave = FALSE;
    // ClearHotPage may give -1; GetPage turns that into null, which InvalidatePage ignores.
    InvalidatePageAt(ClearHotPage());
}

// --- context menu and commands ---

CMenu* CFOMultiToolBoxWnd::CreateContextMenu()
{
    return FOLoadToolBoxMenu(m_pContextMenu, FO_TOOLBOX_MENU_PAGES);
}

void CFOMultiToolBoxWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    (void)pWnd;
    CMenu* pPopup = CreateContextMenu();
    if (!pPopup)
        return;
    PrepareContextMenu(pPopup);
    FOTrackToolBoxMenu(this, pPopup, point);
    // The menu must live until tracking has ended. It is dropped afterwards, so the next request
    // does not start with this one's grayed and checked items.
    delete m_pContextMenu;
    m_pContextMenu = nullptr;
}

void CFOMultiToolBoxWnd::PrepareContextMenu(CMenu* pPopup)
{
    // Matches the test in OnPageClose, which keeps the last page from being closed by command.
    if (GetPageCount() <= 1)
        pPopup->EnableMenuItem(ID_FO_TOOLBOX_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    CFOToolBoxPage* pShown = m_pPageWnd ? m_pPageWnd->GetPage() : nullptr;
    // Without a path there is no file to save to, so only Save As is offered.
    if (!pShown || pShown->m_strPath.IsEmpty())
        pPopup->EnableMenuItem(ID_FO_TOOLBOX_SAVE, MF_BYCOMMAND | MF_GRAYED);
    // The file commands work on the page shown; without one they are off.
    if (!pShown)
        for (UINT nId : {ID_FO_TOOLBOX_OPEN, ID_FO_TOOLBOX_SAVE_AS})
            pPopup->EnableMenuItem(nId, MF_BYCOMMAND | MF_GRAYED);
    pPopup->CheckMenuItem(ViewModeMenuPosition(m_nViewMode), MF_BYPOSITION | MF_CHECKED);
}

BOOL CFOMultiToolBoxWnd::AskOpenPath(CString& strPath)
{
    return FOToolBoxFileDialog(GetSafeHwnd(), LangLoadString(IDS_FO_TOOLBOX_FILE_FILTER), FALSE, strPath);
}

BOOL CFOMultiToolBoxWnd::AskSavePath(CString& strPath)
{
    return FOToolBoxFileDialog(GetSafeHwnd(), LangLoadString(IDS_FO_TOOLBOX_FILE_FILTER), TRUE, strPath);
}

void CFOMultiToolBoxWnd::OnPageClose()
{
    if (m_nMenuPage != -1 && GetPageCount() >= 2)
        ClosePage(m_nMenuPage);
}

void CFOMultiToolBoxWnd::OnPageNew()
{
    AddPage(LangLoadString(IDS_FO_TOOLBOX_NEW_PAGE), TRUE);
}

void CFOMultiToolBoxWnd::OnPageOpen()
{
    CFOToolBoxPage* pPage = m_pPageWnd ? m_pPageWnd->GetPage() : nullptr;
    CString strPath;
    // The page is tested first, so no dialog appears when there is nothing to load into.
    if (!pPage || !AskOpenPath(strPath))
        return;
    if (m_pPageWnd->Open(strPath))
    {
        const CString strTitle = FileTitle(strPath);
        // Cuts the four characters of an extension such as \".trs\", so \"Shapes.trs\" gives
        // \"Shapes\". The lower bound of 0 covers names shorter than that. A failed load keeps the
        // old caption.
        pPage->SetCaption(strTitle.Left(std::max(0, strTitle.GetLength() - 4)));
    }
    else
        AfxMessageBox(IDS_FO_TOOLBOX_OPEN_FAILED, MB_ICONINFORMATION);
    if (RecalcLayout())
        Invalidate(TRUE);
}

void CFOMultiToolBoxWnd::OnPageSave()
{
    CFOToolBoxPage* pPage = m_pPageWnd ? m_pPageWnd->GetPage() : nullptr;
    if (!pPage)
        return;
    // A page that has never had a file is sent through the Save As dialog.
    if (pPage->m_strPath.IsEmpty())
    {
        OnPageSaveAs();
        return;
    }
    pPage->SetModified(TRUE);
    if (!m_pPageWnd->Save())
        AfxMessageBox(IDS_FO_TOOLBOX_SAVE_FAILED, MB_ICONINFORMATION);
}

void CFOMultiToolBoxWnd::OnPageSaveAs()
{
    CFOToolBoxPage* pPage = m_pPageWnd ? m_pPageWnd->GetPage() : nullptr;
    CString strPath;
    if (!pPage || !AskSavePath(strPath))
        return;
    CString strTitle = FileTitle(strPath);
    const int nDot = strTitle.ReverseFind(L'.');
    CString strExt = nDot >= 0 ? strTitle.Mid(nDot + 1) : CString();
    strExt.MakeLower();
    // Case does not matter: \"Tools.TRS\" keeps its path and gets the caption \"Tools\".
    // \"Tools.v2\" is saved as \"Tools.v2.trs\" with the caption \"Tools.v2\", so a foreign
    // extension is extended and not replaced.
    if (strExt != L"trs")
        strPath += L".trs";
    else
        strTitle = strTitle.Left(strTitle.GetLength() - 4);
    if (!m_pPageWnd->SaveAs(strPath))
    {
        AfxMessageBox(IDS_FO_TOOLBOX_SAVE_FAILED, MB_ICONINFORMATION);
        return;
    }
    // The caption changes only once the file has been written; a failed save has already returned.
    pPage->SetCaption(strTitle);
    if (RecalcLayout())
        Invalidate(TRUE);
}

void CFOMultiToolBoxWnd::OnViewIconsNames()
{
    SetViewMode(FO_TOOLBOX_ICONS_NAMES);
}

void CFOMultiToolBoxWnd::OnViewNamesOnly()
{
    SetViewMode(FO_TOOLBOX_NAMES_ONLY);
}

void CFOMultiToolBoxWnd::OnViewIconsDetails()
{
    SetViewMode(FO_TOOLBOX_ICONS_DETAILS);
}
