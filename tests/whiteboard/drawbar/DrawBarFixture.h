// The drawing tool bar made by its link, owned by a plain frame over a real
// page view, with a tools controller that arms the view's tools as the real
// one does and records what the bar asked of it. The plain frame answers
// the tool bars' reset as the main frame does, with the same code.
#pragma once

#include "PageViewFixture.h"
#include "engine/base/DiagramGlobals.h"
#include "foundation/MonitorApi.h"
#include "foundation/UiLanguage.h"
#include "framework/BCGPSliderButton.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/FrameToolbarReset.h"
#include "whiteboard/deskbar/DeskBarParts.h"
#include "whiteboard/deskbar/DrawToolBar.h"
#include "whiteboard/res/DrawToolBarRes.h"
#include "whiteboard/res/FrameRes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace drawbartest {

using pageviewtest::Pump;
using viewtest::HeldKeys;

class DrawingTools : public IToolsLink
{
public:
    CSkelvinView* view = nullptr;
    std::vector<int> draws;
    BOOL keep = FALSE;
    int keepSets = 0;
    std::vector<HMONITOR> switchedTo;
    RECT work = {0, 0, 0, 0};

    BOOL bDraw(int nTool, BOOL) override
    {
        draws.push_back(nTool);
        // The drawing tools arm the view in drawing mode, as the controller does.
        const BOOL bArmsView = nTool >= 3 && nTool <= 17 && nTool != 12 && nTool != 14 && nTool != 15;
        if (view && bArmsView) {
            if (view->GetDisplayMode() != DisplayDrawing)
                view->bSwitchState(DisplayDrawing, FALSE, 0);
            view->ArmDrawingTool(nTool);
        }
        return TRUE;
    }
    void SetKeepTool(BOOL bKeep) override
    {
        keep = bKeep;
        ++keepSets;
    }
    BOOL IsKeepTool() const override { return keep; }
    RECT GetWorkMonitorRect() override { return work; }
    SIZE GetWorkingMonitorSize() const override { return SIZE{work.right - work.left, work.bottom - work.top}; }
    void SwitchWorkMonitor(HMONITOR hMonitor, BOOL) override { switchedTo.push_back(hMonitor); }
};

// The frame as the bar sees it: its window (shown or hidden by the tests).
class BarFrame : public pageviewtest::RecordingFrame
{
public:
    HWND frame = nullptr;
    HWND GetFrameWnd() const override { return frame; }
};

class DrawBar : public pageviewtest::PageView
{
protected:
    void SetUp() override
    {
        PageView::SetUp();
        if (HasFatalFailure())
            return;
        // The main frame's shapes bar holds the engine's tool box, which
        // needs the engine started, as the program does at its start.
        FOInit();
        m_tools.view = &View();
        m_tools.work = PrimaryRect();
        g_pToolsLink = &m_tools;
        g_pDrawToolBarLink = &DrawToolBarPart();
        m_barFrame.view = &View();
        m_barFrame.frame = m_frame.GetSafeHwnd();
        g_pMainFrameLink = &m_barFrame;
        s_hMainPopup = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAIN_POPUP));
        ASSERT_NE(nullptr, s_hMainPopup);
        LangLocalizeMenu(s_hMainPopup, IDR_MAIN_POPUP);
        s_frameProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
            m_frame.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DrawBar::FrameProc)));
    }
    void TearDown() override
    {
        if (HWND hBar = g_pDrawToolBarLink->GetHwnd())
            ::SendMessageW(hBar, WM_CLOSE, 0, 0);
        g_pToolsLink = nullptr;
        g_pDrawToolBarLink = nullptr;
        if (s_frameProc)
            ::SetWindowLongPtrW(m_frame.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_frameProc));
        s_frameProc = nullptr;
        if (s_hMainPopup)
            ::DestroyMenu(s_hMainPopup);
        s_hMainPopup = nullptr;
        PageView::TearDown();
    }

    // The frame's part of a tool bar's reset, else the plain window.
    static LRESULT CALLBACK FrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == BCGPGetResetToolbarMessage()) {
            ResetFrameToolbar(static_cast<UINT>(wParam), s_hMainPopup, Options().m_nTransparency);
            return 0;
        }
        return ::CallWindowProcW(s_frameProc, hWnd, message, wParam, lParam);
    }
    static inline WNDPROC s_frameProc = nullptr;
    static inline HMENU s_hMainPopup = nullptr;

    static RECT PrimaryRect()
    {
        return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }

    CDlgDrawtoolsBar& MakeBar()
    {
        EXPECT_TRUE(g_pDrawToolBarLink->Create(&m_frame));
        CDlgDrawtoolsBar* pBar = GetDrawToolBar();
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
        Pump();
        return *pBar;
    }

    static CRect WindowRect(CWnd& wnd)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        return rc;
    }
    static CPoint ButtonCentre(CBCGPToolBar& bar, UINT nID)
    {
        CRect rc;
        bar.GetItemRect(bar.CommandToIndex(nID), &rc);
        return rc.CenterPoint();
    }
    // A press and release of the left button over a client point.
    static void Click(CWnd& wnd, CPoint pt, UINT keys = 0)
    {
        wnd.SendMessage(WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        wnd.SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(pt.x, pt.y));
    }
    static void ClickButton(CBCGPToolBar& bar, UINT nID, UINT keys = 0) { Click(bar, ButtonCentre(bar, nID), keys); }
    // What the application's idle time sends the bar and its tool bars.
    static void IdleUpdate(CWnd& bar)
    {
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        bar.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, FALSE);
    }
    // A key as the message loop delivers it: through the windows'
    // pre-translation first.
    static void KeyThroughLoop(HWND hWnd, UINT key)
    {
        MSG down = {hWnd, WM_KEYDOWN, key, 1, 0, {}};
        if (!CWnd::WalkPreTranslateTree(nullptr, &down))
            ::SendMessageW(hWnd, WM_KEYDOWN, key, 1);
        MSG up = {hWnd, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001), 0, {}};
        if (!CWnd::WalkPreTranslateTree(nullptr, &up))
            ::SendMessageW(hWnd, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    }

    DrawingTools m_tools;
    BarFrame m_barFrame;
};

} // namespace drawbartest
