// Messages and commands of the main frame that reach other parts: the web
// page command opens the address of the settings, and a tool bar's
// deactivation puts the view's ink layer back.
#include "foundation/ShellOpen.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/MainFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The frame's message map, reached without a window.
class FrameMessages : public CMainFrame
{
public:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        LRESULT result = 0;
        OnWndMsg(message, wParam, lParam, &result);
        return result;
    }
};

std::vector<std::wstring> g_opened;

BOOL RecordOpen(HWND, LPCWSTR target, ShellOpenWay)
{
    g_opened.push_back(target);
    return TRUE;
}

class RecordingView : public ISkelvinViewLink
{
public:
    int reattached = 0;
    void ReattachInkOverlay() override { ++reattached; }
};

} // namespace

TEST(FrameMessages, TheWebPageCommandOpensTheSettingsPage)
{
    CCoreVantor& services = CCoreVantor::GetInstance();
    const CString before = services.m_strWebPage;
    services.m_strWebPage = L"https://pages.example/quorvin";
    g_opened.clear();
    const ShellOpenFunc previous = SetShellOpenFunc(&RecordOpen);
    {
        FrameMessages frame;
        frame.Send(WM_COMMAND, 34056);
    }
    SetShellOpenFunc(previous);
    services.m_strWebPage = before;
    ASSERT_EQ(1u, g_opened.size());
    EXPECT_EQ(L"https://pages.example/quorvin", g_opened[0]);
}

TEST(FrameMessages, AToolBarsDeactivationReattachesTheInkLayer)
{
    RecordingView view;
    ISkelvinViewLink* const previous = g_pViewLink;
    g_pViewLink = &view;
    {
        FrameMessages frame;
        frame.Send(::RegisterWindowMessageW(L"BCGM_TOOLBARDEACTIVE"));
    }
    g_pViewLink = previous;
    EXPECT_EQ(1, view.reattached);
}
