/*
 * Shows the items of one tool-box page as a scrolling grid or list and turns mouse, keyboard and
 * menu input into selection, editing, file and drag operations on that page. The page may be
 * absent, so entry points test m_pPage before using it. Item rectangles are stored in client
 * coordinates with the scroll position already subtracted; drawing, hit tests and selection read
 * them as they are, so a change of the item list, view mode, size or scroll position must be
 * followed by Relayout or ScrollTo. Selection is a flag on the items themselves, and the code that
 * sets it on one item clears it on the previous holder.
 */
#include "engine/toolbox/FOToolBoxPageWnd.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/model/FOActiveView.h"
#include "engine/res/ToolBoxRes.h"
#include "engine/shapes/FOBoxMemDC.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/base/FOGeometry.h"
#include "engine/toolbox/FOMultiToolBoxWnd.h"
#include "engine/toolbox/FOToolBoxTransfer.h"
#include "engine/toolbox/FOToolBoxWndHelpers.h"
#include "engine/toolbox/FOTypeValueDlg.h"
#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/StdControls.h"
#include "framework/View.h"

#include <algorithm>
#include <memory>
#include <vector>

// The commands for a new item, an item from an icon and the page files have no update handler
// here, so their handlers test for a page themselves.
IMPLEMENT_DYNAMIC(CFOToolBoxPageWnd, CFOItemGridWnd)

BEGIN_MESSAGE_MAP(CFOToolBoxPageWnd, CFOItemGridWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_COMMAND(ID_FO_ITEM_NEW, &CFOToolBoxPageWnd::OnItemNew)
    ON_COMMAND(ID_FO_ITEM_COPY, &CFOToolBoxPageWnd::OnItemCopy)
    ON_COMMAND(ID_FO_ITEM_PASTE, &CFOToolBoxPageWnd::OnItemPaste)
    ON_COMMAND(ID_FO_ITEM_DELETE, &CFOToolBoxPageWnd::OnItemDelete)
    ON_COMMAND(ID_FO_ITEM_FROM_ICON, &CFOToolBoxPageWnd::OnItemFromIcon)
    ON_COMMAND(ID_FO_ITEM_EXTRA_DATA, &CFOToolBoxPageWnd::OnItemExtraData)
    ON_COMMAND(ID_FO_ITEM_LOAD_ICON, &CFOToolBoxPageWnd::OnItemLoadIcon)
    ON_COMMAND(ID_FO_ITEM_EDIT_ICON, &CFOToolBoxPageWnd::OnItemEditIcon)
    ON_COMMAND(ID_FO_ITEM_TYPE_NAME, &CFOToolBoxPageWnd::OnItemTypeName)
    ON_COMMAND(ID_FO_TOOLBOX_OPEN, &CFOToolBoxPageWnd::OnPageOpen)
    ON_COMMAND(ID_FO_TOOLBOX_NEW, &CFOToolBoxPageWnd::OnPageNew)
    ON_COMMAND(ID_FO_TOOLBOX_SAVE, &CFOToolBoxPageWnd::OnPageSave)
    ON_UPDATE_COMMAND_UI(ID_FO_ITEM_COPY, &CFOToolBoxPageWnd::OnUpdateItemSelected)
    ON_UPDATE_COMMAND_UI(ID_FO_ITEM_DELETE, &CFOToolBoxPageWnd::OnUpdateItemSelected)
    ON_UPDATE_COMMAND_UI(ID_FO_ITEM_LOAD_ICON, &CFOToolBoxPageWnd::OnUpdateItemSelected)
    ON_UPDATE_COMMAND_UI(ID_FO_ITEM_EDIT_ICON, &CFOToolBoxPageWnd::OnUpdateItemSelected)
    ON_UPDATE_COMMAND_UI(ID_FO_ITEM_TYPE_NAME, &CFOToolBoxPageWnd::OnUpdateItemSelected)
    ON_UPDATE_COMMAND_UI(ID_FO_ITEM_EXTRA_DATA, &CFOToolBoxPageWnd::OnUpdateItemSelected)
    ON_UPDATE_COMMAND_UI(ID_FO_ITEM_PASTE, &CFOToolBoxPageWnd::OnUpdatePaste)
END_MESSAGE_MAP()

namespace {
// Milliseconds the pointer has to rest before OnTimer shows the tip.
const UINT kHoverDelay = 300;
const COLORREF kNewItemBack = 0xFFFFFF;

// The apartment query fails on a thread where COM is not initialised, and OnMouseMove then starts
// no drag. The two output values are needed for the call but not looked at.
BOOL IsOleReady()
{
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return SUCCEEDED(::CoGetApartmentType(&type, &qualifier));
}
}

// The window starts without a page or owner. m_nColumns starts at 1 because CalcColumns leaves it
// alone while there are no items, and LayoutItems divides by it.
CFOToolBoxPageWnd::CFOToolBoxPageWnd()
    : m_bPasteAllowed(TRUE), m_bEditingKeys(TRUE), m_bTipsEnabled(TRUE), m_ptLastMouse(0, 0), m_bHoverArmed(FALSE),
      m_nHoverTimer(0), m_nColumns(1), m_pContextMenu(nullptr), m_nScrollBarWidth(::GetSystemMetrics(SM_CXVSCROLL)),
      m_nItemWidth(72), m_nItemHeight(40), m_nSpacing(4), m_pOwnerWnd(nullptr), m_pPage(nullptr),
      m_nViewMode(FO_TOOLBOX_ICONS_NAMES), m_rcView(0, 0, 0, 0)
{
}

// Destroying the window here, and not later in a base class destructor, means that messages sent
// during destruction still find this class's handlers and members such as m_tip. The page is not
// deleted: the window only points to it.
CFOToolBoxPageWnd::~CFOToolBoxPageWnd()
{
    delete m_pContextMenu;
    if (GetSafeHwnd())
        DestroyWindow();
}

// --- creation ---

BOOL CFOToolBoxPageWnd::Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParent, UINT nID,
                               LPVOID lpParam)
{
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK. No background brush is given,
    // as OnDraw fills the whole client area itself.
    const LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CWnd::CreateEx(dwExStyle, lpszClass, nullptr, dwStyle, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, pParent ? pParent->GetSafeHwnd() : nullptr,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam))
        return FALSE;
    // Set only after the window exists, so GetMultiParent gives null for messages that arrive
    // during CreateEx.
    m_pOwnerWnd = pParent;
    UpdateWindow();
    return TRUE;
}

BOOL CFOToolBoxPageWnd::CreateChild(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, LPVOID lpParam)
{
    return Create(dwStyle, 0, rect, pParent, nID, lpParam);
}

// Create runs only when FOTakeControlPlace succeeded, using the styles and rectangle it filled in.
// The new window keeps the ID nID.
BOOL CFOToolBoxPageWnd::CreateFromControl(UINT nID, CWnd* pDialog)
{
    DWORD dwStyle = 0, dwExStyle = 0;
    CRect rc;
    return FOTakeControlPlace(nID, pDialog, dwStyle, dwExStyle, rc) && Create(dwStyle, dwExStyle, rc, pDialog, nID);
}

// Gives null when there is no owner or the owner is another kind of window; callers then treat
// this window as standing alone.
CFOMultiToolBoxWnd* CFOToolBoxPageWnd::GetMultiParent() const
{
    return dynamic_cast<CFOMultiToolBoxWnd*>(m_pOwnerWnd);
}

// --- the page ---

void CFOToolBoxPageWnd::SetPage(CFOToolBoxPage* pPage)
{
    // The previous page is neither saved nor deleted here; that stays with whoever supplied it.
    m_pPage = pPage;
    if (!m_pPage)
        return;
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos;)
    {
        CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
        pItem->DropIconBitmaps(this); // made again when the item is drawn
        pItem->m_nViewMode = m_nViewMode;
    }
    Relayout(FALSE);
}

// The icon grid has a fixed item width. In the other modes an item is as wide as the client area,
// which leaves one column: with a client width of 200 and spacing 4, UpdateScrollBars raises the
// width to 205, and 205 / 204 gives 1. Without a window the old width stays.
void CFOToolBoxPageWnd::SetItemWidthForMode()
{
    if (m_nViewMode == FO_TOOLBOX_ICONS_NAMES)
        m_nItemWidth = 69;
    else if (GetSafeHwnd())
    {
        CRect rc;
        GetClientRect(&rc);
        m_nItemWidth = rc.Width();
    }
}

// The item width has to be settled before Relayout, which works out the columns from it. Inside a
// multi-page tool box the mode is passed to the parent, otherwise to this page alone.
void CFOToolBoxPageWnd::SetViewMode(int nMode)
{
    m_nViewMode = nMode;
    SetItemWidthForMode();
    if (CFOMultiToolBoxWnd* pMulti = GetMultiParent())
        pMulti->SetViewModeAll(nMode);
    else if (m_pPage)
        m_pPage->SetViewMode(nMode);
    if (m_pPage)
        Relayout(FALSE);
}

// Common end of the adding methods. The caller must have checked m_pPage; the page's list owns the
// item from here on. The other items lose their selection first, so the new one is the single
// selected item, and the view scrolls to the end because the item is added at the tail.
void CFOToolBoxPageWnd::AddToPage(CFOToolBoxItem* pItem)
{
    pItem->CreateIconBitmaps(this);
    pItem->m_nViewMode = m_nViewMode;
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos;)
        m_pPage->m_items.GetNext(pos)->m_bSelected = FALSE;
    pItem->m_bSelected = TRUE;
    m_pPage->m_items.AddTail(pItem);
    Relayout(TRUE);
    m_pPage->SetModified(TRUE);
}

// Takes ownership in either case: without a page the item is deleted at once, so the caller must
// not use the pointer afterwards unless a page is set.
void CFOToolBoxPageWnd::AddItem(CFOToolBoxItem* pItem)
{
    if (!pItem)
        return;
    if (!m_pPage)
    {
        delete pItem;
        return;
    }
    AddToPage(pItem);
}

CFOToolBoxItem* CFOToolBoxPageWnd::AddItemFromIconFile(const CString& strPath)
{
    if (!m_pPage)
        return nullptr;
    CFOToolBoxItem* pItem = new CFOToolBoxItem;
    pItem->LoadIconFile(strPath, kNewItemBack);
    AddToPage(pItem);
    return pItem;
}

CFOToolBoxItem* CFOToolBoxPageWnd::AddItemFromIconResource(UINT nId)
{
    if (!m_pPage)
        return nullptr;
    CFOToolBoxItem* pItem = new CFOToolBoxItem;
    pItem->LoadIconResource(nId, kNewItemBack);
    AddToPage(pItem);
    return pItem;
}

// Returns null only when there is no page. The new item is also the selected one, which OnItemNew
// relies on.
CFOToolBoxItem* CFOToolBoxPageWnd::AddNewItem()
{
    return AddItemFromIconResource(IDI_FO_TOOLBOX_ITEM);
}

BOOL CFOToolBoxPageWnd::RemoveItemByType(int nType)
{
    if (!m_pPage)
        return FALSE;
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos;)
    {
        // GetNext moves pos on to the following item, so the position of the item being tested is
        // kept for RemoveAt.
        const POSITION at = pos;
        if (m_pPage->m_items.GetNext(pos)->m_nType == nType)
        {
            m_pPage->m_items.RemoveAt(at);
            m_pPage->SetModified(TRUE);
            Relayout(TRUE);
            return TRUE;
        }
    }
    return FALSE;
}

// Unlinks the item without deleting it, so the caller becomes its owner, as OnItemDelete shows. An
// item that is not on the page is ignored and the page stays unmodified.
void CFOToolBoxPageWnd::RemoveItem(CFOToolBoxItem* pItem)
{
    if (!m_pPage)
        return;
    if (POSITION pos = m_pPage->m_items.Find(pItem))
    {
        m_pPage->m_items.RemoveAt(pos);
        m_pPage->SetModified(TRUE);
        Relayout(TRUE);
    }
}

// Does not lay out or repaint; Open and OnPageNew call Relayout afterwards.
void CFOToolBoxPageWnd::RemoveAllItems()
{
    if (m_pPage)
        m_pPage->RemoveAllItems();
}

BOOL CFOToolBoxPageWnd::Open(const CString& strPath)
{
    if (!m_pPage)
        return FALSE;
    // Loading appends to the list, so the present items have to go first or the file's items would
    // be added behind them.
    RemoveAllItems();
    const BOOL bLoaded = m_pPage->LoadFromFile(strPath);
    if (bLoaded)
    {
        for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos;)
        {
            CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
            pItem->DropIconBitmaps(this); // made again when the item is drawn
            pItem->m_nViewMode = m_nViewMode;
        }
        if (CFOMultiToolBoxWnd* pMulti = GetMultiParent())
            pMulti->SetViewModeAll(m_nViewMode);
        Relayout(FALSE);
        Relayout(FALSE);
    }
    else
        Relayout(FALSE);
    return bLoaded;
}

void CFOToolBoxPageWnd::OpenWithMessage(const CString& strPath)
{
    if (!Open(strPath))
        AfxMessageBox(IDS_FO_TOOLBOX_OPEN_FAILED, MB_ICONINFORMATION);
}

// FALSE also comes back without a page or when the page has no changes, so it does not by itself
// mean a failed write.
BOOL CFOToolBoxPageWnd::Save()
{
    return m_pPage && m_pPage->SaveIfModified();
}

BOOL CFOToolBoxPageWnd::SaveAs(const CString& strPath)
{
    return m_pPage && m_pPage->SaveToFile(strPath);
}

BOOL CFOToolBoxPageWnd::AskOpenPath(const CString& strFilter, CString& strPath)
{
    return FOToolBoxFileDialog(GetSafeHwnd(), strFilter, FALSE, strPath);
}

BOOL CFOToolBoxPageWnd::AskSavePath(const CString& strFilter, CString& strPath)
{
    return FOToolBoxFileDialog(GetSafeHwnd(), strFilter, TRUE, strPath);
}

// The path with ".trs" unless it already ends so, and the file title
// without its extension.
static void TrsPathAndTitle(CString& strPath, CString& strTitle)
{
    // Either kind of slash may end the folder part. With neither, both searches give -1 and Mid(0)
    // takes the whole string. The dot is then looked for in the name alone, so a dot in a folder
    // name is not mistaken for an extension.
    int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    CString strName = strPath.Mid(nSlash + 1);
    const int nDot = strName.ReverseFind(L'.');
    CString strExt = nDot >= 0 ? strName.Mid(nDot + 1) : CString();
    strExt.MakeLower();
    // The comparison ignores case: "C:\a\Box.TRS" keeps its path and gives the title "Box".
    // Another extension counts as part of the name: "C:\a\Box.v2" becomes "C:\a\Box.v2.trs" with
    // the title "Box.v2".
    if (strExt != L"trs")
    {
        strPath += L".trs";
        strTitle = strName;
    }
    else
        strTitle = strName.Left(strName.GetLength() - 4);
}

// FALSE covers a cancelled dialog as well as a failed save, but only the failed save shows a
// message. The caption changes only after the file has been written.
BOOL CFOToolBoxPageWnd::SaveWithDialog()
{
    if (!m_pPage)
        return FALSE;
    CString strPath;
    if (!AskSavePath(LangLoadString(IDS_FO_TOOLBOX_FILE_FILTER), strPath))
        return FALSE;
    CString strTitle;
    TrsPathAndTitle(strPath, strTitle);
    if (!SaveAs(strPath))
    {
        AfxMessageBox(IDS_FO_TOOLBOX_SAVE_FAILED, MB_ICONINFORMATION);
        return FALSE;
    }
    m_pPage->SetCaption(strTitle);
    return TRUE;
}

// A page that already has a path passes without a dialog. Otherwise the user has to save it first,
// and cancelling makes the calling command add nothing.
BOOL CFOToolBoxPageWnd::EnsureFileForNewItems()
{
    return m_pPage && (!m_pPage->m_strPath.IsEmpty() || SaveWithDialog());
}

// --- layout ---

int CFOToolBoxPageWnd::TextLineHeight()
{
    // With no window or page there is no font to measure, so only the 4 pixels of padding remain,
    // the same amount that is added to the measured height below.
    if (!GetSafeHwnd() || !m_pPage)
        return 4;
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(m_pPage->GetItemFont(&dc));
    const int cy = dc.GetTextExtent(CString(L"X")).cy;
    // The font belongs to the page, which may delete it later, so it must not stay selected in the
    // DC.
    dc.SelectObject(pOld);
    return cy + 4;
}

// Example with a measured text height of 13, so t is 17, item height 40 and spacing 4: names only
// gives 21, icons with details gives max(40, 38) = 40, and the remaining case, an icon with two
// text lines below it, gives 74.
int CFOToolBoxPageWnd::GetRowHeight()
{
    const int t = TextLineHeight();
    if (m_nViewMode == FO_TOOLBOX_NAMES_ONLY)
        return t + m_nSpacing;
    if (m_nViewMode == FO_TOOLBOX_ICONS_DETAILS)
        return std::max(m_nItemHeight, 2 * t + m_nSpacing);
    return m_nItemHeight + 2 * t;
}

// Sets m_nColumns and hands back the margin. For a missing or empty page only the margin is set
// and the former column count stays.
void CFOToolBoxPageWnd::CalcColumns(int& nMargin)
{
    if (!m_pPage || m_pPage->m_items.IsEmpty())
    {
        nMargin = 0;
        return;
    }
    CRect rc(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&rc);
    m_nColumns = FOGridColumns(rc.Width(), m_nItemWidth, m_nSpacing, &nMargin);
}

// Falls back to 0 without a window or scroll information, so the layout then begins at the top.
int CFOToolBoxPageWnd::GetScrollPosition() const
{
    SCROLLINFO si = {sizeof(si), SIF_POS};
    if (!GetSafeHwnd() || !::GetScrollInfo(m_hWnd, SB_VERT, &si))
        return 0;
    return si.nPos;
}

void CFOToolBoxPageWnd::LayoutItems()
{
    if (!m_pPage)
        return;
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&rcClient);
    // Kept for EnsureVisible, which compares item rectangles with its top and bottom.
    m_rcView = rcClient;
    m_rcView.right -= ::GetSystemMetrics(SM_CXHSCROLL);
    // Negative, so that scrolling down moves the items up in client coordinates.
    const int nOffset = -GetScrollPosition();
    int nMargin = 0;
    CalcColumns(nMargin);
    const int r = GetRowHeight();
    int k = 0;
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos; ++k)
    {
        CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
        // Items fill the grid row by row. Example in icon mode with 3 columns, item width 69,
        // spacing 4 and row height 74: item 7 is in column 1, row 2, so x is the margin + 73 and y
        // is 148 + 9 = 157. Scrolled by 50, its top lands at 107.
        const int col = k % m_nColumns;
        const int row = k / m_nColumns;
        int y = row * r;
        if (m_nViewMode == FO_TOOLBOX_ICONS_NAMES)
            y += m_nSpacing + 5;
        const int x = nMargin + (m_nItemWidth + m_nSpacing) * col;
        pItem->m_rcItem.SetRect(x, y + nOffset, x + m_nItemWidth, y + r + nOffset);
    }
}

void CFOToolBoxPageWnd::UpdateScrollBars(BOOL bScrollToEnd)
{
    if (!GetSafeHwnd() || !m_pPage)
        return;
    CRect rc;
    GetClientRect(&rc);
    int w = rc.Width();
    if (w <= m_nItemWidth + 5)
        w = m_nItemWidth + 5;
    int nMargin = 0;
    CalcColumns(nMargin);
    m_nColumns = std::max(1, (w - 2 * nMargin) / (m_nItemWidth + m_nSpacing));
    const int nCount = static_cast<int>(m_pPage->m_items.GetCount());
    // Rounds up so that a partly filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int nRows = (nCount + m_nColumns - 1) / m_nColumns;
    int nTotal = (m_nViewMode >= FO_TOOLBOX_ICONS_NAMES && m_nViewMode <= FO_TOOLBOX_ICONS_DETAILS)
                     ? GetRowHeight() * nRows
                     : 0;
    // The grid of icons starts below a gap; without it in the total the
    // last row could never be scrolled fully into view.
    if (m_nViewMode == FO_TOOLBOX_ICONS_NAMES && nRows > 0)
        nTotal += m_nSpacing + 5;
    int h = rc.Height();
    if (rc.Width() < m_nItemWidth + 5)
        h -= m_nScrollBarWidth;
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE};
    si.nMin = 0;
    si.nPage = static_cast<UINT>(std::max(0, h));
    // Windows limits the position to nMax - (nPage - 1). With a total of 500 and a height of 200,
    // nMax is 499 and the last position 499 - 199 = 300, which puts the end of the content exactly
    // at the bottom edge.
    si.nMax = nTotal > h ? nTotal - 1 : h;
    ::EnableScrollBar(m_hWnd, SB_VERT, ESB_ENABLE_BOTH);
    ::ShowScrollBar(m_hWnd, SB_VERT, TRUE);
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    if (bScrollToEnd)
    {
        // nMax lies beyond the last reachable position; SetScrollInfo cuts it back to the end of
        // the content. The range must already be set for that, so this comes last.
        ScrollTo(si.nMax);
    }
}

// nPos may be out of range. SetScrollInfo limits it, and LayoutItems reads the position back from
// the scroll bar instead of using nPos, so the rectangles match what the bar shows.
void CFOToolBoxPageWnd::ScrollTo(int nPos)
{
    SCROLLINFO si = {sizeof(si), SIF_POS};
    si.nPos = nPos;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    LayoutItems();
    Invalidate(FALSE);
}

// Lays out twice on purpose. UpdateScrollBars can alter the client width by showing the bar, and
// the scroll position by setting a new range or going to the end; the item rectangles depend on
// both, so they are worked out again afterwards.
void CFOToolBoxPageWnd::Relayout(BOOL bScrollToEnd)
{
    LayoutItems();
    UpdateScrollBars(bScrollToEnd);
    LayoutItems();
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CFOToolBoxPageWnd::GetViewRect(RECT& rc)
{
    if (GetSafeHwnd())
        GetClientRect(&rc);
}

void CFOToolBoxPageWnd::EnsureVisible(CFOToolBoxItem* pItem, BOOL bPartialOK)
{
    (void)bPartialOK;
    if (!pItem || !GetSafeHwnd())
        return;
    const CRect& V = m_rcView;
    const CRect& r = pItem->m_rcItem;
    const int p = GetScrollPosition();
    // Both rectangles are in client coordinates, so a fully visible item needs no scrolling.
    if (r.top >= V.top - 1 && r.bottom <= V.bottom)
        return;
    // An item cut off at the top or bottom edge moves the view by one line step. One wholly
    // outside is brought to the top: r.top already has the scroll position p taken off, so p +
    // r.top is its place in the content. With p = 100 and r.top = 640 the target is 740.
    if (r.top < V.top - 1 && r.bottom >= V.top)
        OnVScroll(SB_LINEUP, 0, nullptr);
    else if (r.bottom < V.top || r.top > V.bottom)
        ScrollTo(p + r.top);
    else
        OnVScroll(SB_LINEDOWN, 0, nullptr);
}

// --- drawing ---

BOOL CFOToolBoxPageWnd::CreateMemDC(CDC* pDC, CDC** ppMemDC, const RECT& rc)
{
    try
    {
        *ppMemDC = new CFOBoxMemDC(pDC, rc);
        return TRUE;
    }
    catch (CException* e)
    {
        // Framework exceptions are thrown as pointers and have to be released by whoever catches
        // them. Drawing then goes straight to pDC, and FALSE tells the caller that there is no
        // extra DC to delete.
        e->Delete();
        *ppMemDC = pDC;
        return FALSE;
    }
}

void CFOToolBoxPageWnd::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CFOToolBoxPageWnd::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    CDC* pMem = nullptr;
    const BOOL bOwn = CreateMemDC(pDC, &pMem, rc);
    // Covers the whole client area, which is needed because ScrollTo invalidates without erasing.
    pMem->FillSolidRect(&rc, m_pPage ? m_pPage->m_crContentBack : FOGetGlobals().clrBtnFace);
    if (m_pPage)
        DrawAll(pMem);
    // When no memory DC could be made, pMem is the caller's own DC and must be left alone.
    if (bOwn)
        delete pMem;
}

void CFOToolBoxPageWnd::DrawAll(CDC* pDC)
{
    DrawInClipBox(pDC);
}

// Must be paired with EndItemDC: the saved state is what takes the page's font out of the DC
// again. Needs a page.
void CFOToolBoxPageWnd::PrepareItemDC(CDC* pDC)
{
    pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SelectObject(m_pPage->GetItemFont(pDC));
    pDC->SetTextColor(m_pPage->m_crItemText);
}

void CFOToolBoxPageWnd::EndItemDC(CDC* pDC)
{
    // Restoring comes first because it deselects the item font; GDI objects must not be deleted
    // while selected in a DC.
    pDC->RestoreDC(-1);
    m_pPage->DropItemFont();
}

void CFOToolBoxPageWnd::DrawItems(CDC* pDC, const RECT& rcClip)
{
    PrepareItemDC(pDC);
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos;)
    {
        CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
        CRect r(pItem->m_rcItem);
        // The 2 extra pixels keep an item that lies just outside the clip box from being skipped.
        r.InflateRect(2, 2);
        if (!FORectsOverlap(r.left, r.top, r.right, r.bottom, rcClip.left, rcClip.top, rcClip.right, rcClip.bottom))
            continue;
        // SetPage and Open drop the bitmaps, so they are made here when the item first comes into
        // view.
        if (!pItem->GetIconBitmap())
            pItem->CreateIconBitmaps(this);
        pItem->Draw(pDC);
        if (pItem->m_bSelected)
            pItem->DrawSelected(pDC);
    }
    EndItemDC(pDC);
}

// --- hit tests and selection ---

CFOToolBoxItem* CFOToolBoxPageWnd::HoverTest(CPoint pt) const
{
    if (!m_pPage)
        return nullptr;
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos;)
    {
        CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
        CRect r(pItem->m_rcItem);
        // Leaves 3 pixels along the edges where no tip is started. Clicks use the full rectangle.
        r.DeflateRect(3, 3);
        if (r.PtInRect(pt))
            return pItem;
    }
    return nullptr;
}

CFOToolBoxItem* CFOToolBoxPageWnd::GetSelectedItem() const
{
    if (!m_pPage)
        return nullptr;
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos;)
    {
        CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
        if (pItem->m_bSelected)
            return pItem;
    }
    return nullptr;
}

void CFOToolBoxPageWnd::InvalidateItem(CFOToolBoxItem* pItem)
{
    if (pItem)
        InvalidateItemRect(pItem->m_rcItem);
}

void CFOToolBoxPageWnd::SelectAt(CPoint pt)
{
    if (!m_pPage)
        return;
    // One pass finds both the present selection and the item under the point, and stops once it
    // has both.
    CFOToolBoxItem* pSelected = nullptr;
    CFOToolBoxItem* pHit = nullptr;
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos && !(pSelected && pHit);)
    {
        CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
        if (pItem->m_bSelected && !pSelected)
            pSelected = pItem;
        if (!pHit && pItem->m_rcItem.PtInRect(pt))
            pHit = pItem;
    }
    // A click beside the items keeps the selection as it is.
    if (!pHit)
        return;
    pHit->m_bSelected = TRUE;
    InvalidateItem(pHit);
    // A click on the item already selected must not clear the flag that was just set.
    if (pSelected && pSelected != pHit)
    {
        pSelected->m_bSelected = FALSE;
        InvalidateItem(pSelected);
    }
}

// --- scrolling ---

void CFOToolBoxPageWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)pScrollBar;
    CRect rc;
    GetClientRect(&rc);
    int p = 0;
    // Scroll codes for which no target is found go to the default handling. EnsureVisible also
    // calls this handler directly with the line codes.
    if (!FOGridScrollTarget(nSBCode, GetScrollPosition(), rc.Height(), static_cast<int>(nPos), p))
    {
        Default();
        return;
    }
    ScrollTo(p);
}

BOOL CFOToolBoxPageWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    (void)nFlags;
    (void)pt;
    SCROLLINFO si = {sizeof(si), SIF_POS | SIF_TRACKPOS};
    ::GetScrollInfo(m_hWnd, SB_VERT, &si);
    // While this window holds the capture, as when the thumb is being dragged, the tracking
    // position is the current one and the stored position may lag behind.
    const int nCurrent = (::GetCapture() == m_hWnd) ? si.nTrackPos : si.nPos;
    ScrollTo(FOGridWheelTarget(nCurrent, zDelta));
    return TRUE;
}

void CFOToolBoxPageWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Has to precede Relayout: outside icon mode the item width follows the new client width.
    SetItemWidthForMode();
    if (m_pPage)
    {
        Relayout(FALSE);
        if (CFOToolBoxItem* pItem = GetSelectedItem())
            EnsureVisible(pItem);
    }
}

// --- mouse ---

void CFOToolBoxPageWnd::KillHover()
{
    if (m_bHoverArmed)
    {
        KillTimer(FO_TOOLBOX_HOVER_TIMER);
        m_bHoverArmed = FALSE;
    }
}

void CFOToolBoxPageWnd::HideTip()
{
    if (m_tip.IsShown())
        m_tip.Hide();
}

void CFOToolBoxPageWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (::GetFocus() != m_hWnd)
        SetFocus();
    KillHover();
    HideTip();
    SelectAt(point);
    Default();
}

void CFOToolBoxPageWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    KillHover();
    HideTip();
    // Selects before the menu opens, so that the menu's commands act on the item under the
    // pointer.
    SelectAt(point);
    Default();
}

void CFOToolBoxPageWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // Default is not called here, and it is the default handling that turns a right button release
    // into WM_CONTEXTMENU. With m_bEditingKeys off, a right click therefore opens no menu.
    if (!m_bEditingKeys)
        return;
    AskContextMenuAt(point);
}

void CFOToolBoxPageWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    SetFocus();
    KillHover();
    HideTip();
    SelectAt(point);
    // Searched for separately because SelectAt keeps the old selection when nothing is hit; using
    // the selected item would report a double click on empty space as one on that item.
    CFOToolBoxItem* pHit = nullptr;
    if (m_pPage)
        for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos && !pHit;)
        {
            CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
            if (pItem->m_rcItem.PtInRect(point))
                pHit = pItem;
        }
    if (pHit)
        if (CFOMultiToolBoxWnd* pMulti = GetMultiParent())
            pMulti->OnItemDoubleClick(pHit);
    Default();
}

void CFOToolBoxPageWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    KillHover();
    // Windows also sends move messages when the position has not changed, for instance after a
    // window appears under the pointer. Returning here keeps such a message from hiding a tip that
    // has just come up.
    if (point == m_ptLastMouse)
        return;
    HideTip();
    m_ptLastMouse = point;
    CFOToolBoxItem* pSelected = GetSelectedItem();
    if (pSelected && (nFlags & MK_LBUTTON))
    {
        if (IsOleReady())
        {
            // The page view drops its selection and tool on this message
            // before the item is dragged onto it; every view of the programs
            // is a page view, so the tool box need not know the view's class.
            if (CView* pView = FOGetActiveView())
                pView->SendMessage(FO_TOOLBOX_DRAG_START_MSG, static_cast<WPARAM>(pSelected->m_nType), 0);
            if (CFOMultiToolBoxWnd* pMulti = GetMultiParent())
                pMulti->OnItemDragStart(pSelected);
            // The drag runs a message loop of its own: what it dispatches
            // may close the tool box and delete this window (the program
            // told to exit under a drag), and then nothing of it is touched.
            const HWND hWnd = m_hWnd;
            DragItem(pSelected);
            // Compares through the local handle, without touching a member: once the window is
            // destroyed, the handle map no longer leads to this object.
            if (CWnd::FromHandlePermanent(hWnd) != this)
                return;
        }
    }
    else
    {
        if (!HoverTest(point))
        {
            KillHover();
            HideTip();
        }
        else if (m_bTipsEnabled)
        {
            // Each real move stops the timer above and starts it anew here, so the tip waits until
            // the pointer has rested for the full delay.
            m_nHoverTimer = SetTimer(FO_TOOLBOX_HOVER_TIMER, kHoverDelay, nullptr);
            m_bHoverArmed = TRUE;
        }
    }
    Default();
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    // The pointer may have left, or another window may cover this spot, by the time the message is
    // handled; a tip would then be out of place.
    if (::WindowFromPoint(ptCursor) != m_hWnd)
    {
        KillHover();
        HideTip();
    }
}

void CFOToolBoxPageWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != FO_TOOLBOX_HOVER_TIMER)
    {
        Default();
        return;
    }
    // A window timer repeats until it is killed, so this makes it fire once.
    KillTimer(FO_TOOLBOX_HOVER_TIMER);
    m_bHoverArmed = FALSE;
    if (!m_pPage)
        return;
    for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos;)
    {
        CFOToolBoxItem* pItem = m_pPage->m_items.GetNext(pos);
        // Uses the point stored by OnMouseMove. If a relayout has since moved another item there,
        // the tip describes that one.
        if (pItem->m_rcItem.PtInRect(m_ptLastMouse))
        {
            CPoint pt = pItem->m_rcItem.CenterPoint();
            ClientToScreen(&pt);
            m_tip.Show(pItem->m_strCaption + L"\n" + pItem->m_strPrompt, pt.x, pt.y, this);
            return;
        }
    }
}

void CFOToolBoxPageWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    KillHover();
    HideTip();
}

void CFOToolBoxPageWnd::OnCaptureChanged(CWnd* pWnd)
{
    KillHover();
    HideTip();
    (void)pWnd;
    Default();
}

// --- keyboard ---

void CFOToolBoxPageWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pPage && !m_pPage->m_items.IsEmpty())
    {
        const int n = static_cast<int>(m_pPage->m_items.GetCount());
        // An index equal to the count stands for no selection.
        int i = n;
        int k = 0;
        for (POSITION pos = m_pPage->m_items.GetHeadPosition(); pos; ++k)
            if (m_pPage->m_items.GetNext(pos)->m_bSelected)
            {
                i = k;
                break;
            }
        // Left from the first item goes round to the last.
        const int nTarget = FOGridArrowTarget(nChar, i, n, m_nColumns, TRUE);
        // A negative target means that the key moves nothing, and only then are Enter and Delete
        // considered.
        if (nTarget >= 0)
        {
            CFOToolBoxItem* pTarget = m_pPage->m_items.GetAt(m_pPage->m_items.FindIndex(nTarget));
            // Has to be fetched before the target is marked, because GetSelectedItem returns the
            // first marked item. Moving from item 5 to item 2, it would otherwise return item 2
            // and leave item 5 selected as well.
            CFOToolBoxItem* pOld = GetSelectedItem();
            pTarget->m_bSelected = TRUE;
            InvalidateItem(pTarget);
            if (pOld && pOld != pTarget)
            {
                pOld->m_bSelected = FALSE;
                InvalidateItem(pOld);
            }
            EnsureVisible(pTarget);
        }
        else if (nChar == VK_RETURN && m_bEditingKeys)
            OnItemEditIcon();
        else if (nChar == VK_DELETE && m_bEditingKeys)
            OnItemDelete();
    }
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

BOOL CFOToolBoxPageWnd::PreTranslateMessage(MSG* pMsg)
{
    // Alt+Backspace arrives as a system key. It posts command 57643, or 57644 with Shift held, and
    // TRUE stops further processing of the key.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_BACK)
    {
        PostMessage(WM_COMMAND, (::GetKeyState(VK_SHIFT) < 0) ? 57644 : 57643, 0);
        return TRUE;
    }
    // These commands do not come through the context menu and its greyed entries, so OnItemCopy
    // and OnItemPaste check the selection and m_bPasteAllowed themselves.
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 && (pMsg->wParam == 'C' || pMsg->wParam == 'V'))
    {
        PostMessage(WM_COMMAND, pMsg->wParam == 'C' ? ID_FO_ITEM_COPY : ID_FO_ITEM_PASTE, 0);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// --- context menu ---

CMenu* CFOToolBoxPageWnd::CreateContextMenu()
{
    return FOLoadToolBoxMenu(m_pContextMenu, FO_TOOLBOX_MENU_ITEMS);
}

void CFOToolBoxPageWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    (void)pWnd;
    if (!m_pPage)
        return;
    CMenu* pPopup = CreateContextMenu();
    if (!pPopup)
        return;
    PrepareContextMenu(pPopup);
    FOTrackToolBoxMenu(this, pPopup, point);
    // Dropped only after the menu has been tracked, and set to null so that the destructor does
    // not delete it a second time.
    delete m_pContextMenu;
    m_pContextMenu = nullptr;
}

void CFOToolBoxPageWnd::PrepareContextMenu(CMenu* pPopup)
{
    CFOToolBoxItem* pSelected = GetSelectedItem();
    // Without a selection the commands that need an item are greyed. An item whose template
    // already has children loses only the extra data entry, by the same test that OnItemExtraData
    // makes.
    if (!pSelected)
        for (UINT nId : {ID_FO_ITEM_COPY, ID_FO_ITEM_DELETE, ID_FO_ITEM_LOAD_ICON, ID_FO_ITEM_EDIT_ICON,
                         ID_FO_ITEM_TYPE_NAME, ID_FO_ITEM_EXTRA_DATA})
            pPopup->EnableMenuItem(nId, MF_BYCOMMAND | MF_GRAYED);
    else if (pSelected->GetTemplate()->GetChildCount() > 0)
        pPopup->EnableMenuItem(ID_FO_ITEM_EXTRA_DATA, MF_BYCOMMAND | MF_GRAYED);
    if (!m_bPasteAllowed || !FOCanPasteToolBoxItem())
        pPopup->EnableMenuItem(ID_FO_ITEM_PASTE, MF_BYCOMMAND | MF_GRAYED);
    // Called last, so the parent sees the entries as greyed above and can still change them.
    if (CFOMultiToolBoxWnd* pMulti = GetMultiParent())
        pMulti->OnPrepareItemMenu(pPopup);
}

void CFOToolBoxPageWnd::OnUpdateItemSelected(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSelectedItem() != nullptr);
}

void CFOToolBoxPageWnd::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bPasteAllowed && FOCanPasteToolBoxItem());
}

// --- item commands ---

void CFOToolBoxPageWnd::OnItemNew()
{
    if (!EnsureFileForNewItems())
        return;
    AddNewItem();
    EnsureVisible(GetSelectedItem());
}

void CFOToolBoxPageWnd::OnItemFromIcon()
{
    if (!EnsureFileForNewItems())
        return;
    CString strPath;
    if (!AskOpenPath(L"Icon Files(*.ico)|*.ico||", strPath))
        return;
    AddItemFromIconFile(strPath);
    EnsureVisible(GetSelectedItem());
}

void CFOToolBoxPageWnd::OnItemDelete()
{
    CFOToolBoxItem* pItem = GetSelectedItem();
    if (!pItem)
        return;
    const int nPos = GetScrollPosition();
    // The item must leave the list before it is deleted, since the relayout inside RemoveItem
    // walks the list.
    RemoveItem(pItem);
    delete pItem;
    m_pPage->SetModified(TRUE);
    Relayout(TRUE);
    SCROLLINFO si = {sizeof(si), SIF_POS};
    si.nPos = nPos;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CFOToolBoxPageWnd::OnItemCopy()
{
    if (CFOToolBoxItem* pItem = GetSelectedItem())
        FOCopyToolBoxItem(m_hWnd, pItem);
}

void CFOToolBoxPageWnd::OnItemPaste()
{
    if (!m_bPasteAllowed || !EnsureFileForNewItems())
        return;
    // Holds the item until it is known to be wanted, so that the early returns and the shapes case
    // free it.
    std::unique_ptr<CFOToolBoxItem> pItem(new CFOToolBoxItem);
    BOOL bItem = FALSE;
    CFOCompList shapes;
    if (!FOReadClipboardForToolBox(m_hWnd, pItem.get(), bItem, shapes))
        return;
    if (bItem)
    {
        // Ownership passes to the page's list through AddToPage.
        CFOToolBoxItem* pNew = pItem.release();
        AddToPage(pNew);
        EnsureVisible(pNew);
        m_pPage->SetModified(TRUE);
        return;
    }
    if (shapes.IsEmpty())
        return;
    // Pasted shapes become the children of a new default item's template.
    CFOToolBoxItem* pNew = AddNewItem();
    if (!pNew)
        return;
    CFOCompositeShape* pTemplate = pNew->GetTemplate();
    pTemplate->RelinkByKeys(shapes);
    pTemplate->AddChildren(shapes);
    pTemplate->UpdateComp();
    shapes.RemoveAll();
    EnsureVisible(pNew);
}

void CFOToolBoxPageWnd::OnItemExtraData()
{
    CFOToolBoxItem* pItem = GetSelectedItem();
    if (!pItem || pItem->GetTemplate()->GetChildCount() > 0)
        return;
    CString strPath;
    if (!AskOpenPath(LangLoadString(IDS_FO_TOOLBOX_SHAPE_FILTER), strPath))
        return;
    // A file that could not be read leaves the page's modified flag as it was.
    if (pItem->GetTemplate()->ReadChildrenFromFile(strPath, FALSE))
        m_pPage->SetModified(TRUE);
}

void CFOToolBoxPageWnd::OnItemLoadIcon()
{
    CFOToolBoxItem* pItem = GetSelectedItem();
    if (!pItem)
        return;
    CString strPath;
    if (!AskOpenPath(L"Icon Files(*.ico)|*.ico||", strPath))
        return;
    pItem->LoadIconFile(strPath, kNewItemBack);
    // DrawItems makes bitmaps only for an item that has none, so they are renewed here to match
    // the icon just loaded.
    pItem->CreateIconBitmaps(this);
    pItem->m_nViewMode = m_nViewMode;
    InvalidateItem(pItem);
    m_pPage->SetModified(TRUE);
}

void CFOToolBoxPageWnd::OnItemEditIcon()
{
    CFOToolBoxItem* pItem = GetSelectedItem();
    if (!pItem)
        return;
    if (pItem->EditIcon())
        m_pPage->SetModified(TRUE);
    InvalidateItem(pItem);
}

void CFOToolBoxPageWnd::OnItemTypeName()
{
    CFOToolBoxItem* pItem = GetSelectedItem();
    if (!pItem)
        return;
    CFOTypeValueDlg dlg(this);
    // The dialog works on copies; unless it is closed with OK the item and the modified flag stay
    // as they were.
    dlg.m_nType = pItem->m_nType;
    dlg.m_strName = pItem->m_strCaption;
    dlg.m_strPrompt = pItem->m_strPrompt;
    if (dlg.DoModal() != IDOK)
        return;
    pItem->m_nType = dlg.m_nType;
    pItem->m_strCaption = dlg.m_strName;
    pItem->m_strPrompt = dlg.m_strPrompt;
    InvalidateItem(pItem);
    m_pPage->SetModified(TRUE);
}

// --- file commands ---

void CFOToolBoxPageWnd::OnPageOpen()
{
    CString strPath;
    if (m_pPage && AskOpenPath(LangLoadString(IDS_FO_TOOLBOX_FILE_FILTER), strPath))
        Open(strPath);
}

void CFOToolBoxPageWnd::OnPageNew()
{
    if (!m_pPage)
        return;
    if (AfxMessageBox(IDS_FO_TOOLBOX_CLEAR_ASK, MB_ICONINFORMATION | MB_YESNO) != IDYES)
        return;
    RemoveAllItems();
    // RemoveAllItems changes only the list, so the scroll range and the picture are brought up to
    // date here.
    Relayout(FALSE);
}

void CFOToolBoxPageWnd::OnPageSave()
{
    if (!m_pPage)
        return;
    CString strPath;
    if (!AskSavePath(LangLoadString(IDS_FO_TOOLBOX_FILE_FILTER), strPath))
        return;
    CString strTitle;
    TrsPathAndTitle(strPath, strTitle);
    if (!SaveAs(strPath))
    {
        AfxMessageBox(IDS_FO_TOOLBOX_SAVE_FAILED, MB_ICONINFORMATION);
        return;
    }
    // Reached only after a successful write. A cancelled dialog or a failed save keeps the page
    // marked, so its changes can still be written later.
    m_pPage->SetModified(FALSE);
}

// --- drag ---

CFODropSource* CFOToolBoxPageWnd::CreateDropSource()
{
    return new CFODropSource;
}

// The item is turned into bytes before the drag begins, so the data source does not depend on
// pItem. After DoDragDrop only local variables are used, because the window may have been deleted
// meanwhile. dwEffect is not read: a drop reported as a move leaves the item on the page.
void CFOToolBoxPageWnd::DragItem(CFOToolBoxItem* pItem)
{
    std::vector<BYTE> bytes;
    if (!FOStoreToolBoxItem(pItem, TRUE, bytes))
        return;
    CFOToolBoxDataSource* pSource = new CFOToolBoxDataSource(FOGetToolBoxItemClipFormat(), std::move(bytes));
    if (CFODropSource* pDrop = CreateDropSource())
    {
        pDrop->OnBeginDrag();
        DWORD dwEffect = 0;
        ::DoDragDrop(pSource, pDrop, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL, &dwEffect);
        pDrop->Release();
    }
    pSource->Release();
}
