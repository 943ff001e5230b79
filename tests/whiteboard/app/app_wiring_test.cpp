// The whiteboard's links as the application wires them. A link with no part
// behind it fails every call (FALSE, null) and logs a line naming the link
// and the call; the wiring hands each link its part, and a part left out
// stays unwired, so that a command through it fails loudly while the others
// reach their parts.
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/AppWiring.h"

#include "LogTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace logtest;

namespace {

class Tools : public IToolsLink
{
public:
    BOOL bDraw(int, BOOL) override { return TRUE; }
};
class Balloon : public IBalloonLink
{
public:
    void Close() override { ++closes; }
    int closes = 0;
};
class DeskBar : public IDeskBarLink
{
public:
    BOOL Create(CWnd*) override { return TRUE; }
};
class DrawToolBar : public IDrawToolBarLink
{
public:
    BOOL Create(CWnd*) override { return TRUE; }
};

class AppWiring : public ::testing::Test
{
protected:
    void TearDown() override { UnwireParts(); }
    std::wstring Log() const { return ReadLog(m_base.Path()); }
    static bool Logged(const std::wstring& log, const std::wstring& call)
    {
        return log.find(L"[Call Fail]" + call + L"=no part is wired to the link") != std::wstring::npos;
    }

    TempFolder m_base;
    TestVantor m_log{m_base.Path()};
};

TEST_F(AppWiring, AnUnwiredLinkFailsEveryCallAndLogsTheLinkAndTheCall)
{
    UnwireParts();
    const struct
    {
        const wchar_t* call;
        std::function<bool()> failed;
    } cases[] = {
        {L"ToolsLink::bDraw", [] { return !g_pToolsLink->bDraw(5, FALSE); }},
        {L"ToolsLink::CreateToolWindows", [] { return !g_pToolsLink->CreateToolWindows(); }},
        {L"ViewLink::bSwitchState", [] { return !g_pViewLink->bSwitchState(3, FALSE, 0); }},
        {L"ViewLink::GetViewWnd", [] { return g_pViewLink->GetViewWnd() == nullptr; }},
        {L"MainFrameLink::GetDocument", [] { return g_pMainFrameLink->GetDocument() == nullptr; }},
        {L"TimerDisplayLink::Create", [] { return !g_pTimerDisplayLink->Create(); }},
        {L"BalloonLink::Close", [] { g_pBalloonLink->Close(); return true; }},
        {L"DeskBarLink::ShowPreferences", [] { return !g_pDeskBarLink->ShowPreferences(nullptr); }},
        {L"DrawToolBarLink::Create", [] { return !g_pDrawToolBarLink->Create(nullptr); }},
        {L"PointerPaneLink::OnMouseClicks", [] { g_pPointerPaneLink->OnMouseClicks(); return true; }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.failed()) << c.call;
        EXPECT_TRUE(Logged(Log(), c.call)) << c.call;
    }
}

TEST_F(AppWiring, APartLeftOutFailsItsCommandsWhileTheOthersReachTheirParts)
{
    Tools tools;
    Balloon balloon;
    DeskBar deskBar;
    DrawToolBar drawToolBar;
    struct Link
    {
        const wchar_t* call;
        std::function<BOOL()> command;
    };
    const Link links[] = {
        {L"ToolsLink::bDraw", [] { return g_pToolsLink->bDraw(5, FALSE); }},
        {L"BalloonLink::Close", [&] { const int before = balloon.closes; g_pBalloonLink->Close(); return balloon.closes > before; }},
        {L"DeskBarLink::Create", [] { return g_pDeskBarLink->Create(nullptr); }},
        {L"DrawToolBarLink::Create", [] { return g_pDrawToolBarLink->Create(nullptr); }},
    };
    for (size_t out = 0; out < std::size(links); ++out) {
        WhiteboardParts parts;
        parts.pTools = out == 0 ? nullptr : &tools;
        parts.pBalloon = out == 1 ? nullptr : &balloon;
        parts.pDeskBar = out == 2 ? nullptr : &deskBar;
        parts.pDrawToolBar = out == 3 ? nullptr : &drawToolBar;
        WireParts(parts);
        for (size_t i = 0; i < std::size(links); ++i) {
            const size_t before = Log().size();
            const BOOL worked = links[i].command();
            const std::wstring logged = Log().substr(before);
            EXPECT_EQ(i != out, worked != FALSE) << links[out].call << " left out, " << links[i].call;
            EXPECT_EQ(i == out, Logged(logged, links[i].call)) << links[out].call << " left out, " << links[i].call;
        }
        UnwireParts();
    }
}

// The parts that come and go with their owner's windows: the owner's
// unwiring names its part, so that it never unwires another part wired after
// it (a stand-in, or the next pane made).
TEST_F(AppWiring, AnOwnerUnwiresOnlyThePartItWired)
{
    ITimerDisplayLink made, wiredAfter;
    WireTimerDisplay(&made);
    WireTimerDisplay(&wiredAfter);
    UnwireTimerDisplay(&made);
    EXPECT_EQ(&wiredAfter, static_cast<ITimerDisplayLink*>(g_pTimerDisplayLink));
    UnwireTimerDisplay(&wiredAfter);
    EXPECT_FALSE(IsWired(g_pTimerDisplayLink));

    IPointerPaneLink pane, nextPane;
    WirePointerPane(&pane);
    WirePointerPane(&nextPane);
    UnwirePointerPane(&pane);
    EXPECT_EQ(&nextPane, static_cast<IPointerPaneLink*>(g_pPointerPaneLink));
    UnwirePointerPane(&nextPane);
    EXPECT_FALSE(IsWired(g_pPointerPaneLink));
}

} // namespace
