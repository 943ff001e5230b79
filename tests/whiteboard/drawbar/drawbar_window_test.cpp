// The drawing tool bar's window: where and in which form it opens, how the
// attention tools and the form change it, the keys it keeps from closing it,
// and the working monitor it follows when dragged.
#include "DrawBarFixture.h"

namespace drawbartest {
namespace {

TEST_F(DrawBar, NewOptionsOpenItHorizontallyCentredAtTheTop)
{
    ASSERT_TRUE(Options().m_rcToolBox.IsRectEmpty());
    CDlgDrawtoolsBar& bar = MakeBar();
    const CRect rc = WindowRect(bar);
    const CRect work = m_tools.work;
    EXPECT_GT(rc.Width(), rc.Height());
    EXPECT_TRUE(bar.IsHorizontalForm());
    EXPECT_EQ(work.top, rc.top);
    EXPECT_EQ(work.left + (work.Width() - rc.Width()) / 2, rc.left);
    // Five bars, the colour bar beside the board bar, both rows filled.
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_EQ(bar.GetFullExtent(), client.Width());
    EXPECT_TRUE(bar.AttentionBar1().IsWindowVisible());
    EXPECT_EQ(18, bar.DrawToolsBar().GetCount());
    EXPECT_EQ(9, bar.ColorBar().GetCellCount());
    EXPECT_EQ(Options().m_clrPen, bar.ColorBar().GetColor());
    EXPECT_EQ(RGB(255, 0, 0), bar.ColorBar().GetCellColor(1));
}

TEST_F(DrawBar, ASavedRectangleTallerThanWideOpensItVertically)
{
    Options().m_rcToolBox = CRect(100, 50, 160, 600);
    CDlgDrawtoolsBar& bar = MakeBar();
    const CRect rc = WindowRect(bar);
    EXPECT_GT(rc.Height(), rc.Width());
    EXPECT_FALSE(bar.IsHorizontalForm());
    EXPECT_EQ(1, bar.ColorBar().GetColumnsNumber());
    EXPECT_EQ(50, rc.top);

    // Closing stores where it was for the next start.
    const CRect before = WindowRect(bar);
    bar.SendMessage(WM_CLOSE);
    EXPECT_EQ(before, Options().m_rcToolBox);
    EXPECT_EQ(nullptr, g_pDrawToolBarLink->GetHwnd());
}

TEST_F(DrawBar, ASavedPlaceOffTheScreenIsPulledBack)
{
    const CRect work = m_tools.work;
    Options().m_rcToolBox = CRect(-300, -40, 200, 30);
    CRect rc = WindowRect(MakeBar());
    EXPECT_EQ(0, rc.left);
    EXPECT_EQ(0, rc.top);
    GetDrawToolBar()->SendMessage(WM_CLOSE);

    Options().m_rcToolBox = CRect(work.right + 50, 10, work.right + 550, 80);
    rc = WindowRect(MakeBar());
    EXPECT_EQ(work.right - 500, rc.left) << "a left beyond the screen comes back by the saved width";
}

TEST_F(DrawBar, AttentionToolsAndFormKeepTheRightEdge)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    bar.SetWindowPos(nullptr, 100, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect full = WindowRect(bar);

    bar.SendMessage(WM_COMMAND, ID_SHOW_ATTENTION_TOOLS);
    const CRect narrow = WindowRect(bar);
    EXPECT_FALSE(bar.AttentionBar1().IsWindowVisible());
    EXPECT_EQ(full.right, narrow.right);
    EXPECT_EQ(full.Height(), narrow.Height());
    EXPECT_EQ(bar.GetFullExtent() - bar.GetNarrowExtent(), full.Width() - narrow.Width());
    EXPECT_TRUE(bar.IsHorizontalForm());

    bar.SendMessage(WM_COMMAND, ID_SHOW_ATTENTION_TOOLS);
    EXPECT_EQ(full, WindowRect(bar));

    // The other form, from the menu command and from a double click on the
    // frame: the right edge stays.
    bar.SendMessage(WM_COMMAND, ID_SWITCH_DISPLAY_MODE);
    const CRect tall = WindowRect(bar);
    EXPECT_FALSE(bar.IsHorizontalForm());
    EXPECT_EQ(full.right, tall.right);
    bar.SendMessage(WM_COMMAND, ID_SHOW_ATTENTION_TOOLS);
    EXPECT_EQ(tall.Width(), WindowRect(bar).Width());
    EXPECT_EQ(bar.GetFullExtent() - bar.GetNarrowExtent(), tall.Height() - WindowRect(bar).Height());
    EXPECT_FALSE(bar.IsHorizontalForm());
    bar.SendMessage(WM_COMMAND, ID_SHOW_ATTENTION_TOOLS);
    bar.SendMessage(WM_NCLBUTTONDBLCLK, HTBORDER, 0);
    EXPECT_TRUE(bar.IsHorizontalForm());
    EXPECT_EQ(full, WindowRect(bar));
}

TEST_F(DrawBar, EscSelectsTheSelectToolAndTheBarStays)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    ClickButton(bar.DrawToolsBar(), 32778);
    ASSERT_EQ(DrawToolPen, View().GetCurrentTool());
    ASSERT_NE(0, View().GetCreateType());

    KeyThroughLoop(bar.DrawToolsBar().GetSafeHwnd(), VK_ESCAPE);
    KeyThroughLoop(bar.GetSafeHwnd(), VK_RETURN);
    Pump();
    EXPECT_EQ(0, View().GetCreateType()) << "the select tool";
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_NE(nullptr, g_pDrawToolBarLink->GetHwnd());

    // The drawing keys reach the view while the bar has the focus.
    KeyThroughLoop(bar.GetSafeHwnd(), 'R');
    EXPECT_EQ(DrawToolRectangle, View().GetCurrentTool());

    // The window menu's Close only hides it.
    bar.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_NE(nullptr, bar.GetSafeHwnd());
}

// Two monitors side by side: the bar is on the second when its centre is
// right of the first.
class TwoMonitors : public CMonitorApi
{
public:
    static HMONITOR First() { return reinterpret_cast<HMONITOR>(0x1001); }
    static HMONITOR Second() { return reinterpret_cast<HMONITOR>(0x1002); }
    int split = 0;
    void EnumMonitors(std::vector<HMONITOR>& monitors) override { monitors = {First(), Second()}; }
    BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* info) override
    {
        const RECT rc = monitor == First() ? RECT{0, 0, split, 480} : RECT{split, 0, 2 * split, 480};
        info->rcMonitor = info->rcWork = rc;
        info->dwFlags = monitor == First() ? MONITORINFOF_PRIMARY : 0;
        wcscpy(info->szDevice, L"DISPLAY");
        return TRUE;
    }
    HMONITOR MonitorFromPoint(POINT point, DWORD) override { return point.x < split ? First() : Second(); }
    HMONITOR MonitorFromWindow(HWND window, DWORD flags) override
    {
        RECT rc = {};
        ::GetWindowRect(window, &rc);
        return MonitorFromPoint(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, flags);
    }
    int GetSystemMetrics(int index) override { return index == SM_CMONITORS ? 2 : ::GetSystemMetrics(index); }
};

TEST_F(DrawBar, DraggedToAnotherMonitorItSwitchesTheWorkingMonitorUnlessLocked)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    TwoMonitors monitors;
    monitors.split = m_tools.work.right / 2;
    CMonitorApi* pOld = SetMonitorApi(&monitors);
    m_tools.work = RECT{0, 0, monitors.split, 480};
    const int width = WindowRect(bar).Width();

    bar.SetWindowPos(nullptr, 0, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(m_tools.switchedTo.empty()) << "still on the working monitor";
    bar.SetWindowPos(nullptr, monitors.split + 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(1u, m_tools.switchedTo.size());
    EXPECT_EQ(TwoMonitors::Second(), m_tools.switchedTo[0]);
    EXPECT_EQ(2, bar.GetAllowedSideEdges()) << "the last monitor docks on the right";
    // The application bar's own choice of edge follows it: a drop at the
    // left edge of the screen is no dock here, one at the right is.
    const int virtualWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    EXPECT_EQ(AppBarFloat, bar.GetEdgeFromPoint(AppBarAllowLeftRight, 0, 240));
    EXPECT_EQ(AppBarRight, bar.GetEdgeFromPoint(AppBarAllowLeftRight, virtualWidth - 1, 240));
    EXPECT_EQ(480, bar.GetScreenHeight()) << "the whole monitor's height";

    bar.SendMessage(WM_COMMAND, ID_LOCK_TOOLBOX);
    EXPECT_TRUE(Options().m_bLockToolBox);
    bar.SetWindowPos(nullptr, monitors.split + 20, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(1u, m_tools.switchedTo.size()) << "a locked tool box leaves the working monitor";
    bar.SetWindowPos(nullptr, 0, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(1, bar.GetAllowedSideEdges()) << "the primary monitor docks on the left";
    EXPECT_EQ(AppBarLeft, bar.GetEdgeFromPoint(AppBarAllowLeftRight, 0, 240));
    EXPECT_EQ(AppBarFloat, bar.GetEdgeFromPoint(AppBarAllowLeftRight, virtualWidth - 1, 240));
    (void)width;
    SetMonitorApi(pOld);
}

} // namespace
} // namespace drawbartest
