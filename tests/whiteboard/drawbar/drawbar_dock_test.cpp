// The drawing tool bar as an application bar at a screen edge, as the desk
// bar is: registered with its own callback, hidden at its edge on the first
// deactivation, out again when its strip is touched, and where it was out
// stored on closing. And its look: the program's pane colour and the etched
// lines between its groups of tool bars.
#include "DrawBarFixture.h"

#include "whiteboard/app/VqVisualManager.h"
#include "whiteboard/deskbar/AppBarShell.h"

#include <string>

namespace drawbartest {
namespace {

// A shell that keeps application bars, as the test system's does not.
class RecordingShell : public IAppBarShell
{
public:
    std::vector<APPBARDATA> calls;
    std::vector<DWORD> messages;
    UINT_PTR Message(DWORD dwMessage, APPBARDATA* pData) override
    {
        messages.push_back(dwMessage);
        calls.push_back(*pData);
        switch (dwMessage) {
        case ABM_GETSTATE: return ABS_ALWAYSONTOP;
        case ABM_GETAUTOHIDEBAR: return 0;
        default: return TRUE;
        }
    }
};

class DockedBar : public DrawBar
{
protected:
    void SetUp() override
    {
        DrawBar::SetUp();
        m_pOldShell = SetAppBarShell(&m_shell);
    }
    void TearDown() override
    {
        DrawBar::TearDown();
        SetAppBarShell(m_pOldShell);
        if (m_other.GetSafeHwnd())
            m_other.DestroyWindow();
    }
    // Another program's window takes the activation from the bar.
    void ActivateOther()
    {
        if (m_other.GetSafeHwnd() == nullptr)
            m_other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100, nullptr,
                             nullptr);
        ::SetForegroundWindow(m_other.GetSafeHwnd());
        ::SetActiveWindow(m_other.GetSafeHwnd());
    }
    // The time-out only bounds a failure: keep it generous for a busy machine.
    static bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000)
    {
        const DWORD start = ::GetTickCount();
        while (!done() && ::GetTickCount() - start < ms) {
            Pump();
            ::Sleep(10);
        }
        return done();
    }

    size_t Find(DWORD message) const
    {
        for (size_t i = 0; i < m_shell.messages.size(); ++i)
            if (m_shell.messages[i] == message)
                return i;
        return m_shell.messages.size();
    }

    RecordingShell m_shell;
    IAppBarShell* m_pOldShell = nullptr;
    CWnd m_other;
};

TEST_F(DockedBar, NewOptionsRegisterItAndTheFirstDeactivationHidesItAtTheTop)
{
    ASSERT_TRUE(Options().m_bToolBoxDocked);
    ASSERT_EQ(AppBarTop, Options().m_nToolBoxEdge);
    CDlgDrawtoolsBar& bar = MakeBar();
    const HWND h = bar.GetSafeHwnd();
    EXPECT_TRUE(bar.m_bRegistered);
    EXPECT_EQ(AppBarFloat, bar.GetState());
    const size_t nNew = Find(ABM_NEW);
    ASSERT_LT(nNew, m_shell.messages.size());
    EXPECT_EQ(h, m_shell.calls[nNew].hWnd);
    EXPECT_EQ(::RegisterWindowMessageW(L"MorvaneDrawToolbarAppBarNotify"), m_shell.calls[nNew].uCallbackMessage);
    EXPECT_TRUE(::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "no taskbar button";
    const CRect out = WindowRect(bar);
    EXPECT_EQ(0, out.top) << "it opens at the top, as before";

    ::SetForegroundWindow(h);
    PumpUntil([&] { return ::GetForegroundWindow() == h; });
    ActivateOther();
    const int strip = ::GetSystemMetrics(SM_CYDLGFRAME);
    ASSERT_TRUE(PumpUntil([&] { return WindowRect(bar).bottom == strip; }))
        << "hidden at the top, a strip left: " << WindowRect(bar).bottom;
    EXPECT_EQ(out.left, WindowRect(bar).left);
    EXPECT_FALSE(bar.m_bShown);
    EXPECT_EQ(AppBarTop, bar.GetState());

    // Touching the strip brings it out. The pointer stays there, as a hand's
    // would: the hide timer judges where the pointer is and would send the
    // bar back in if it were elsewhere.
    ::SetCursorPos(out.CenterPoint().x, 1);
    bar.SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(out.CenterPoint().x, 1));
    ASSERT_TRUE(PumpUntil([&] { return !bar.IsSliding(); }));
    EXPECT_EQ(out, WindowRect(bar));
    EXPECT_TRUE(bar.m_bShown);
    ::SetCursorPos(out.CenterPoint().x, out.bottom + 400);

    // Closed while hidden: what is stored is where it is when out.
    bar.SlideAutohideBar(FALSE, FALSE);
    ASSERT_EQ(strip, WindowRect(bar).bottom);
    bar.SendMessage(WM_CLOSE);
    EXPECT_EQ(out, Options().m_rcToolBox);
    EXPECT_EQ(AppBarTop, Options().m_nToolBoxEdge);
    EXPECT_TRUE(Options().m_bToolBoxDocked);
    EXPECT_LT(Find(ABM_REMOVE), m_shell.messages.size()) << "it leaves the shell on closing";
}

TEST_F(DockedBar, NotDockedItStaysWhereItIsAndKeepsNoEdge)
{
    Options().m_bToolBoxDocked = 0;
    CDlgDrawtoolsBar& bar = MakeBar();
    EXPECT_FALSE(bar.m_bRegistered);
    EXPECT_EQ(0u, m_shell.messages.size()) << "never registered";
    const CRect out = WindowRect(bar);
    ::SetForegroundWindow(bar.GetSafeHwnd());
    PumpUntil([&] { return ::GetForegroundWindow() == bar.GetSafeHwnd(); });
    ActivateOther();
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_other.GetSafeHwnd(); }));
    // Deactivated; a wrong hide would start now and be seen within this
    // pause (one that does not come cannot fail the check).
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 800)
        Pump();
    EXPECT_EQ(out, WindowRect(bar));
    bar.SendMessage(WM_CLOSE);
    EXPECT_EQ(out, Options().m_rcToolBox);
    EXPECT_FALSE(Options().m_bToolBoxDocked);
    EXPECT_EQ(AppBarNone, Options().m_nToolBoxEdge);
}

TEST_F(DrawBar, ItsLookIsThePanesWithEtchedLinesBetweenItsGroups)
{
    CBCGPVisualManager::SetDefaultManager(&CVqVisualManager::GetInstance());
    CDlgDrawtoolsBar& bar = MakeBar();
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    CClientDC dc(&bar);
    const int narrow = bar.GetNarrowExtent();
    EXPECT_EQ(CVqVisualManager::kPaneBackground, dc.GetPixel(narrow / 2, 1)) << "above the tool bars";
    // The line before the attention tools: black, then white, from 3 pixels
    // below the top.
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(narrow - 2, 5));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(narrow - 1, 5));
    EXPECT_EQ(CVqVisualManager::kPaneBackground, dc.GetPixel(narrow - 2, 1));
    // The kit's tool bars in the pane colour too, where no button is.
    CClientDC tools(&bar.DrawToolsBar());
    CRect client;
    bar.DrawToolsBar().GetClientRect(&client);
    EXPECT_EQ(CVqVisualManager::kPaneBackground, tools.GetPixel(client.right - 1, 0));

    // Without the program's manager the kit's plain bar.
    CBCGPVisualManager::SetDefaultManager(nullptr);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), dc.GetPixel(narrow - 2, 5));
}

} // namespace
} // namespace drawbartest
