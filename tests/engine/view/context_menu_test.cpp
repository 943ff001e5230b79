// The view's context menu opened by real right clicks: on the empty page,
// on a shape and on a selection. The test looks at the menu while it is
// open and picks an item by its mnemonic, as a person at the keyboard
// would; the item runs the command's edit as one undoable step.
#include "ViewTestSupport.h"

#include "engine/shapes/FOGroupShape.h"
#include "framework/FrameWnd.h"

#include <map>

using namespace viewtest;

namespace {

// Looks at the menu the view opens and answers it with one key.
class MenuProbe
{
public:
    // Arm the probe before the click that opens the menu. An open pop-up menu runs a message loop
    // of its own until it closes, so the test's next line is not reached meanwhile; a timer
    // callback still runs inside that loop.
    explicit MenuProbe(WCHAR chKey) : m_chKey(chKey)
    {
        // A timer callback gets no pointer of the caller's, so the running probe is found through
        // this static. Only one probe may live at a time.
        s_pProbe = this;
        m_nTimer = ::SetTimer(nullptr, 0, 40, &MenuProbe::OnTimer);
    }
    ~MenuProbe()
    {
        // Zero once OnTimer has found a menu. If none opened, the timer is still ticking and has
        // to be stopped here.
        if (m_nTimer)
            ::KillTimer(nullptr, m_nTimer);
        s_pProbe = nullptr;
    }
    MenuProbe(const MenuProbe&) = delete;
    MenuProbe& operator=(const MenuProbe&) = delete;

    bool bOpened = false;
    // The state (MF_GRAYED, MF_CHECKED ...) of each command of the menu
    // and of its pop-ups.
    std::map<UINT, UINT> states;
    int nTopItems = 0;

private:
    static BOOL CALLBACK FindMenu(HWND hWnd, LPARAM lParam)
    {
        WCHAR name[16] = {};
        ::GetClassNameW(hWnd, name, 16);
        // "#32768" is the window class Windows gives its pop-up menus. A longer class name is cut
        // to 15 characters and cannot match it.
        if (std::wstring(name) == L"#32768" && ::IsWindowVisible(hWnd))
        {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            // FALSE ends the enumeration at the first visible menu, TRUE goes on to the next
            // window.
            return FALSE;
        }
        return TRUE;
    }
    void Record(HMENU hMenu)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
        {
            // Sub-menus are asked for first, because a pop-up item has no command number of its
            // own. A separator has number 0 and is left out.
            if (HMENU hSub = ::GetSubMenu(hMenu, i))
                Record(hSub);
            else if (UINT nId = ::GetMenuItemID(hMenu, i))
                states[nId] = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        }
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        MenuProbe* self = s_pProbe;
        // A tick already in the queue can still arrive after KillTimer, when the probe is gone.
        if (!self)
            return;
        HWND hMenuWnd = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindMenu, reinterpret_cast<LPARAM>(&hMenuWnd));
        // No menu yet: the timer keeps running and looks again in 40 ms.
        if (!hMenuWnd)
            return;
        ::KillTimer(nullptr, nTimer);
        // Tells the destructor that nothing is left to stop.
        self->m_nTimer = 0;
        self->bOpened = true;
        HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
        self->nTopItems = ::GetMenuItemCount(hMenu);
        self->Record(hMenu);
        // The key is posted, not sent, so the menu's own loop handles it after this callback has
        // returned. With no key given, Escape closes the menu without a choice.
        if (self->m_chKey)
            ::PostMessageW(hMenuWnd, WM_CHAR, self->m_chKey, 0);
        else
            ::PostMessageW(hMenuWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    }

    static MenuProbe* s_pProbe;
    WCHAR m_chKey;
    UINT_PTR m_nTimer = 0;
};
MenuProbe* MenuProbe::s_pProbe = nullptr;

// The view inside a frame that calls it its active view, as a program's
// frame does.
class ContextMenuTest : public ViewFixture<CFODrawView, CFrameWnd>
{
protected:
    void SetUp() override
    {
        ViewFixture<CFODrawView, CFrameWnd>::SetUp();
        m_frame.SetActiveView(m_pView.get(), FALSE);
        m_pA = AddRect(CRect(40, 40, 120, 100), kRed);
        m_pB = AddRect(CRect(200, 40, 280, 100), kBlue);
    }
    void TearDown() override
    {
        // The frame lets go of the view before the base class takes the fixture down.
        m_frame.SetActiveView(nullptr, FALSE);
        ViewFixture<CFODrawView, CFrameWnd>::TearDown();
    }
    void RightClick(int x, int y, UINT nFlags = 0)
    {
        // The flags tell which buttons are down, so MK_RBUTTON goes with the press and is missing
        // from the release.
        m_pView->SendMessage(WM_RBUTTONDOWN, nFlags | MK_RBUTTON, At(x, y));
        m_pView->SendMessage(WM_RBUTTONUP, nFlags, At(x, y));
        Pump();
    }
    // A command that is not in the menu counts as not enabled, so a FALSE alone does not prove
    // that the item is there.
    static bool Enabled(const MenuProbe& probe, UINT nId)
    {
        auto it = probe.states.find(nId);
        return it != probe.states.end() && !(it->second & (MF_GRAYED | MF_DISABLED));
    }

    CFORectShape* m_pA = nullptr;
    CFORectShape* m_pB = nullptr;
};

} // namespace

TEST_F(ContextMenuTest, OnTheEmptyPageTheEditItemsAreDisabledAndChooseNothing)
{
    MenuProbe probe(L'd');
    // The point lies outside both rectangles, which end at x 280 and y 100.
    RightClick(350, 250);
    ASSERT_TRUE(probe.bOpened);
    EXPECT_GT(probe.nTopItems, 10);
    EXPECT_FALSE(Enabled(probe, 57632)) << "Delete without a selection";
    EXPECT_FALSE(Enabled(probe, 41028)) << "Group without a selection";
    EXPECT_FALSE(Enabled(probe, 57643)) << "Undo with nothing done";
    EXPECT_TRUE(Enabled(probe, 57642)) << "Select All with shapes on the page";
    EXPECT_EQ(m_page.GetShapeCount(), 2);
    EXPECT_EQ(m_page.GetUndoCount(), 0);
}

TEST_F(ContextMenuTest, OnAShapeItSelectsItAndDeleteRemovesItInOneStep)
{
    MenuProbe probe(L'd');
    RightClick(80, 70);
    ASSERT_TRUE(probe.bOpened);
    EXPECT_TRUE(Enabled(probe, 57632));
    // The menu's choice can arrive as a posted command, so the queue is run again before the page
    // is looked at.
    Pump();
    EXPECT_EQ(m_page.GetShapeCount(), 1);
    EXPECT_EQ(m_page.GetUndoCount(), 1);
    EXPECT_TRUE(View().GetSelection().IsEmpty());
    Command(57643);
    EXPECT_EQ(m_page.GetShapeCount(), 2);
}

TEST_F(ContextMenuTest, OnASelectionItKeepsItAndGroupIsOneStep)
{
    Click(80, 70);
    Click(240, 70, MK_SHIFT);
    ASSERT_EQ(View().GetSelection().GetCount(), 2);
    MenuProbe probe(L'g');
    // The click falls on one of the two selected shapes. If it reduced the selection to that
    // shape, the two could not become one group below.
    RightClick(240, 70);
    ASSERT_TRUE(probe.bOpened);
    EXPECT_TRUE(Enabled(probe, 41028));
    EXPECT_FALSE(Enabled(probe, 41029)) << "UnGroup without a group";
    Pump();
    ASSERT_EQ(m_page.GetShapeCount(), 1);
    EXPECT_NE(dynamic_cast<CFOGroupShape*>(m_page.GetShapes().GetHead()), nullptr);
    EXPECT_EQ(m_page.GetUndoCount(), 1);
}

TEST_F(ContextMenuTest, FromTheKeyboardAndInRunModeOnlyInDesignMode)
{
    {
        MenuProbe probe(0);
        // The position -1, -1 is how Windows marks a context menu asked for from the keyboard.
        View().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(View().m_hWnd), MAKELPARAM(-1, -1));
        Pump();
        EXPECT_TRUE(probe.bOpened);
    }
    Command(41122); // run mode
    {
        MenuProbe probe(0);
        View().SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(View().m_hWnd), MAKELPARAM(-1, -1));
        // That no menu opens can only be seen by waiting, so the probe's timer gets more rounds
        // here than above.
        for (int i = 0; i < 5; ++i)
            Pump();
        EXPECT_FALSE(probe.bOpened);
    }
}
