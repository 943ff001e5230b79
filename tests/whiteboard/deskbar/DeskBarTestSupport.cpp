/*
 * Each test runs the desk bar against the fixture's own fake shell, tools and balloon, reached
 * through global links, with the options back at their defaults. TearDown closes the bar before it
 * takes those links away.
 */
#include "DeskBarTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/DeskBarParts.h"

namespace deskbartest {

namespace {
CWinApp* s_app = nullptr;
}

void DeskBarTest::SetUp()
{
    // Made by the first test and kept for the later ones, since the pointer outlives each fixture.
    if (!s_app)
        s_app = new CWinApp(L"DeskBarTest");
    m_previousShell = SetAppBarShell(&m_shell);
    g_pToolsLink = &m_tools;
    g_pBalloonLink = &m_balloon;
    g_pDeskBarLink = &DeskBarPart();
    g_pDrawToolBarLink = &DrawToolBarPart();
    CDeskBarDlg::s_bFirstHideNotified = FALSE;
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    option.SetDefaults();
    option.m_rcDeskBar.SetRectEmpty();
    ASSERT_TRUE(m_other.Make(RGB(0, 120, 0), 600, 200, 200, 200));
}

void DeskBarTest::TearDown()
{
    g_pDeskBarLink->Close();
    CCoreVantor::GetInstance().m_option.UnregisterHotKeys();
    CHotKey::Unregister(9);
    CHotKey::Unregister(10);
    SetAppBarShell(m_previousShell);
    g_pToolsLink = nullptr;
    g_pBalloonLink = nullptr;
    g_pDeskBarLink = nullptr;
    g_pDrawToolBarLink = nullptr;
    // Lets messages left over from the closing be handled before the next test starts.
    PumpTranslated(20);
}

CDlgControl* DeskBarTest::MakeBar()
{
    if (!g_pDeskBarLink->Create(nullptr))
        return nullptr;
    PumpTranslated(50);
    return g_pDeskBar;
}

void DeskBarTest::ActivateOther()
{
    m_other.SetForegroundWindow();
    m_other.SetActiveWindow();
    PumpTranslated(50);
}

} // namespace deskbartest
