/*
 * Shows a manager's pages as a scrolling grid and turns clicks, arrow keys and menu commands into
 * activating, adding, removing and renaming pages. The page list is copied from the manager;
 * Refresh then works out an item rectangle for each page and stores it in the page's own record,
 * where painting, hit testing and scrolling read it. These rectangles are client coordinates with
 * the scroll position already subtracted, so after a scroll CalcItemPosition must run before
 * anything is drawn or hit. The selection is a flag on the page, while activation goes through the
 * manager.
 */
#include "engine/view/FONavPaneWnd.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/controls/FORenameDlg.h"
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOBoxMemDC.h"
#include "engine/shapes/FOPageProperties.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/Menu.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CFONavPaneWnd, CFOItemGridWnd)

BEGIN_MESSAGE_MAP(CFONavPaneWnd, CFOItemGridWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_FO_NAV_ADD_PAGE, &CFONavPaneWnd::OnAddPage)
    ON_COMMAND(ID_FO_NAV_REMOVE_PAGE, &CFONavPaneWnd::OnRemovePage)
    ON_COMMAND(ID_FO_NAV_PAGE_CAPTION, &CFONavPaneWnd::OnPageCaption)
    ON_UPDATE_COMMAND_UI(ID_FO_NAV_ADD_PAGE, &CFONavPaneWnd::OnUpdatePageCommand)
    ON_UPDATE_COMMAND_UI(ID_FO_NAV_REMOVE_PAGE, &CFONavPaneWnd::OnUpdatePageCommand)
    ON_UPDATE_COMMAND_UI(ID_FO_NAV_PAGE_CAPTION, &CFONavPaneWnd::OnUpdatePageCommand)
END_MESSAGE_MAP()

namespace {
// Counted from zero, as GetSubMenu expects.
const int kContextMenuPopup = 2;

// A page without a record yields an empty rectangle, which holds no point, so such a page cannot
// be hit with the mouse.
CRect ItemRect(CFOMultiPageModel* pPage)
{
    CFOPageProperties* pRecord = pPage->GetPageProperties();
    return pRecord ? pRecord->GetPageRect() : CRect(0, 0, 0, 0);
}

void SetItemRect(CFOMultiPageModel* pPage, const CRect& rc)
{
    if (CFOPageProperties* pRecord = pPage->GetPageProperties())
        pRecord->SetPageRect(rc);
}
} // namespace

CFONavPaneWnd::CFONavPaneWnd()
    : m_pManager(nullptr), m_nColumns(1), m_strTitle(LangLoadString(IDS_FO_NAV_TITLE)), m_pContextMenu(nullptr),
      m_nScrollBarWidth(::GetSystemMetrics(SM_CXVSCROLL)), m_nItemWidth(kItemWidth),
      m_nPictureHeight(kPictureHeight), m_nSpacing(kSpacing), m_crBack(kBackColor), m_pParent(nullptr),
      m_nFontHeight(0), m_nPointSize(0), m_nWeight(FW_NORMAL), m_bItalic(FALSE), m_bUnderline(FALSE),
      m_bStrikeOut(FALSE), m_crText(RGB(0, 0, 0)), m_pFont(nullptr)
{
    LOGFONT lf = {};
    if (FOGetGlobals().fontMenu.GetSafeHandle() != nullptr && FOGetGlobals().fontMenu.GetLogFont(&lf))
    {
        m_strFaceName = lf.lfFaceName;
        // The menu font's height may be given as a cell or a character
        // height; the navigator asks for a character height of that size.
        m_nFontHeight = std::abs(lf.lfHeight);
    }
    // With no height taken from the menu font the size is given in points instead, and
    // CreateNavFont converts it to pixels for the device it draws on.
    if (m_nFontHeight <= 0)
        m_nPointSize = 9;
}

CFONavPaneWnd::~CFONavPaneWnd()
{
    // The manager must forget this observer before the object goes, or its next notice would call
    // into freed memory.
    if (m_pManager)
        m_pManager->RemoveObserver(this);
    m_pManager = nullptr;
    delete m_pFont;
    m_pFont = nullptr;
    delete m_pContextMenu;
    m_pContextMenu = nullptr;
    ClearPageList();
    // The base destroys a window still attached; its handlers here no longer run.
}

// --- creation ---

BOOL CFONavPaneWnd::CreateNavWindow(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParent, UINT nID,
                                    CCreateContext* pContext)
{
    (void)pContext;
    if (!CreateEx(dwExStyle | WS_EX_CLIENTEDGE, nullptr, nullptr, dwStyle | WS_CHILD, rect, pParent, nID))
        return FALSE;
    m_pParent = pParent;
    UpdateWindow();
    return TRUE;
}

BOOL CFONavPaneWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, CCreateContext* pContext)
{
    return CreateNavWindow(dwStyle, 0, rect, pParent, nID, pContext);
}

BOOL CFONavPaneWnd::CreateFromControl(UINT nControlId, CWnd* pDialog)
{
    if (pDialog == nullptr)
        return FALSE;
    HWND hControl = ::GetDlgItem(pDialog->GetSafeHwnd(), static_cast<int>(nControlId));
    if (hControl == nullptr)
        return FALSE;
    // Styles and rectangle are read while the control still exists. It is destroyed before the
    // navigator is created, so the dialog does not hold two children with the same identifier.
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hControl, GWL_STYLE));
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongPtrW(hControl, GWL_EXSTYLE));
    CRect rc;
    ::GetWindowRect(hControl, &rc);
    // GetWindowRect answers in screen coordinates, but a child window is placed in its parent's
    // client coordinates.
    pDialog->ScreenToClient(&rc);
    ::DestroyWindow(hControl);
    return CreateNavWindow(dwStyle | WS_BORDER, dwExStyle, rc, pDialog, nControlId, nullptr);
}

// --- the manager ---

void CFONavPaneWnd::SetModelManager(CFOMultiPageModelManager* pManager)
{
    if (pManager == nullptr)
        return;
    // Unregistering first, even when the same manager is passed again, keeps AddObserver below
    // from adding a second registration.
    if (m_pManager)
        m_pManager->RemoveObserver(this);
    m_pManager = pManager;
    m_pManager->AddObserver(this);
    CopyManagerPages();
    Refresh(FALSE);
}

void CFONavPaneWnd::OnUpdate(CObject* pSender, int nHint, CObject* pParam)
{
    (void)pSender;
    if (nHint == FO_HINT_PAGE_MANAGER_DESTROYED)
    {
        // The pages die with the manager: nothing of them may be kept.
        if (m_pManager)
            m_pManager->RemoveObserver(this);
        m_pManager = nullptr;
        // The list must be empty before Refresh: it writes rectangles into the listed pages and,
        // called with TRUE, repaints at once, which would touch pages that are going away.
        ClearPageList();
        Refresh(TRUE);
        return;
    }
    // The manager announces every page it adds, inserts or removes (before
    // a removed page is deleted): the list follows it, so no page the
    // manager let go of is drawn or selected later.
    if (!SameAsManagerPages())
    {
        CopyManagerPages();
        Refresh(FALSE);
    }
    // A page's shapes changed as a list: its picture is redrawn.
    if (nHint == FO_HINT_RESET_CONTENT && m_hWnd)
        Invalidate(FALSE);
    OnManagerNotify(nHint, pParam);
}

// Compares the page pointers in order, so a changed order counts as a difference just as an added
// or removed page does. Without a manager only an empty list matches.
BOOL CFONavPaneWnd::SameAsManagerPages() const
{
    if (m_pManager == nullptr)
        return m_pages.IsEmpty();
    const CFOPageList& pages = m_pManager->GetPages();
    if (pages.GetCount() != m_pages.GetCount())
        return FALSE;
    POSITION a = pages.GetHeadPosition(), b = m_pages.GetHeadPosition();
    while (a != nullptr && b != nullptr)
    {
        if (pages.GetNext(a) != m_pages.GetNext(b))
            return FALSE;
    }
    return TRUE;
}

// Copies pointers only; the pages stay with the manager. Without a manager the list ends up empty.
void CFONavPaneWnd::CopyManagerPages()
{
    m_pages.RemoveAll();
    if (m_pManager == nullptr)
        return;
    for (POSITION pos = m_pManager->GetPages().GetHeadPosition(); pos != nullptr;)
        m_pages.AddTail(m_pManager->GetPages().GetNext(pos));
}

void CFONavPaneWnd::ClearPageList()
{
    m_pages.RemoveAll();
}

// --- queries ---

CFOMultiPageModel* CFONavPaneWnd::GetCurrentPage() const
{
    // Reads the selection flags of the listed pages rather than asking the manager which page is
    // current.
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;)
    {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (pPage->IsSelected())
            return pPage;
    }
    return nullptr;
}

CFOMultiPageModel* CFONavPaneWnd::HitTest(int x, int y)
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr;)
    {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (ItemRect(pPage).PtInRect(CPoint(x, y)))
        {
            pPage->SetSelected(TRUE);
            return pPage;
        }
    }
    return nullptr;
}

// Counts from zero and gives -1 for a page that is not in the list.
int CFONavPaneWnd::ListPosition(CFOMultiPageModel* pPage) const
{
    int i = 0;
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++i)
    {
        if (m_pages.GetNext(pos) == pPage)
            return i;
    }
    return -1;
}

UINT CFONavPaneWnd::GetColumnCount(int* pLeftMargin) const
{
    // Before the window exists the width counts as 0.
    CRect rc(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&rc);
    const int nColumns = FOGridColumns(rc.Width(), m_nItemWidth, m_nSpacing, pLeftMargin);
    if (pLeftMargin && m_pages.IsEmpty())
        *pLeftMargin = 0;
    return static_cast<UINT>(nColumns);
}

CSize CFONavPaneWnd::GetCharSize() const
{
    if (m_hWnd == nullptr)
        return CSize(0, 0);
    CClientDC dc(const_cast<CFONavPaneWnd*>(this));
    // The font is made and deleted around each paint; measure with one of the same description.
    CFONavPaneWnd* self = const_cast<CFONavPaneWnd*>(this);
    // During a paint PrepareDC has already made the font, and RestoreDC will delete it. Only a
    // font made here for measuring is deleted here.
    const BOOL bOwnFont = (m_pFont == nullptr);
    if (bOwnFont)
        self->CreateNavFont(&dc);
    CFont* pOld = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    CSize size = dc.GetTextExtent(CString(L"X"));
    // The font has to leave the DC before it is deleted, since GDI does not free an object that is
    // still selected.
    if (pOld)
        dc.SelectObject(pOld);
    if (bOwnFont)
    {
        delete self->m_pFont;
        self->m_pFont = nullptr;
    }
    size.cy += 4;
    return size;
}

int CFONavPaneWnd::GetItemHeight() const
{
    // The picture with two text lines below it. With a measured height of 20, which includes the 4
    // added by GetCharSize, and a picture of 100, an item is 140 high.
    return m_nPictureHeight + 2 * GetCharSize().cy;
}

// --- layout and scrolling ---

void CFONavPaneWnd::CalcItemPosition()
{
    if (m_hWnd == nullptr)
        return;
    GetClientRect(&m_rcView);
    m_rcView.right -= ::GetSystemMetrics(SM_CXHSCROLL);
    int nLeftMargin = 0;
    m_nColumns = GetColumnCount(&nLeftMargin);
    const int nItemHeight = GetItemHeight();
    const int nScroll = GetScrollPos(SB_VERT);
    int i = 0;
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++i)
    {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        // With 3 columns, the item at index 4 falls in column 1, row 1. Given a left margin of 10,
        // the default sizes and an item height of 140, its left is 10 + 1 * (100 + 20) = 130 and
        // its top 20 + 140 + 5 = 165; a scroll position of 50 moves the top to 115.
        const int nColumn = i % static_cast<int>(m_nColumns);
        const int nRow = i / static_cast<int>(m_nColumns);
        CRect rc;
        rc.left = nLeftMargin + nColumn * (m_nItemWidth + m_nSpacing);
        rc.top = m_nSpacing + nRow * nItemHeight + 5 - nScroll;
        rc.right = rc.left + m_nItemWidth;
        // Rows follow each other without a gap. PtInRect leaves out the bottom edge, so a point on
        // the border belongs to the lower item only.
        rc.bottom = rc.top + nItemHeight;
        SetItemRect(pPage, rc);
    }
}

void CFONavPaneWnd::UpdateScrollBars(BOOL bMoveToEnd)
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int nColumns = static_cast<int>(GetColumnCount());
    const int nCount = static_cast<int>(m_pages.GetCount());
    // Division rounded up: 7 pages in 3 columns give (7 + 3 - 1) / 3 = 3 rows. The column count
    // must be at least 1 here.
    const int nRows = (nCount + nColumns - 1) / nColumns;
    // For 3 rows of 140 and a spacing of 20 this is 20 + 420 + 10 = 450.
    const int nNeeded = m_nSpacing + GetItemHeight() * nRows + 10;
    int nHeight = rc.Height();
    if (rc.Width() < m_nItemWidth + 5)
        nHeight -= m_nScrollBarWidth;

    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    // The position is not part of the mask, so the current one is kept, but Windows pulls it back
    // if the new range no longer reaches that far. Refresh lays the items out again afterwards for
    // that reason too.
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nPage = static_cast<UINT>(std::max(0, nHeight));
    int nEnd;
    if (nHeight < nNeeded)
    {
        // The maximum is inclusive, so 0 to nNeeded - 1 covers nNeeded pixels. With 450 needed and
        // a page of 300 the farthest position is 449 - 300 + 1 = 150.
        si.nMax = nNeeded - 1;
        nEnd = nNeeded - 1;
    }
    else
    {
        // When everything fits, the maximum equals the page size. One less would leave nothing to
        // scroll, and Windows would treat the bar as not needed.
        si.nMax = std::max(0, nHeight);
        nEnd = nHeight;
    }
    SetScrollInfo(SB_VERT, &si, TRUE);
    ::EnableScrollBar(m_hWnd, SB_VERT, ESB_ENABLE_BOTH);
    ShowScrollBar(SB_VERT, TRUE);
    if (bMoveToEnd)
    {
        // nEnd lies beyond the farthest reachable position, and Windows holds the thumb at that
        // position.
        SetScrollPos(SB_VERT, nEnd, TRUE);
        // The move made the stored rectangles stale; they must be renewed before RedrawWindow,
        // which paints before it returns.
        CalcItemPosition();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    }
}

void CFONavPaneWnd::Refresh(BOOL bMoveToEnd)
{
    // A manager may be attached before the window is created: the list is filled then, and the
    // layout waits for a later call such as the one from OnSize.
    if (m_hWnd == nullptr)
        return;
    CalcItemPosition();
    UpdateScrollBars(bMoveToEnd);
    // Showing the scroll bar can narrow the client area.
    CalcItemPosition();
    Invalidate(FALSE);
}

void CFONavPaneWnd::ScrollTo(int nPos)
{
    // nPos may lie outside the range. Windows clamps it and CalcItemPosition reads the clamped
    // value back, so the items agree with the thumb.
    SetScrollPos(SB_VERT, nPos, TRUE);
    CalcItemPosition();
    Invalidate(FALSE);
}

void CFONavPaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)nPos;
    (void)pScrollBar;
    CRect rc;
    GetClientRect(&rc);
    SCROLLINFO si = {};
    GetScrollInfo(SB_VERT, &si, SIF_ALL);
    // The thumb's 32-bit position; the message's own is cut to 16 bits.
    int nNew = 0;
    // When the helper reports no target, the view stays where it is.
    if (FOGridScrollTarget(nSBCode, si.nPos, rc.Height(), si.nTrackPos, nNew))
        ScrollTo(nNew);
}

BOOL CFONavPaneWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    (void)nFlags;
    (void)pt;
    ScrollTo(FOGridWheelTarget(GetScrollPos(SB_VERT), zDelta));
    return TRUE;
}

void CFONavPaneWnd::EnsurePageVisible(CFOMultiPageModel* pPage)
{
    if (pPage == nullptr || m_hWnd == nullptr)
        return;
    // Needs a current layout: both this rectangle and m_rcView come from the last
    // CalcItemPosition, so callers that changed the list run Refresh first.
    const CRect rcItem = ItemRect(pPage);
    const int t = m_rcView.top, b = m_rcView.bottom;
    const int p = GetScrollPos(SB_VERT);
    // An item cut by the top edge is moved by one line through the scroll handler. One wholly
    // above is scrolled so that its top meets the client top: at position 300 with an item top of
    // -200, the target is 300 - 200 = 100.
    if (rcItem.top < t - 1)
    {
        if (rcItem.bottom >= t - 1)
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
        else
            ScrollTo(p + rcItem.top);
    }
    else if (rcItem.bottom > b)
    {
        // The same choice at the lower edge. An item wholly below also aims its top at the client
        // top, as far as the scroll range allows.
        if (rcItem.top <= b)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        else
            ScrollTo(p + rcItem.top);
    }
}

void CFONavPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Refresh(FALSE);
    // A new width can change the number of columns and so move the selected page to another row;
    // this brings it back into view.
    EnsurePageVisible(GetCurrentPage());
}

// --- painting ---

void CFONavPaneWnd::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

CDC* CFONavPaneWnd::CreateMemDC(CDC* pDC, const CRect& rcClient)
{
    return Guarded(L"CFONavPaneWnd", L"CreateMemDC", static_cast<CDC*>(nullptr),
                   [&]() -> CDC* { return new CFOBoxMemDC(pDC, rcClient); });
}

void CFONavPaneWnd::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    CDC* pMem = CreateMemDC(pDC, rc);
    CDC* pDraw = pMem ? pMem : pDC;
    // The window is invalidated without erasing its background, so the paint itself must cover the
    // whole client area.
    pDraw->FillSolidRect(&rc, m_crBack);
    DrawClipped(pDraw);
    delete pMem; // copies the buffer to the screen
}

void CFONavPaneWnd::DrawClipped(CDC* pDC)
{
    DrawInClipBox(pDC);
}

void CFONavPaneWnd::PrepareDC(CDC* pDC)
{
    // Paired with the RestoreDC method below; each call here needs one there, or the saved state
    // and the font remain.
    pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    if (m_pFont == nullptr)
        CreateNavFont(pDC);
    if (m_pFont)
        pDC->SelectObject(m_pFont);
    pDC->SetTextColor(m_crText);
}

void CFONavPaneWnd::RestoreDC(CDC* pDC)
{
    // Going back to the saved state takes the navigator font out of the DC, which must happen
    // before the font is deleted.
    pDC->RestoreDC(-1);
    delete m_pFont;
    m_pFont = nullptr;
}

void CFONavPaneWnd::DrawItems(CDC* pDC, const CRect& rcClip)
{
    PrepareDC(pDC);
    // Items outside the clip box are counted as well, so a partial repaint draws the same numbers
    // as a full one.
    int nItem = 1;
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr; ++nItem)
    {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        CRect rc = ItemRect(pPage);
        // Lets an item be drawn when the clip box comes within 2 pixels of its rectangle, not only
        // when it overlaps it.
        rc.InflateRect(2, 2);
        CRect rcMeet;
        if (rcMeet.IntersectRect(&rc, &rcClip))
            pPage->DrawItem(pDC, nItem);
    }
    RestoreDC(pDC);
}

void CFONavPaneWnd::CreateNavFont(CDC* pDC)
{
    delete m_pFont;
    m_pFont = new CFont;
    LOGFONT lf = {};
    // A negative height asks GDI for a character height, a positive one for a cell height.
    lf.lfHeight = -m_nFontHeight;
    // Without a pixel height the point size is converted: 9 points at 96 dots per inch give 9 * 96
    // / 72 = 12, so lfHeight becomes -12. A missing DC counts as 96.
    if (m_nFontHeight <= 0)
        lf.lfHeight = -::MulDiv(m_nPointSize, pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96, 72);
    lf.lfWeight = m_nWeight;
    lf.lfItalic = static_cast<BYTE>(m_bItalic);
    lf.lfUnderline = static_cast<BYTE>(m_bUnderline);
    lf.lfStrikeOut = static_cast<BYTE>(m_bStrikeOut);
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters and ends the name with a zero, so a longer face
    // name is cut.
    lstrcpynW(lf.lfFaceName, m_strFaceName, LF_FACESIZE);
    // On failure the pointer is null again, and PrepareDC then leaves the DC's own font selected.
    if (!m_pFont->CreateFontIndirect(&lf))
    {
        delete m_pFont;
        m_pFont = nullptr;
    }
}

// --- selection ---

void CFONavPaneWnd::InvalidateItem(CFOMultiPageModel* pPage)
{
    if (pPage != nullptr)
        InvalidateItemRect(ItemRect(pPage));
}

void CFONavPaneWnd::MoveSelection(CFOMultiPageModel* pTarget, CFOMultiPageModel* pOld)
{
    pTarget->SetSelected(TRUE);
    InvalidateItem(pTarget);
    // When the selected page is picked again both pointers are equal; without this test the flag
    // just set would be cleared.
    if (pOld != nullptr && pOld != pTarget)
    {
        pOld->SetSelected(FALSE);
        InvalidateItem(pOld);
    }
}

CFOMultiPageModel* CFONavPaneWnd::SelectPageAt(CPoint point)
{
    {
        // The extra scope releases the window DC before the selection moves and the manager is
        // called.
        CClientDC dc(this);
        dc.DPtoLP(&point);
    }
    CFOMultiPageModel* pOld = nullptr;
    CFOMultiPageModel* pHit = nullptr;
    // One pass looks for both the selected page and the page under the point, and stops early once
    // both are found.
    for (POSITION pos = m_pages.GetHeadPosition(); pos != nullptr && (pOld == nullptr || pHit == nullptr);)
    {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (pOld == nullptr && pPage->IsSelected())
            pOld = pPage;
        if (pHit == nullptr && ItemRect(pPage).PtInRect(point))
            pHit = pPage;
    }
    // A click between the items leaves the selection and the active page as they were.
    if (pHit == nullptr)
        return nullptr;
    MoveSelection(pHit, pOld);
    if (m_pManager)
        m_pManager->ActivatePage(pHit->GetPageId());
    return pHit;
}

void CFONavPaneWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    SetFocus();
    // The capture also serves as the drag state: OnMouseMove selects pages only while this window
    // holds it, and OnLButtonUp gives it back.
    SetCapture();
    SelectPageAt(point);
}

void CFONavPaneWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // Dragging across the items walks the selection.
    if (::GetCapture() == m_hWnd)
        SelectPageAt(point);
}

void CFONavPaneWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CFONavPaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFONavPaneWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // The page under the pointer is selected before the menu opens, so that the add and remove
    // commands, which start from the selected page, apply to it.
    SelectPageAt(point);
}

void CFONavPaneWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    AskContextMenuAt(point);
}

void CFONavPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nCount = static_cast<int>(m_pages.GetCount());
    if (nChar == VK_DELETE)
    {
        // Sent as the menu command, so the key and the menu share OnRemovePage.
        SendMessage(WM_COMMAND, ID_FO_NAV_REMOVE_PAGE, 0);
    }
    else if (nCount > 0)
    {
        // With no page selected, nCount, one past the last index, is passed as the starting
        // position.
        CFOMultiPageModel* pOld = GetCurrentPage();
        // From the first page Left stays there.
        const int nTarget = FOGridArrowTarget(nChar, pOld ? ListPosition(pOld) : nCount, nCount,
                                        static_cast<int>(m_nColumns), FALSE);
        // A negative target means the key moves nothing, and the selection stays.
        if (nTarget >= 0)
        {
            CFOMultiPageModel* pTarget = m_pages.GetAt(m_pages.FindIndex(nTarget));
            MoveSelection(pTarget, pOld);
            EnsurePageVisible(pTarget);
            if (m_pManager)
                m_pManager->ActivatePage(pTarget->GetPageId());
        }
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// --- context menu and commands ---

CMenu* CFONavPaneWnd::LoadContextMenu()
{
    // A menu left from an earlier call is freed first, so the member holds at most one.
    delete m_pContextMenu;
    m_pContextMenu = new CMenu;
    if (!m_pContextMenu->LoadMenu(IDR_FO_CONTEXT_MENU))
    {
        delete m_pContextMenu;
        m_pContextMenu = nullptr;
        return nullptr;
    }
    LangLocalizeMenu(m_pContextMenu->GetSafeHmenu(), IDR_FO_CONTEXT_MENU);
    // The popup belongs to m_pContextMenu: the caller must not delete it, nor use it after that
    // menu is deleted.
    return m_pContextMenu->GetSubMenu(kContextMenuPopup);
}

void CFONavPaneWnd::OnContextMenu(CWnd* pWnd, CPoint pos)
{
    (void)pWnd;
    // Windows sends -1, -1 when the menu is asked for from the keyboard; it then opens near the
    // client area's top left corner.
    if (pos.x == -1 && pos.y == -1)
    {
        pos = CPoint(1, 1);
        ClientToScreen(&pos);
    }
    CMenu* pPopup = LoadContextMenu();
    if (pPopup == nullptr)
        return;
    HCURSOR hOldCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    // The page commands return at once without a manager, so their items are greyed.
    if (m_pManager == nullptr)
    {
        for (UINT nId : {ID_FO_NAV_ADD_PAGE, ID_FO_NAV_REMOVE_PAGE, ID_FO_NAV_PAGE_CAPTION})
            pPopup->EnableMenuItem(nId, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    }
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it to the window;
    // 0 means that nothing was chosen.
    const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(pPopup->GetSafeHmenu(),
                                                             TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                             pos.x, pos.y, 0, m_hWnd, nullptr));
    if (nCommand != 0)
    {
        // The click that chose the item must not select a page under it.
        MSG msg;
        ::PeekMessageW(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
        // Sent rather than posted, so the command has finished before the menu is freed below.
        SendMessage(WM_COMMAND, nCommand, 0);
    }
    delete m_pContextMenu;
    m_pContextMenu = nullptr;
    ::SetCursor(hOldCursor);
}

void CFONavPaneWnd::OnUpdatePageCommand(CCmdUI* pCmdUI)
{
    (void)pCmdUI; // the items stay as the menu set them
}

void CFONavPaneWnd::OnAddPage()
{
    if (m_pManager == nullptr)
        return;
    CFOMultiPageModel* pSelected = GetCurrentPage();
    CFOMultiPageModel* pNew;
    if (pSelected)
    {
        // The old flag is cleared before the new page gets its own, because GetCurrentPage takes
        // the first flagged page it meets and could otherwise still answer with the old one.
        pSelected->SetSelected(FALSE);
        pNew = m_pManager->InsertNewPage(pSelected, CString());
    }
    else
        pNew = m_pManager->AddNewPage(CString());
    if (pNew == nullptr)
        return;
    pNew->SetSelected(TRUE);
    // Copying the list and laying it out come before EnsurePageVisible, which relies on the new
    // page's rectangle.
    CopyManagerPages();
    Refresh(FALSE);
    EnsurePageVisible(pNew);
}

CFOMultiPageModel* CFONavPaneWnd::AddPage()
{
    if (m_pManager == nullptr)
        return nullptr;
    if (CFOMultiPageModel* pSelected = GetCurrentPage())
        pSelected->SetSelected(FALSE);
    // Unlike the menu command, this does not pass the selected page on as the place for the new
    // one.
    CFOMultiPageModel* pNew = m_pManager->AddNewPage(CString());
    if (pNew == nullptr)
        return nullptr;
    pNew->SetSelected(TRUE);
    CopyManagerPages();
    Refresh(FALSE);
    EnsurePageVisible(pNew);
    return pNew;
}

void CFONavPaneWnd::OnRemovePage()
{
    RemovePage(GetCurrentPage());
}

void CFONavPaneWnd::RemovePage(CFOMultiPageModel* pPage)
{
    if (pPage == nullptr || m_pManager == nullptr)
        return;
    pPage->SetSelected(FALSE);
    // Uses the rectangle from the last layout, so it comes before the page leaves the list.
    InvalidateItem(pPage);
    CFOMultiPageModel* pNeighbour = m_pManager->RemovePage(pPage);
    if (pNeighbour == nullptr)
        return; // the last page stays
    pNeighbour->SetSelected(TRUE);
    // Drops the removed page from the copied list, so that the layout and later paints no longer
    // reach it.
    CopyManagerPages();
    Refresh(FALSE);
    EnsurePageVisible(pNeighbour);
    // Comes last, once neither the list nor the layout refers to the page. pPage must not be used
    // after this call.
    pPage->DeletePage();
}

void CFONavPaneWnd::OnPageCaption()
{
    if (m_pManager == nullptr)
        return;
    // Renaming applies to the manager's current page, not to the first flagged page of the list.
    CFOMultiPageModel* pPage = m_pManager->GetCurrentPage();
    if (pPage == nullptr)
        return;
    CFORenameDlg dlg(this);
    dlg.m_strName = pPage->GetCaption();
    // Leaving the dialog any other way than with OK changes neither the caption nor the modified
    // state.
    if (dlg.DoModal() != IDOK)
        return;
    pPage->SetCaption(dlg.m_strName);
    // A new caption does not change the grid, so repainting this one item is enough and no Refresh
    // is needed.
    InvalidateItem(pPage);
    m_pManager->SetModified(TRUE);
}
