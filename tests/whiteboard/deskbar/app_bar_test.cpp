// The app-bar base as the desk bar uses it: registration, the first hide,
// hover, dragging and docking, and the slide's steps.
#include "DeskBarTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "framework/MessageBox.h"
#include "whiteboard/res/DeskBarRes.h"

#include <atomic>
#include <string>
#include <thread>

using namespace deskbartest;

namespace {

// A bar that records the steps of its slides.
class StepBar : public CDeskBarDlg
{
public:
    StepBar() : CDeskBarDlg(IDD_DESKBAR, nullptr) {}
    std::vector<POINT> steps;

    void MoveSlideStep(int x, int y) override
    {
        steps.push_back(POINT{x, y});
        CDeskBarDlg::MoveSlideStep(x, y);
    }
};

} // namespace

TEST(AppBarSlide, StepsFollowTheDistanceAndTheFirstSlide)
{
    struct Case
    {
        int distance;
        BOOL first;
        size_t steps;
        int firstStep;
    } cases[] = {
        {7, FALSE, 6, 1},    // less than a pixel a step: one-pixel steps
        {100, TRUE, 39, 2},  // first slide: 40 steps of 2.5 pixels
        {100, FALSE, 9, 10}, // later slides: 10 steps
        {1, FALSE, 0, 0},
        {0, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        const RECT from = {100, 50, 400, 550};
        RECT to = from;
        OffsetRect(&to, -c.distance, 0);
        const std::vector<POINT> steps = AppBarSlidePositions(from, to, c.first);
        ASSERT_EQ(c.steps, steps.size()) << c.distance << " " << c.first;
        if (!steps.empty()) {
            EXPECT_EQ(100 - c.firstStep, steps[0].x);
            EXPECT_EQ(50, steps[0].y);
        }
    }
    // Along the vertical axis when the left edges agree, with the left at
    // the target's.
    const std::vector<POINT> down = AppBarSlidePositions(RECT{0, 0, 10, 10}, RECT{0, 20, 10, 30}, FALSE);
    ASSERT_EQ(9u, down.size());
    EXPECT_EQ(2, down[0].y);
    EXPECT_EQ(18, down[8].y);
}

TEST_F(DeskBarTest, RealSlideMovesTheWindowInItsSteps)
{
    StepBar bar;
    ASSERT_TRUE(bar.Create(IDD_DESKBAR, nullptr));
    bar.SetWindowPos(nullptr, 200, 100, 300, 500, SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpTranslated(30);
    bar.SlideWindow(CRect(CPoint(100, 100), CSize(300, 500))); // the first slide
    ASSERT_TRUE(PumpTranslatedUntil([&] { return !bar.IsSliding(); }));
    ASSERT_EQ(39u, bar.steps.size());
    EXPECT_EQ(198, bar.steps[0].x);
    EXPECT_EQ(195, bar.steps[1].x);
    EXPECT_EQ(100, WindowRect(bar.m_hWnd).left);
    bar.steps.clear();
    bar.SlideWindow(CRect(CPoint(107, 100), CSize(300, 500)));
    ASSERT_TRUE(PumpTranslatedUntil([&] { return !bar.IsSliding(); }));
    ASSERT_EQ(6u, bar.steps.size());
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(101 + static_cast<int>(i), bar.steps[i].x);
    EXPECT_EQ(107, WindowRect(bar.m_hWnd).left);
    bar.DestroyWindow();
}

TEST_F(DeskBarTest, ASlideLeavesTheBarAnsweringWhileItMoves)
{
    StepBar bar;
    ASSERT_TRUE(bar.Create(IDD_DESKBAR, nullptr));
    bar.SetWindowPos(nullptr, 200, 100, 300, 500, SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpTranslated(30);
    bar.SlideWindow(CRect(CPoint(100, 100), CSize(300, 500))); // forty steps
    EXPECT_TRUE(bar.IsSliding()) << "the call returns before the bar has arrived";
    EXPECT_LT(bar.steps.size(), 39u);
    // Another thread's message to the bar is answered while it still moves.
    std::atomic<bool> answered(false);
    std::thread asker([&] {
        DWORD_PTR result = 0;
        answered = SendMessageTimeoutW(bar.m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
    });
    bool slidingWhenAnswered = false;
    ASSERT_TRUE(PumpTranslatedUntil([&] {
        if (answered)
            slidingWhenAnswered = bar.IsSliding();
        return answered.load();
    }));
    asker.join();
    EXPECT_TRUE(slidingWhenAnswered);
    ASSERT_TRUE(PumpTranslatedUntil([&] { return !bar.IsSliding(); }));
    EXPECT_EQ(39u, bar.steps.size());
    EXPECT_EQ(100, WindowRect(bar.m_hWnd).left);
    bar.DestroyWindow();
}

TEST_F(DeskBarTest, AShowOrHideAskedDuringASlideDecidesWhereTheBarEnds)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    bar->m_bAutoHideArmed = FALSE; // no hide timer between the requests
    // The first hide's tip is shown here; the tests after this one see it
    // as not yet shown.
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    struct TipBack
    {
        CSkelvinOption& option;
        ~TipBack()
        {
            option.m_mapTips.RemoveKey(TipDeskBarHidden);
            option.ResetShownTips();
        }
    } tipBack{option};
    bar->SetState(AppBarLeft);
    ASSERT_TRUE(PumpTranslatedUntil([&] { return !bar->IsSliding(); }));
    const int width = WindowRect(h).Width();
    const int hidden = GetSystemMetrics(SM_CXDLGFRAME) - width;
    struct Case
    {
        BOOL first;
        BOOL second;
        BOOL secondSlides;
        bool firstGoesOn; // else it is finished before the second starts
    } cases[] = {
        {FALSE, TRUE, TRUE, false}, {TRUE, FALSE, TRUE, false}, {FALSE, TRUE, FALSE, false},
        {TRUE, FALSE, FALSE, false}, {FALSE, FALSE, TRUE, false},
        {TRUE, TRUE, TRUE, true}, // the pointer moving on over the strip
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.first) + std::to_string(c.second) + std::to_string(c.secondSlides);
        bar->SlideAutohideBar(!c.first, FALSE);
        ASSERT_EQ(c.first ? hidden : 0, WindowRect(h).left) << label;
        bar->SlideAutohideBar(c.first, TRUE);
        ASSERT_TRUE(bar->IsSliding()) << label;
        const size_t before = m_shell.messages.size();
        bar->SlideAutohideBar(c.second, c.secondSlides);
        EXPECT_EQ(c.second, bar->m_bShown) << label;
        if (c.firstGoesOn) {
            EXPECT_TRUE(bar->IsSliding()) << label;
            EXPECT_EQ(before, m_shell.messages.size()) << label << ": not moved by the second request";
        }
        ASSERT_TRUE(PumpTranslatedUntil([&] { return !bar->IsSliding(); })) << label;
        EXPECT_EQ(c.second ? 0 : hidden, WindowRect(h).left) << label;
        EXPECT_EQ(width, WindowRect(h).Width()) << label;
        // No step of the first slide comes after the end. (A late step shows
        // only by chance within this pause; none cannot fail the check.)
        PumpTranslated(150);
        EXPECT_EQ(c.second ? 0 : hidden, WindowRect(h).left) << label;
        EXPECT_EQ(c.second, bar->m_bShown) << label;
    }
    // The first hide's tip was shown once, at the hidden bar's strip.
    ASSERT_EQ(1u, m_balloon.shown.size());
    EXPECT_EQ(hidden + width, m_balloon.shown[0].x);
}

TEST_F(DeskBarTest, StartsFloatingWithoutTaskbarButtonThenHidesAtItsLastEdge)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    EXPECT_TRUE(bar->m_bRegistered);
    EXPECT_EQ(AppBarFloat, bar->GetState());
    EXPECT_EQ(1, m_shell.Count(ABM_NEW));
    const LONG_PTR ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(ex & WS_EX_APPWINDOW);
    EXPECT_TRUE(IsWindowVisible(h));
    // New options: at x 0, vertically centred on its monitor.
    const CRect start = WindowRect(h);
    EXPECT_EQ(0, start.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - start.Height()) / 2, start.top);
    EXPECT_GE(start.Width(), kDeskBarMinWidth);

    // The application arms auto-hide when its start is complete.
    g_pDeskBarLink->SetAutoHide(TRUE);
    toolstest::MouseAt(700, 300);
    SetForegroundWindow(h);
    PumpTranslatedUntil([&] { return GetForegroundWindow() == h; });
    ActivateOther();
    ASSERT_TRUE(PumpTranslatedUntil([&] { return WindowRect(h).right <= GetSystemMetrics(SM_CXDLGFRAME); }));
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME) - start.Width(), WindowRect(h).left);
    EXPECT_FALSE(bar->m_bShown);
    // Still floating for the shell; the first hide shows the tip once, at the
    // middle of the strip's side.
    EXPECT_EQ(AppBarLeft, bar->GetState());
    ASSERT_EQ(1u, m_balloon.shown.size());
    EXPECT_EQ(WindowRect(h).right, m_balloon.shown[0].x);

    // Hover mode: touching the strip brings it out.
    toolstest::MouseAt(1, start.CenterPoint().y);
    ASSERT_TRUE(PumpTranslatedUntil([&] { return WindowRect(h).left == 0; }));
    EXPECT_TRUE(bar->m_bShown);
    // Leaving the rectangle grown by twice the double-click size hides it
    // at the next tick of the hide timer; the tip is not shown again. (The
    // pause only gives the timer a chance to hide it wrongly: a hide that
    // does not come cannot fail the check.)
    toolstest::MouseAt(start.right + 2 * GetSystemMetrics(SM_CXDOUBLECLK) - 2, start.CenterPoint().y);
    PumpTranslated(1200);
    EXPECT_EQ(0, WindowRect(h).left);
    toolstest::MouseAt(700, 300);
    ASSERT_TRUE(PumpTranslatedUntil([&] { return WindowRect(h).left < 0; }));
    EXPECT_EQ(1u, m_balloon.shown.size());
}

TEST_F(DeskBarTest, ADropInTheMarginDocksCtrlOrADropInsideFloats)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    const int W = GetSystemMetrics(SM_CXSCREEN);
    auto drag = [&](POINT at, bool ctrl) {
        // The bar is dragged while it is the active window; Ctrl is pressed
        // once the pointer is at the drop point (the display's own key state
        // is taken over whenever the pointer enters a window).
        SetForegroundWindow(h);
        toolstest::MouseAt(at.x, at.y);
        if (ctrl) {
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = VK_CONTROL;
            SendInput(1, &in, sizeof(in));
            EXPECT_TRUE(PumpTranslatedUntil([] { return KeyStateIs(VK_CONTROL, true) && NoInputQueued(); }));
        }
        SendMessageW(h, WM_ENTERSIZEMOVE, 0, 0);
        RECT moving = WindowRect(h);
        SendMessageW(h, WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&moving));
        const int proposed = bar->GetState();
        SendMessageW(h, WM_EXITSIZEMOVE, 0, 0);
        EXPECT_TRUE(PumpTranslatedUntil([&] { return !bar->IsSliding(); }));
        if (ctrl) {
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = VK_CONTROL;
            in.ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(1, &in, sizeof(in));
            EXPECT_TRUE(PumpTranslatedUntil([] { return KeyStateIs(VK_CONTROL, false) && NoInputQueued(); }));
        }
        return proposed;
    };
    // A drop in the right margin docks at the right edge.
    EXPECT_EQ(AppBarRight, drag(POINT{W - 2, 400}, false));
    EXPECT_EQ(AppBarRight, bar->m_nState);
    EXPECT_EQ(h, m_shell.autoHide[AppBarRight]);
    const CRect docked = WindowRect(h);
    EXPECT_EQ(bar->m_bShown ? W - docked.Width() : W - GetSystemMetrics(SM_CXDLGFRAME), docked.left);
    // With Ctrl held the same drop floats it.
    EXPECT_EQ(AppBarFloat, drag(POINT{W - 2, 400}, true));
    EXPECT_EQ(AppBarFloat, bar->m_nState);
    drag(POINT{W - 2, 400}, false);
    ASSERT_EQ(AppBarRight, bar->m_nState);
    // A drop inside the screen floats it, and the right edge is given up.
    EXPECT_EQ(AppBarFloat, drag(POINT{W / 2, 300}, false));
    EXPECT_EQ(AppBarFloat, bar->m_nState);
    EXPECT_EQ(0u, m_shell.autoHide.count(AppBarRight));
    // A drop in the bottom margin docks at the bottom.
    EXPECT_EQ(AppBarBottom, drag(POINT{W / 2, GetSystemMetrics(SM_CYSCREEN) - 2}, false));
}

TEST_F(DeskBarTest, ADockRequestToAnotherBarsEdgeKeepsTheBarsOwnEdge)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    bar->SetState(AppBarLeft);
    ASSERT_EQ(h, m_shell.autoHide[AppBarLeft]);
    m_shell.autoHide[AppBarTop] = m_other.GetSafeHwnd();
    const size_t before = m_shell.messages.size();
    bar->SetState(AppBarTop);
    EXPECT_EQ(AppBarLeft, bar->m_nState);
    EXPECT_EQ(h, m_shell.autoHide[AppBarLeft]);
    EXPECT_EQ(before + 1, m_shell.messages.size()); // only the question
    // A refusal the shell did not announce shows the conflict and turns
    // auto-hide off for good.
    std::vector<std::wstring> boxes;
    AfxSetMessageBoxHook([&](LPCTSTR text, LPCTSTR, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    m_shell.refuseAutoHide = TRUE;
    bar->SetState(AppBarBottom);
    AfxSetMessageBoxHook(nullptr);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::wstring::npos, boxes[0].find(L"Only one auto hidden window is allowed on each edge"));
    EXPECT_FALSE(bar->m_bAutoHide);
}

// Each app-bar message is a call into the shell's process. A bar asks the
// shell for the edge it holds only when it was given one, and the notices
// that only ask the shell to look again go once after a burst of moves and
// activations, and never after the bar left the shell.
TEST_F(DeskBarTest, TheShellIsCalledOnlyForWhatItMustHear)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    ASSERT_EQ(1, m_shell.Count(ABM_NEW));
    EXPECT_EQ(0, m_shell.Count(ABM_GETAUTOHIDEBAR)) << "floated at the start: it never held an edge";

    // An edge held is given back when the bar floats again.
    bar->SetState(AppBarLeft);
    ASSERT_EQ(h, m_shell.autoHide[AppBarLeft]);
    bar->SetState(AppBarFloat);
    EXPECT_EQ(0u, m_shell.autoHide.count(AppBarLeft));
    const int asked = m_shell.Count(ABM_GETAUTOHIDEBAR);
    bar->SetState(AppBarFloat);
    EXPECT_EQ(asked, m_shell.Count(ABM_GETAUTOHIDEBAR)) << "none held any more";
    PumpTranslated(30);

    struct Case
    {
        const char* name;
        int moves;
        bool activate;
        bool leaveShell; // the bar leaves the shell before the burst's end
        int posChanged, activated; // the notices the shell hears after it
    } cases[] = {
        {"one move", 1, false, false, 1, 0},
        {"five moves", 5, false, false, 1, 0},
        {"moves and an activation", 3, true, false, 1, 1},
        {"moves, then the bar leaves the shell", 3, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!bar->m_bRegistered)
            bar->AppBarDocking(TRUE);
        PumpTranslated(30);
        m_shell.messages.clear();
        for (int i = 0; i < c.moves; ++i)
            ::SetWindowPos(h, nullptr, 10 + i, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (c.activate)
            ::SendMessageW(h, WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_EQ(0, m_shell.Count(ABM_WINDOWPOSCHANGED)) << "not during the burst";
        if (c.leaveShell)
            bar->AppBarDocking(FALSE);
        PumpTranslated(30);
        EXPECT_EQ(c.posChanged, m_shell.Count(ABM_WINDOWPOSCHANGED));
        EXPECT_EQ(c.activated, m_shell.Count(ABM_ACTIVATE));
    }
}
