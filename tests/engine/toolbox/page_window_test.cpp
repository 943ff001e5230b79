// The tool-box page window in a real window driven by real messages: the
// grid layout, the arrow keys, the wheel, the hover tip, Copy and Paste
// through the clipboard, Delete.
#include "ScratchFolder.h"
#include "ToolBoxTestSupport.h"

#include "engine/res/ToolBoxRes.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/toolbox/FOToolBoxPageWnd.h"
#include "engine/toolbox/FOToolBoxTransfer.h"
#include "framework/DC.h"
#include "tests/support/MessagePump.h"

#include <cstring>

using namespace tbtest;

namespace {
class PageWindow : public ToolBoxTest
{
protected:
    void SetUp() override
    {
        ToolBoxTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 40, 40, 500, 400,
                                    nullptr, nullptr));
        ASSERT_TRUE(m_wnd.CreateChild(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &m_host, 100));
        m_page.m_strPath = m_folder.Path(L"page.trs");
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        m_host.DestroyWindow();
        m_page.SetModified(FALSE);
        ToolBoxTest::TearDown();
    }

    // n items captioned "0", "1" ... shown with a client area cx wide.
    void Show(int n, int cx, int cy = 300)
    {
        for (int i = 0; i < n; ++i)
        {
            CFOToolBoxItem* pItem = new CFOToolBoxItem;
            pItem->m_strCaption.Format(L"%d", i);
            pItem->LoadIconResource(IDI_FO_TOOLBOX_ITEM, 0xFFFFFF);
            m_page.m_items.AddTail(pItem);
        }
        m_wnd.SetPage(&m_page);
        m_wnd.MoveWindow(0, 0, cx + ::GetSystemMetrics(SM_CXVSCROLL), cy);
        CRect rc;
        m_wnd.GetClientRect(&rc);
        ASSERT_EQ(cx, rc.Width());
    }
    CFOToolBoxItem* Item(int i) { return m_page.m_items.GetAt(m_page.m_items.FindIndex(i)); }
    int SelectedIndex()
    {
        int k = 0;
        for (POSITION pos = m_page.m_items.GetHeadPosition(); pos; ++k)
            if (m_page.m_items.GetNext(pos)->m_bSelected)
                return k;
        return -1;
    }
    void Select(int i)
    {
        for (POSITION pos = m_page.m_items.GetHeadPosition(); pos;)
            m_page.m_items.GetNext(pos)->m_bSelected = FALSE;
        if (i >= 0)
            Item(i)->m_bSelected = TRUE;
    }
    void Command(UINT nId) { m_wnd.SendMessage(WM_COMMAND, nId, 0); }

    ScratchFolder m_folder;
    CWnd m_host;
    CFOToolBoxPageWnd m_wnd;
    CFOToolBoxPage m_page;
};

void PutText(HWND hWnd, const wchar_t* psz)
{
    ASSERT_TRUE(::OpenClipboard(hWnd));
    ::EmptyClipboard();
    const size_t n = (wcslen(psz) + 1) * sizeof(wchar_t);
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(::GlobalLock(h), psz, n);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_UNICODETEXT, h);
    ::CloseClipboard();
}
}

TEST_F(PageWindow, GridLayoutOfIconsAndNames)
{
    Show(10, 160);
    EXPECT_EQ(69, m_wnd.GetItemWidth());
    EXPECT_EQ(2, m_wnd.GetColumns());
    const int r = m_wnd.GetRowHeight();
    EXPECT_EQ(7, Item(0)->m_rcItem.left);
    EXPECT_EQ(80, Item(3)->m_rcItem.left);
    EXPECT_EQ(r + 4 + 5, Item(3)->m_rcItem.top);
    EXPECT_EQ(69, Item(3)->m_rcItem.Width());
    EXPECT_EQ(r, Item(3)->m_rcItem.Height());

    // Names only: one column as wide as the client area.
    m_wnd.SetViewMode(FO_TOOLBOX_NAMES_ONLY);
    EXPECT_EQ(160, m_wnd.GetItemWidth());
    EXPECT_EQ(1, m_wnd.GetColumns());
    EXPECT_EQ(FO_TOOLBOX_NAMES_ONLY, Item(9)->m_nViewMode);
    EXPECT_EQ(Item(0)->m_rcItem.bottom, Item(1)->m_rcItem.top);
}

TEST_F(PageWindow, ArrowKeysWrapAtTheEdges)
{
    struct Case
    {
        int items, width, from;
        UINT key;
        int to;
    };
    const Case cases[] = {
        {10, 160, 9, VK_RIGHT, 0},  // a full last row wraps to the first item
        {10, 160, 0, VK_LEFT, 9},   // the first item's left is the last item
        {10, 160, 3, VK_LEFT, 2},   // the start of a row goes to the row above
        {10, 160, 2, VK_RIGHT, 3},
        {10, 160, 8, VK_DOWN, 0},   // the last row goes to the same column of the first
        {10, 160, 1, VK_UP, 9},
        {5, 220, 4, VK_RIGHT, 4},   // past a partial last row: the last item stays
        {5, 220, 2, VK_DOWN, 4},    // index 5 does not exist: the last item
        {5, 220, 4, VK_DOWN, 1},
        {5, 220, -1, VK_RIGHT, 0},  // no selection: one past the last item
        {5, 220, -1, VK_UP, 2},
    };
    for (const Case& c : cases)
    {
        m_page.RemoveAllItems();
        Show(c.items, c.width);
        Select(c.from);
        m_wnd.SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(c.to, SelectedIndex()) << c.items << " items, from " << c.from << ", key " << c.key;
    }
}

TEST_F(PageWindow, WheelScrollsFiftyPixelsANotchAgainstTheDelta)
{
    Show(60, 160, 200);
    SCROLLINFO si = {sizeof(si), SIF_POS};
    si.nPos = 100;
    ::SetScrollInfo(m_wnd.GetSafeHwnd(), SB_VERT, &si, TRUE);
    CPoint pt(10, 10);
    m_wnd.ClientToScreen(&pt);
    m_wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(50, m_wnd.GetScrollPosition());
    m_wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(150, m_wnd.GetScrollPosition());
    // The items follow the scroll position.
    EXPECT_EQ(4 + 5 - 150, Item(0)->m_rcItem.top);
}

TEST_F(PageWindow, TipShowsAfterHoverAndHidesOnTheNextMove)
{
    Show(4, 160);
    Item(1)->m_strPrompt = L"Second prompt";
    CPoint ptItem = Item(1)->m_rcItem.CenterPoint();
    CPoint ptScreen(ptItem);
    m_wnd.ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    PumpRounds(3, 10);

    // The pointer's own move has reached the window; one more step on the item.
    ptItem.x += 1;
    m_wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptItem.x, ptItem.y));
    EXPECT_TRUE(m_wnd.IsHoverArmed());
    EXPECT_FALSE(m_wnd.GetTipWnd().IsShown());
    // The hover timer's tick, as the system sends it after 300 ms.
    m_wnd.SendMessage(WM_TIMER, FO_TOOLBOX_HOVER_TIMER, 0);
    ASSERT_TRUE(m_wnd.GetTipWnd().IsShown());
    EXPECT_TRUE(::IsWindowVisible(m_wnd.GetTipWnd().GetSafeHwnd()));
    EXPECT_STREQ(L"1\nSecond prompt", m_wnd.GetTipWnd().GetText());

    m_wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptItem.x + 1, ptItem.y));
    EXPECT_FALSE(m_wnd.GetTipWnd().IsShown());
    EXPECT_EQ(nullptr, m_wnd.GetTipWnd().GetSafeHwnd());

    // Between the items nothing is armed.
    m_wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_FALSE(m_wnd.IsHoverArmed());

    // Without tips nothing is armed either.
    m_wnd.m_bTipsEnabled = FALSE;
    m_wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptItem.x, ptItem.y));
    EXPECT_FALSE(m_wnd.IsHoverArmed());
}

TEST_F(PageWindow, TipOpensAwayFromTheScreenEdges)
{
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    CFOToolTipsWnd tip;
    tip.Show(L"Caption\nA prompt", cxScreen - 10, 300, &m_host);
    CRect rc;
    tip.GetWindowRect(&rc);
    EXPECT_LT(rc.left, cxScreen - 10);
    EXPECT_LE(rc.right, cxScreen);
    EXPECT_LT(rc.bottom, 300 + 3); // above the point
    tip.Show(L"Caption\nA prompt", 100, 5, &m_host);
    tip.GetWindowRect(&rc);
    EXPECT_GT(rc.top, 5 - 1); // below the point near the top edge
    EXPECT_GE(rc.left, 0);
    tip.Hide();
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(PageWindow, CopyThenPasteMakesAnEqualSelectedVisibleItem)
{
    Show(12, 160, 150);
    CFOToolBoxItem* pSource = Item(0);
    pSource->m_strCaption = L"Pen";
    pSource->m_strPrompt = L"Draws";
    pSource->m_nType = 42;
    pSource->m_strDescription = L"desc";
    Select(0);
    Command(ID_FO_ITEM_COPY);
    EXPECT_TRUE(::IsClipboardFormatAvailable(FOGetToolBoxItemClipFormat()));
    Command(ID_FO_ITEM_PASTE);
    ASSERT_EQ(13, m_page.m_items.GetCount());
    CFOToolBoxItem* pCopy = m_page.m_items.GetTail();
    EXPECT_STREQ(L"Pen", pCopy->GetCaption());
    EXPECT_STREQ(L"Draws", pCopy->GetPrompt());
    EXPECT_EQ(42, pCopy->m_nType);
    EXPECT_STREQ(L"desc", pCopy->m_strDescription);
    EXPECT_TRUE(pCopy->GetIcon().IsSameImage(pSource->GetIcon()));
    EXPECT_EQ(12, SelectedIndex());
    CRect rcClient;
    m_wnd.GetClientRect(&rcClient);
    EXPECT_GE(pCopy->m_rcItem.top, -1);
    EXPECT_LE(pCopy->m_rcItem.bottom, rcClient.bottom);
    EXPECT_TRUE(m_page.m_bModified);
}

TEST_F(PageWindow, PastingTextMakesATextShapeWithTabsAsTwoSpaces)
{
    Show(1, 160);
    PutText(m_wnd.GetSafeHwnd(), L"a\tb\tc");
    Command(ID_FO_ITEM_PASTE);
    ASSERT_EQ(2, m_page.m_items.GetCount());
    CFOToolBoxItem* pItem = m_page.m_items.GetTail();
    EXPECT_STREQ(L"Title", pItem->GetCaption());
    ASSERT_EQ(1, pItem->GetTemplate()->GetChildCount());
    CFODrawShape* pShape = pItem->GetTemplate()->GetChildren().GetHead();
    ASSERT_TRUE(pShape->IsKindOf(RUNTIME_CLASS(CFOStaticShape)));
    EXPECT_STREQ(L"a  b  c", pShape->GetDefaultProperty()->GetCaption());

    // Paste does nothing when it is not allowed.
    m_wnd.m_bPasteAllowed = FALSE;
    Command(ID_FO_ITEM_PASTE);
    EXPECT_EQ(2, m_page.m_items.GetCount());
}

TEST_F(PageWindow, DeleteKeepsTheScrollPosition)
{
    Show(40, 160, 150);
    SCROLLINFO si = {sizeof(si), SIF_POS};
    si.nPos = 120;
    ::SetScrollInfo(m_wnd.GetSafeHwnd(), SB_VERT, &si, TRUE);
    Select(5);
    Command(ID_FO_ITEM_DELETE);
    EXPECT_EQ(39, m_page.m_items.GetCount());
    EXPECT_EQ(120, m_wnd.GetScrollPosition());
    EXPECT_EQ(-1, SelectedIndex());
}

TEST_F(PageWindow, PaintsItemsOnTheContentColour)
{
    Show(2, 160);
    m_page.m_crContentBack = RGB(0, 128, 0);
    m_wnd.Invalidate(TRUE);
    m_wnd.UpdateWindow();
    HDC hdc = ::GetDC(m_wnd.GetSafeHwnd());
    EXPECT_EQ(RGB(0, 128, 0), ::GetPixel(hdc, 150, 290));
    // The item's icon (a blue block) at the middle of its icon zone.
    const CRect& r = Item(0)->m_rcItem;
    EXPECT_EQ(RGB(64, 128, 255), ::GetPixel(hdc, (r.left + r.right) / 2, r.top + 8));
    ::ReleaseDC(m_wnd.GetSafeHwnd(), hdc);
}
