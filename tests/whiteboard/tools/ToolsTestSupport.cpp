#include "ToolsTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/tools/ToolsClock.h"

namespace toolstest {

BEGIN_MESSAGE_MAP(ColourWindow, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

DWORD g_fakeTick = 100000;

namespace {
CWinApp* s_app = nullptr;
}

void ToolsTest::SetUp()
{
    // Made by the first test and kept for the later ones.
    if (!s_app)
        s_app = new CWinApp(L"ToolsTest");
    SetToolsTickCount(&FakeTick);
    g_fakeTick += 5000;
    m_doc = new CSkelvinDoc;
    m_doc->OnNewDocument();
    m_view.doc = m_doc;
    m_frame.doc = m_doc;
    g_pToolsLink = &g_ControlCenter;
    g_pViewLink = &m_view;
    g_pMainFrameLink = &m_frame;
    g_pTimerDisplayLink = &m_timer;
    // The desk bar starts unlinked; a test that needs one sets this link to m_deskBar itself.
    g_pDeskBarLink = nullptr;
    g_mapToolUse.clear();
    g_ControlCenter.CreateToolWindows();
    g_ControlCenter.m_nPageId = kScreenPageId;
    g_ControlCenter.ResetTool();
    g_ControlCenter.m_bZoomOn = FALSE;
    g_ControlCenter.m_bHidden = FALSE;
}

void ToolsTest::TearDown()
{
    g_ControlCenter.bStopHelper(FALSE);
    g_ControlCenter.bStopZoom(FALSE);
    g_ControlCenter.vEnd();
    // The controller registered the program's global keys; they are not
    // this test's to keep from other programs on the display.
    CCoreVantor::GetInstance().m_option.UnregisterHotKeys();
    g_ControlCenter.m_bZoomOn = FALSE;
    g_ControlCenter.ResetTool();
    g_pToolsLink = nullptr;
    g_pViewLink = nullptr;
    g_pMainFrameLink = nullptr;
    g_pTimerDisplayLink = nullptr;
    g_pDeskBarLink = nullptr;
    SetToolsTickCount(nullptr);
    delete m_doc;
    m_doc = nullptr;
    Pump(20);
}

} // namespace toolstest
