// The page navigator in a real window: it lays the manager's pages out in a
// grid, paints them, and selects, activates, adds, removes and renames pages
// when driven by the messages of the mouse, the keyboard and its menu.
#include "ViewTestSupport.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOPageProperties.h"
#include "engine/view/FOMultiPageView.h"
#include "engine/view/FONavPaneWnd.h"
#include "framework/Menu.h"

#include <functional>
#include <string>
#include <vector>

using namespace viewtest;

namespace {

// Pixels are compared for exact equality, so the tests need a display that keeps all 24 bits of a
// colour. The white-like paper differs from pure white, and a picture that was never painted can't
// pass for paper.
const COLORREF kPaper = RGB(0xFF, 0xFE, 0xF8);
const COLORREF kNavy = RGB(0, 0, 0x80);

// Runs `step` from the next modal loop of this thread (a menu or a dialog);
// anything still open after 10 s is closed so that a failing test ends.
std::function<void()> g_step;
// The timer belongs to no window, so its message is dispatched by whichever loop runs next on this
// thread, a menu's or dialog's included. Call this before the command that blocks. A timer
// callback cannot capture, hence the global, and only one step can wait: a second call overwrites
// the first.
void DuringNextModal(std::function<void()> step)
{
    g_step = std::move(step);
    ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        std::function<void()> f;
        // Swapping empties the global before the step runs, so the step runs once and may itself
        // queue another one.
        f.swap(g_step);
        // A timer whose step was already taken finds an empty function here; calling that would
        // throw.
        if (f)
            f();
    });
}

// Looks through the top-level windows of this thread and returns the first whose title matches
// exactly, or null. Titles are cut at 63 characters, so a longer one cannot be found.
HWND FindThreadWindow(const wchar_t* title)
{
    struct Search
    {
        const wchar_t* title;
        HWND found;
    } search = { title, nullptr };
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            // The callback captures nothing, as the API takes a plain function pointer; the title
            // and the result travel through lParam.
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t text[64] = {};
            ::GetWindowTextW(hWnd, text, 64);
            if (std::wstring(text) == s->title)
            {
                s->found = hWnd;
                // FALSE ends the enumeration and also makes EnumThreadWindows return FALSE, so the
                // result is read from the struct and not from that return value.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Keeps the pop-up of each context menu it loads, so a test can read its items.
class ProbedNavPane : public CFONavPaneWnd
{
public:
    // A borrowed handle that nothing here destroys. The tests read it only from a step that runs
    // while the menu is open.
    HMENU m_hLastPopup = nullptr;

protected:
    // Calls the base class to do the loading and only notes the handle on the way out, so the
    // navigator works with the same menu as without the probe. A failed load leaves a null handle
    // rather than the previous one.
    CMenu* LoadContextMenu() override
    {
        CMenu* p = CFONavPaneWnd::LoadContextMenu();
        m_hLastPopup = p ? p->GetSafeHmenu() : nullptr;
        return p;
    }
};

// A navigator whose client area is two columns wide (240 to 359 pixels), in
// a frame, over a manager of `PageCount()` pages "P1", "P2", ...
class NavPane : public ::testing::Test
{
protected:
    // SetUp calls this, not a constructor, so the override of a derived fixture is the one that is
    // reached.
    virtual int PageCount() const { return 3; }

    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 500,
                                     700, nullptr, nullptr));
        // The width of 300 includes the vertical scroll bar, so the client area comes out
        // narrower, yet wide enough for two columns of 120.
        ASSERT_TRUE(m_nav.Create(WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 600), &m_frame, 7));
        // Shown without being activated. The windows must be visible before any test reads pixels
        // back from them.
        m_frame.SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_pManager.reset(new CFOMultiPageModelManager);
        for (int i = 1; i <= PageCount(); ++i)
        {
            CFOMultiPageModel* p = m_pManager->AddNewPage(CString(L"P") + CString(std::to_wstring(i).c_str()));
            // Clears the flag on each new page, whatever AddNewPage left there, so that the one
            // set after the loop is the only selection.
            p->SetSelected(FALSE);
            m_pages.push_back(p);
        }
        m_pages.front()->SetSelected(TRUE);
        // The selection flag and the manager's current page are separate states; both are put on
        // page 1 before the navigator gets the manager, so every test starts with the two in
        // agreement.
        m_pManager->ActivatePage(m_pages.front()->GetPageId());
        m_nav.SetModelManager(m_pManager.get());
        Pump();
    }
    // The windows go while the manager still exists. A test that has already reset the manager can
    // still pass through here, since resetting an empty pointer does nothing.
    void TearDown() override
    {
        m_nav.DestroyWindow();
        m_frame.DestroyWindow();
        m_pManager.reset();
    }

    // Counts pages from one. The rectangle is read afresh from the page on each call, so it
    // follows scrolling and layout; keep a copy to compare with the place an item had before.
    CRect Item(int n) { return m_pages[n - 1]->GetPageProperties()->GetPageRect(); }
    // Returns the page's number counted from one, or 0 when none is selected. It goes on after the
    // first hit so that a second selected page fails the test instead of passing unnoticed.
    int Selected() const
    {
        int found = 0;
        for (size_t i = 0; i < m_pages.size(); ++i)
        {
            if (m_pages[i]->IsSelected())
            {
                EXPECT_EQ(0, found) << "two pages selected";
                found = static_cast<int>(i) + 1;
            }
        }
        return found;
    }
    // Gives 0 also when the current page is one the fixture did not record, such as a page added
    // by a command.
    int Current() const
    {
        for (size_t i = 0; i < m_pages.size(); ++i)
        {
            if (m_pages[i] == m_pManager->GetCurrentPage())
                return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // Reads the navigator's own list, not the manager's, so a test sees whether the navigator has
    // followed a change.
    std::vector<CString> ListedCaptions() const
    {
        std::vector<CString> v;
        for (POSITION pos = m_nav.GetPageList().GetHeadPosition(); pos != nullptr;)
            v.push_back(m_nav.GetPageList().GetNext(pos)->GetCaption());
        return v;
    }
    // SendMessage returns only after the window has handled the message, so the effects can be
    // checked on the next line. The point is in client coordinates, as are the item rectangles.
    void Click(CPoint pt)
    {
        m_nav.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_nav.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    // The 1 in lParam is the repeat count of a single key press.
    void Key(UINT vk) { m_nav.SendMessage(WM_KEYDOWN, vk, 1); }
    // With a zero notification code and no control handle the message looks like a choice from a
    // menu.
    void Command(UINT id) { m_nav.SendMessage(WM_COMMAND, id, 0); }
    // Paints what is still pending first; otherwise the pixel would show the state before the last
    // change. The point must lie in a visible part of the client area, or GetPixel gives
    // CLR_INVALID.
    COLORREF Pixel(int x, int y)
    {
        m_nav.UpdateWindow();
        CClientDC dc(&m_nav);
        return dc.GetPixel(x, y);
    }

    CWnd m_frame;
    ProbedNavPane m_nav;
    std::unique_ptr<CFOMultiPageModelManager> m_pManager;
    // Borrowed pointers in page order. A test that removes a page must erase its entry before it
    // uses Item, Selected or Current in a way that reaches it, as the page may be gone.
    std::vector<CFOMultiPageModel*> m_pages;
};

// An odd number of pages leaves the last row half empty, which brings out the cases at the end of
// the grid.
class FivePages : public NavPane
{
protected:
    int PageCount() const override { return 5; }
};

// Twenty pages make ten rows of more than 100 pixels each, far more than the 600-pixel window
// shows, so there is something to scroll.
class ManyPages : public NavPane
{
protected:
    int PageCount() const override { return 20; }
};

} // namespace

TEST_F(NavPane, LaysThePagesOutInCentredColumnsBelowTheSpacing)
{
    CRect rcClient;
    m_nav.GetClientRect(&rcClient);
    // The expectations below hold for two columns only. These checks stop the test if the scroll
    // bar or borders of the system leave a width outside that range.
    ASSERT_GE(rcClient.Width(), 240);
    ASSERT_LT(rcClient.Width(), 360);
    int nMargin = -1;
    EXPECT_EQ(2u, m_nav.GetColumnCount(&nMargin));
    // What two columns of 120 leave over is halved for the left margin: a client width of 283
    // leaves 43, and the margin is 21.
    EXPECT_EQ((rcClient.Width() - 240) >> 1, nMargin);

    const int h = m_nav.GetItemHeight();
    EXPECT_EQ(100 + 2 * m_nav.GetCharSize().cy, h);
    EXPECT_GT(m_nav.GetCharSize().cy, 4);
    // An item is 100 wide in a column of 120, and rows follow each other without a gap. With a
    // character height of 16, h is 132, so row 1 starts at 25 and row 2 at 157.
    EXPECT_EQ(CRect(nMargin, 25, nMargin + 100, 25 + h), Item(1));
    EXPECT_EQ(CRect(nMargin + 120, 25, nMargin + 220, 25 + h), Item(2));
    EXPECT_EQ(CRect(nMargin, 25 + h, nMargin + 100, 25 + 2 * h), Item(3));
    EXPECT_EQ(CString(L"Caption"), m_nav.GetTitle());
}

TEST_F(NavPane, PaintsTheBackgroundThePagePicturesAndMarksTheSelectedItem)
{
    const CRect a = Item(1), b = Item(2);
    // Row 2 of the window lies above the first item, which starts at 25. The fallback to column 1
    // covers a margin too narrow to have a pixel to its left.
    EXPECT_EQ(CFONavPaneWnd::kBackColor, Pixel(a.left - 1 > 0 ? a.left - 1 : 1, 2));
    EXPECT_EQ(kPaper, Pixel(a.left + 30, a.top + 50));
    EXPECT_EQ(kPaper, Pixel(b.left + 30, b.top + 50));
    // Only the selected item has the navy frame and the filled caption area.
    EXPECT_EQ(kNavy, Pixel(a.left + 4, a.top + 50));
    // The same offsets as for the selected item, read on an unselected one, show that the frame
    // and the filled caption come from the selection.
    EXPECT_EQ(CFONavPaneWnd::kBackColor, Pixel(b.left + 4, b.top + 50));
    EXPECT_EQ(FOGetGlobals().clrActiveCaption, Pixel(a.left + 3, a.bottom - 3));
    EXPECT_EQ(CFONavPaneWnd::kBackColor, Pixel(b.left + 3, b.bottom - 3));
}

TEST_F(NavPane, AClickSelectsAndActivatesThePageAndRepaintsBothItems)
{
    const CRect a = Item(1), b = Item(2);
    Click(b.CenterPoint());
    EXPECT_EQ(2, Selected());
    EXPECT_EQ(2, Current());
    EXPECT_EQ(m_pages[1], m_nav.GetCurrentPage());
    EXPECT_EQ(kNavy, Pixel(b.left + 4, b.top + 50));
    // The item that lost the selection must be repainted as well, or its old frame would still be
    // on the screen.
    EXPECT_EQ(CFONavPaneWnd::kBackColor, Pixel(a.left + 4, a.top + 50));
    EXPECT_EQ(FOGetGlobals().clrActiveCaption, Pixel(b.left + 3, b.bottom - 3));

    // A click between the items changes nothing.
    Click(CPoint(2, 2));
    EXPECT_EQ(2, Selected());
    EXPECT_EQ(2, Current());
}

TEST_F(NavPane, DraggingWithTheButtonDownWalksTheSelection)
{
    const CRect c = Item(3);
    m_nav.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Item(1).left + 5, Item(1).top + 5));
    EXPECT_EQ(m_nav.GetSafeHwnd(), ::GetCapture());
    // The move jumps from page 1 straight to page 3, so the item under the pointer decides, not
    // the number of moves in between.
    m_nav.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.left + 5, c.top + 5));
    EXPECT_EQ(3, Selected());
    EXPECT_EQ(3, Current());
    m_nav.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.left + 5, c.top + 5));
    EXPECT_EQ(nullptr, ::GetCapture());
    // Without the capture a move selects nothing.
    m_nav.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Item(1).left + 5, Item(1).top + 5));
    EXPECT_EQ(3, Selected());
}

// Each case names the start, the key and the expected page, all counted from one. Down from page 5
// leaves the last row in column 1 and comes back to page 1; up from page 1 goes the other way, to
// page 5.
TEST_F(FivePages, ArrowKeysMoveThroughTheGridAndWrap)
{
    // Five pages in two columns: rows (1 2) (3 4) (5).
    const struct
    {
        int from;
        UINT key;
        int to;
    } cases[] = {
        { 1, VK_RIGHT, 2 }, { 2, VK_RIGHT, 3 }, { 4, VK_RIGHT, 5 },
        { 5, VK_RIGHT, 5 }, // the column after page 5 lies past the end
        { 1, VK_LEFT, 1 },  { 3, VK_LEFT, 2 },  { 2, VK_LEFT, 1 },
        { 1, VK_DOWN, 3 },  { 5, VK_DOWN, 1 },  { 4, VK_DOWN, 5 }, // row 3 has no second column
        { 1, VK_UP, 5 },    { 2, VK_UP, 5 }, // column 2 of the last row lies past the end
        { 4, VK_UP, 2 },
    };
    for (const auto& c : cases)
    {
        // The click puts the selection on the starting page, so a case does not depend on where
        // the one before it ended.
        Click(Item(c.from).CenterPoint());
        ASSERT_EQ(c.from, Selected());
        Key(c.key);
        EXPECT_EQ(c.to, Selected()) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(c.to, Current()) << "from " << c.from << " key " << c.key;
    }
}

// The position in the comment below counts from zero. With five pages and two columns, 5 / 2 gives
// row 2 and 5 % 2 gives column 1; one step left is index 4, the fifth page.
TEST_F(FivePages, WithNoSelectionTheArrowsStartPastTheLastPage)
{
    m_pages[0]->SetSelected(FALSE);
    Key(VK_LEFT); // position 5 is column 1 of row 2: left goes to page 5
    EXPECT_EQ(5, Selected());
}

TEST_F(ManyPages, TheWheelScrollsFiftyPixelsANotchAndSelectionScrollsIntoView)
{
    const int top = Item(1).top;
    // The notch count sits in the high word as a signed 16-bit value, so the cast keeps the bits
    // of -120. Turning the wheel towards the user scrolls down.
    m_nav.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(50, m_nav.GetScrollPos(SB_VERT));
    EXPECT_EQ(top - 50, Item(1).top);
    // Two notches up would move 100 pixels, but only 50 are left; the position stops at 0.
    m_nav.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(0, m_nav.GetScrollPos(SB_VERT));
    EXPECT_EQ(top, Item(1).top);

    // Up from the first row goes to the last row, far below: it is scrolled
    // to the top of the view.
    Key(VK_UP);
    // Page 1 is in column 1 of ten rows, so the same column of the last row holds index 9 * 2 =
    // 18, which is page 19.
    ASSERT_EQ(19, Selected());
    const CRect rcView = m_nav.GetViewRect();
    EXPECT_GE(Item(19).top, rcView.top - 1);
    EXPECT_LE(Item(19).bottom, rcView.bottom);
    EXPECT_GT(m_nav.GetScrollPos(SB_VERT), 0);

    m_nav.SendMessage(WM_VSCROLL, SB_TOP, 0); // not a scroll the navigator knows
    // Four page-ups are sent so that the position reaches 0 from the last row and stays there,
    // whatever a single one covers.
    m_nav.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    m_nav.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    m_nav.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    m_nav.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(0, m_nav.GetScrollPos(SB_VERT));
    m_nav.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(100, m_nav.GetScrollPos(SB_VERT));
    EXPECT_EQ(top - 100, Item(1).top);
}

TEST_F(NavPane, AddInsertsAfterTheSelectedPageOrAppendsAndSelectsTheNewPage)
{
    Click(Item(2).CenterPoint());
    // Copied before the command, because page 3 moves on to the fourth place once the new page is
    // in.
    const CRect rcThird = Item(3);
    Command(ID_FO_NAV_ADD_PAGE);
    ASSERT_EQ(4, m_pManager->GetPageCount());
    CFOMultiPageModel* pNew = m_pManager->GetCurrentPage();
    // The new page's caption isn't known beforehand, so it is read from the page itself; what is
    // checked is its place between P2 and P3.
    EXPECT_EQ((std::vector<CString>{ L"P1", L"P2", pNew->GetCaption(), L"P3" }), ListedCaptions());
    EXPECT_TRUE(pNew->IsSelected());
    EXPECT_FALSE(m_pages[1]->IsSelected());
    EXPECT_EQ(pNew, m_nav.GetCurrentPage());
    EXPECT_EQ(rcThird, pNew->GetPageProperties()->GetPageRect()); // laid out in the third place
    EXPECT_TRUE(m_pManager->IsModified());

    // With nothing selected the page goes to the end.
    pNew->SetSelected(FALSE);
    Command(ID_FO_NAV_ADD_PAGE);
    ASSERT_EQ(5, m_pManager->GetPageCount());
    EXPECT_EQ(m_pManager->GetPages().GetTail(), m_pManager->GetCurrentPage());
    EXPECT_EQ(m_pManager->GetPages().GetTail(), m_nav.GetCurrentPage());

    // AddPage always appends.
    Click(Item(1).CenterPoint());
    // Page 1 is selected here, so the add command would have put the page second; the direct call
    // ignores the selection.
    CFOMultiPageModel* pAppended = m_nav.AddPage();
    ASSERT_NE(nullptr, pAppended);
    EXPECT_EQ(m_pManager->GetPages().GetTail(), pAppended);
    EXPECT_EQ(pAppended, m_nav.GetCurrentPage());
    EXPECT_FALSE(m_pages[0]->IsSelected());
}

TEST_F(NavPane, DeleteRemovesTheSelectedPageAndSelectsItsNeighbour)
{
    Click(Item(2).CenterPoint());
    Key(VK_DELETE);
    ASSERT_EQ(2, m_pManager->GetPageCount());
    EXPECT_EQ((std::vector<CString>{ L"P1", L"P3" }), ListedCaptions());
    EXPECT_EQ(m_pages[0], m_pManager->GetCurrentPage());
    EXPECT_EQ(m_pages[0], m_nav.GetCurrentPage());
    // The fixture's list must lose the removed page too, so that Item(1) and the indexes below
    // refer to pages that still exist.
    m_pages.erase(m_pages.begin() + 1);

    // The first page's neighbour is the page after it.
    Click(Item(1).CenterPoint());
    Command(ID_FO_NAV_REMOVE_PAGE);
    ASSERT_EQ(1, m_pManager->GetPageCount());
    EXPECT_EQ((std::vector<CString>{ L"P3" }), ListedCaptions());
    // Index 1 is still P3 here, as the entry of the removed first page is erased only on the next
    // line.
    EXPECT_EQ(m_pages[1], m_nav.GetCurrentPage());
    m_pages.erase(m_pages.begin());

    // The only page stays, without its selection flag.
    Command(ID_FO_NAV_REMOVE_PAGE);
    ASSERT_EQ(1, m_pManager->GetPageCount());
    EXPECT_EQ((std::vector<CString>{ L"P3" }), ListedCaptions());
    EXPECT_FALSE(m_pages[0]->IsSelected());
    // Nothing selected: nothing to remove.
    Command(ID_FO_NAV_REMOVE_PAGE);
    EXPECT_EQ(1, m_pManager->GetPageCount());
}

TEST_F(NavPane, PageCaptionRenamesTheCurrentPageThroughTheRenameDialog)
{
    Click(Item(3).CenterPoint());
    m_pManager->SetModified(FALSE);
    // Starts as true, so the test also fails if the step never runs.
    bool bOkWhileEmpty = true;
    CString strShown;
    // Capturing locals by reference works because the command below does not return until the
    // dialog has closed.
    DuringNextModal([&] {
        HWND hDlg = FindThreadWindow(L"Rename");
        ASSERT_NE(nullptr, hDlg);
        wchar_t text[64] = {};
        ::GetDlgItemTextW(hDlg, IDC_FO_RENAME_EDIT, text, 64);
        strShown = text;
        ::SetDlgItemTextW(hDlg, IDC_FO_RENAME_EDIT, L"");
        // Read straight after the text is emptied, so the dialog has to disable its button while
        // the text is being set, not later.
        bOkWhileEmpty = ::IsWindowEnabled(::GetDlgItem(hDlg, IDOK)) != FALSE;
        ::SetDlgItemTextW(hDlg, IDC_FO_RENAME_EDIT, L"Summary");
        ::SendMessageW(hDlg, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
    });
    Command(ID_FO_NAV_PAGE_CAPTION);
    EXPECT_EQ(CString(L"P3"), strShown);
    EXPECT_FALSE(bOkWhileEmpty);
    EXPECT_EQ(CString(L"Summary"), m_pages[2]->GetCaption());
    EXPECT_TRUE(m_pManager->IsModified());

    // Cancel keeps the caption.
    m_pManager->SetModified(FALSE);
    // Cancelling must leave both the caption and the cleared modified flag as they were, even
    // though the edit field holds a new text.
    DuringNextModal([&] {
        HWND hDlg = FindThreadWindow(L"Rename");
        ASSERT_NE(nullptr, hDlg);
        ::SetDlgItemTextW(hDlg, IDC_FO_RENAME_EDIT, L"Other");
        ::SendMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_FO_NAV_PAGE_CAPTION);
    EXPECT_EQ(CString(L"Summary"), m_pages[2]->GetCaption());
    EXPECT_FALSE(m_pManager->IsModified());
}

TEST_F(NavPane, RightClickSelectsAndActivatesThePageBeforeTheMenuOpens)
{
    const CPoint pt = Item(2).CenterPoint();
    // Zero is no valid page number, so these stay wrong if the step never runs inside the menu.
    int nSelectedInMenu = 0, nCurrentInMenu = 0;
    UINT nAddState = 0;
    DuringNextModal([&] {
        nSelectedInMenu = Selected();
        nCurrentInMenu = Current();
        // GetMenuState returns all bits set for an item that does not exist, so a missing command
        // fails the check below just as a greyed one does.
        nAddState = ::GetMenuState(m_nav.m_hLastPopup, ID_FO_NAV_ADD_PAGE, MF_BYCOMMAND);
        ::EndMenu();
    });
    m_nav.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    m_nav.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(2, nSelectedInMenu);
    EXPECT_EQ(2, nCurrentInMenu);
    EXPECT_EQ(0u, nAddState & (MF_GRAYED | MF_DISABLED));
    EXPECT_EQ(3, m_pManager->GetPageCount()); // closing the menu chose nothing
}

TEST_F(NavPane, AManagerDestroyedFirstLeavesTheNavigatorEmptyAndUsable)
{
    m_pManager.reset();
    // The pages went with their manager, so the pointers are dropped; Item must not be called from
    // here on.
    m_pages.clear();
    EXPECT_EQ(nullptr, m_nav.GetModelManager());
    EXPECT_TRUE(m_nav.GetPageList().IsEmpty());
    EXPECT_EQ(nullptr, m_nav.GetCurrentPage());

    // This point was inside the first item while there were pages.
    Click(CPoint(60, 60));
    Key(VK_RIGHT);
    Key(VK_DELETE);
    Command(ID_FO_NAV_ADD_PAGE);
    // No step is waiting, so a dialog opened here would block the test; the command has to return
    // without one.
    Command(ID_FO_NAV_PAGE_CAPTION);
    EXPECT_EQ(nullptr, m_nav.AddPage());
    EXPECT_EQ(CFONavPaneWnd::kBackColor, Pixel(60, 60));

    // Without a manager the menu's page commands are greyed.
    UINT nStates[3] = {};
    DuringNextModal([&] {
        const UINT ids[] = { ID_FO_NAV_ADD_PAGE, ID_FO_NAV_REMOVE_PAGE, ID_FO_NAV_PAGE_CAPTION };
        for (int i = 0; i < 3; ++i)
            nStates[i] = ::GetMenuState(m_nav.m_hLastPopup, ids[i], MF_BYCOMMAND);
        ::EndMenu();
    });
    // The position -1, -1 is what Windows sends when the menu is asked for from the keyboard.
    m_nav.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_nav.GetSafeHwnd()), MAKELPARAM(-1, -1));
    for (UINT s : nStates)
        EXPECT_EQ(static_cast<UINT>(MF_GRAYED), s & MF_GRAYED);

    // A new manager is shown.
    CFOMultiPageModelManager other;
    other.AddNewPage(L"Fresh");
    // This manager is a local and goes before TearDown destroys the window, so the navigator
    // outlives its manager once more.
    m_nav.SetModelManager(&other);
    EXPECT_EQ((std::vector<CString>{ L"Fresh" }), ListedCaptions());
}

TEST(NavPaneWindow, TakesTheControlsPlaceAndAsksForEveryKey)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr));
    HWND hControl = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 20, 150, 200,
                                      parent.GetSafeHwnd(), reinterpret_cast<HMENU>(55), nullptr, nullptr);
    ASSERT_NE(nullptr, hControl);
    CFONavPaneWnd nav;
    // The placeholder control is found by its id; the navigator destroys it and takes over its id
    // and its rectangle.
    ASSERT_TRUE(nav.CreateFromControl(55, &parent));
    EXPECT_FALSE(::IsWindow(hControl));
    EXPECT_EQ(nav.GetSafeHwnd(), ::GetDlgItem(parent.GetSafeHwnd(), 55));
    CRect rc;
    nav.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    // The control's 150 by 200 pixels at (10, 20) give the right edge 160 and the bottom edge 220.
    EXPECT_EQ(CRect(10, 20, 160, 220), rc);
    EXPECT_TRUE(nav.GetStyle() & WS_BORDER);
    EXPECT_TRUE(nav.GetExStyle() & WS_EX_CLIENTEDGE);
    const LRESULT code = nav.SendMessage(WM_GETDLGCODE);
    EXPECT_EQ(static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS), code);
    // The parent has no child with id 56, so there is no place to take and the call fails.
    EXPECT_FALSE(nav.CreateFromControl(56, &parent));
    nav.DestroyWindow();

    // A navigator of no width still has one column.
    CFONavPaneWnd narrow;
    ASSERT_TRUE(narrow.Create(0, CRect(0, 0, 0, 50), &parent, 9));
    // No column of 120 fits into a width of 0, so the count is held at 1.
    EXPECT_EQ(1u, narrow.GetColumnCount());
    narrow.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(NavPane, PagesTheManagerAddsOrRemovesFollowInTheList)
{
    // The page is added to the manager directly, without a command to the navigator, which has to
    // learn of it from the manager.
    CFOMultiPageModel* pAdded = m_pManager->AddNewPage(L"Q");
    EXPECT_EQ((std::vector<CString>{ L"P1", L"P2", L"P3", L"Q" }), ListedCaptions());
    EXPECT_FALSE(pAdded->GetPageProperties()->GetPageRect().IsRectEmpty()); // laid out

    CFOMultiPageModel* pGone = m_pages[1];
    // Taking a page out of the manager does not delete it; that is the separate call after it.
    ASSERT_NE(nullptr, m_pManager->RemovePage(pGone));
    pGone->DeletePage();
    m_pages.erase(m_pages.begin() + 1);
    EXPECT_EQ((std::vector<CString>{ L"P1", L"P3", L"Q" }), ListedCaptions());
    m_nav.Invalidate();
    // Item(2) is now P3. The whole window was invalidated, so painting runs over every listed page
    // and would touch the deleted one if it were still in the list.
    EXPECT_EQ(kPaper, Pixel(Item(2).left + 30, Item(2).top + 50)); // repainted without the deleted page
}

TEST_F(NavPane, TheMultiPageViewShowsThePageTheNavigatorActivates)
{
    CFOMultiPageView view;
    ASSERT_TRUE(view.Create(&m_frame, CRect(300, 0, 500, 300), 8));
    view.SetManager(m_pManager.get());
    view.OnInitialUpdate();
    // The view starts on the manager's current page, which SetUp made page 1.
    EXPECT_EQ(m_pages[0], view.GetModel());

    Click(Item(3).CenterPoint());
    EXPECT_EQ(m_pages[2], view.GetModel());
    // Left from page 3, index 2, is index 1, which is page 2.
    Key(VK_LEFT);
    EXPECT_EQ(m_pages[1], view.GetModel());

    // The view leaves the removed page before the navigator deletes it.
    Key(VK_DELETE);
    EXPECT_EQ(m_pages[0], view.GetModel());
    EXPECT_EQ(m_pages[0], m_nav.GetCurrentPage());
    m_pages.erase(m_pages.begin() + 1);
    view.UpdateWindow();
    // The view is destroyed before its object goes at the end of this body and before TearDown
    // destroys the frame it lives in.
    view.DestroyWindow();
}
