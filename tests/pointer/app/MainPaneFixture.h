// The main pane and its live-zoom tool bar made by a main window whose
// effects are recording doubles and whose live zoom is always available.
#pragma once

#include "RecordingEffect.h"
#include "ScratchFolder.h"
#include "framework/WinApp.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/MainPane.h"
#include "pointer/app/TessalyMain.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The fixture wires a real main window to recording effects that share one log, creates it hidden
// and lets tests drive the pane and bar through window messages. The live zoom double also
// remembers its level, so a zoom step can be read back or preset. Globals and options set for a
// test are put back in TearDown, except the two shortened timers.
class LiveZoomDouble : public RecordingEffect
{
public:
    using RecordingEffect::RecordingEffect;
    void SetZoomLevel(int level) override
    {
        RecordingEffect::SetZoomLevel(level);
        m_nLevel = level;
    }
    int GetZoomLevel() override { return m_nLevel; }
    int m_nLevel = 200;
};

class MainPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DropQuitMessages();
        CCoreVantor& services = CCoreVantor::GetInstance();
        services.m_strDataFolder = m_folder.Path(L"");
        services.m_option.SetDefaults();
        // An empty rectangle counts as no stored place, so the pane opens at its default corner,
        // (1536, 216) on a 1920 by 1080 screen.
        services.m_option.m_rcToolBar = CRect(0, 0, 0, 0);
        for (int i = 0; i < EffectLiveZoom; ++i)
            m_effects.emplace_back(new RecordingEffect(i, &m_log));
        m_zoom.reset(new LiveZoomDouble(EffectLiveZoom, &m_log));
        m_main = new CTessalyMain;
        for (int i = 0; i < EffectLiveZoom; ++i)
            m_main->SetEffect(i, m_effects[i].get());
        m_main->SetLiveZoomEffect(m_zoom.get());
        m_main->SetLiveZoomAvailable(TRUE);
        g_pTessalyMain = m_main;
        m_app.m_pMainWnd = m_main;
        // Short enough for tests to wait out: an 800 ms pause outlasts this 300 ms timer.
        CDlgToolbar::s_nAwayTimerMs = 300;
        CMainPane::s_nNearTimerMs = 200;
        ASSERT_TRUE(m_main->CreateHidden());
        ASSERT_NE(nullptr, GetMainPane());
    }

    void TearDown() override
    {
        CTessalyOption::UnregisterHotKeys();
        // TearDown also runs after a failed assertion in SetUp, when there may be no window to
        // destroy.
        if (m_main->GetSafeHwnd())
            m_main->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        g_pTessalyMain = nullptr;
        // The effects are fixture members and die after TearDown, so the main window never holds
        // dangling pointers to them.
        delete m_main;
        CCoreVantor::GetInstance().m_option.SetDefaults();
    }

    HWND Pane() { return GetMainPane()->GetSafeHwnd(); }
    HWND Bar() { return GetMainPane()->GetToolBar().GetSafeHwnd(); }

    static BYTE Alpha(HWND hwnd)
    {
        // Stays 0 if the window has no layered attributes to read.
        BYTE alpha = 0;
        DWORD flags = 0;
        ::GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags);
        return alpha;
    }

    // Sent, not posted: the command has been handled on return, so checks can follow at once.
    void Command(UINT id) { ::SendMessageW(Bar(), WM_COMMAND, id, 0); }
    // A button of the tool bar "Standard", as the bar holds it.
    static CBCGPToolbarButton* BarButton(UINT id)
    {
        CBCGPToolBar& bar = GetMainPane()->GetToolBar().GetBar();
        return bar.GetButton(bar.CommandToIndex(id));
    }

    CWinApp m_app{L"TessalyPaneTest"};
    ScratchFolder m_folder;
    std::vector<EffectCall> m_log;
    std::vector<std::unique_ptr<RecordingEffect>> m_effects;
    std::unique_ptr<LiveZoomDouble> m_zoom;
    CTessalyMain* m_main = nullptr;
};

