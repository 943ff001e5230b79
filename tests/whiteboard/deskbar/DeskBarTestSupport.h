// The desk bar's tests: a shell that answers the app-bar messages and
// records them, a tools controller that records what the bar asks of it, a
// message pump that lets windows translate their messages first, and the
// desk bar made through its link for each test.
#pragma once

#include "ToolsTestSupport.h"
#include "tests/support/PreTranslatedPump.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/deskbar/AppBarShell.h"
#include "whiteboard/deskbar/DlgControl.h"

#include <map>
#include <string>
#include <vector>

namespace deskbartest {

// Pumps as the program's message loop does: each window up the parent chain
// may translate a message before it is dispatched.
inline void PumpTranslated(DWORD ms = 30)
{
    PumpFor(ms, PreTranslatedByWindows);
}

inline CRect WindowRect(HWND h)
{
    CRect rc;
    GetWindowRect(h, &rc);
    return rc;
}

inline CString Text(HWND h)
{
    wchar_t buffer[256] = {};
    GetWindowTextW(h, buffer, 256);
    return buffer;
}

// The texts of a tab control's tabs, in order.
inline std::vector<std::wstring> TabTexts(HWND tabs)
{
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TCITEMW item = {};
        wchar_t name[64] = {};
        item.mask = TCIF_TEXT;
        item.pszText = name;
        item.cchTextMax = 64;
        SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        texts.push_back(name);
    }
    return texts;
}

// Pumps as PumpTranslated does until done() holds; the time-out only bounds
// a failure, so keep it generous for a busy machine.
inline bool PumpTranslatedUntil(const std::function<bool()>& done, DWORD ms = 10000)
{
    return WaitFor(done, ms, PreTranslatedByWindows);
}

// Sends a key press and release and pumps as the program does until the bar
// has handled both.
inline bool TapKeyTranslated(WORD vk)
{
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = vk;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    return PumpTranslatedUntil([vk] { return KeyStateIs(vk, false) && NoInputQueued(); });
}

// The shell: one auto-hide bar per edge, as a real shell keeps them.
class FakeShell : public IAppBarShell
{
public:
    std::vector<DWORD> messages;
    std::map<UINT, HWND> autoHide; // edge -> bar
    BOOL refuseAutoHide = FALSE;

    UINT_PTR Message(DWORD dwMessage, APPBARDATA* pData) override
    {
        messages.push_back(dwMessage);
        switch (dwMessage) {
        case ABM_NEW: return TRUE;
        case ABM_GETSTATE: return ABS_ALWAYSONTOP;
        case ABM_GETAUTOHIDEBAR: {
            const auto it = autoHide.find(pData->uEdge);
            return it != autoHide.end() ? reinterpret_cast<UINT_PTR>(it->second) : 0;
        }
        case ABM_SETAUTOHIDEBAR:
            if (pData->lParam) {
                if (refuseAutoHide || (autoHide.count(pData->uEdge) && autoHide[pData->uEdge] != pData->hWnd))
                    return FALSE;
                autoHide[pData->uEdge] = pData->hWnd;
            } else if (autoHide.count(pData->uEdge) && autoHide[pData->uEdge] == pData->hWnd) {
                autoHide.erase(pData->uEdge);
            }
            return TRUE;
        default: return TRUE;
        }
    }
    int Count(DWORD message) const
    {
        int n = 0;
        for (DWORD m : messages)
            n += m == message;
        return n;
    }
};

class FakeTools : public IToolsLink
{
public:
    std::vector<std::string> calls;
    RECT workMonitor = {0, 0, 0, 0};

    RECT GetWorkMonitorRect() override { return workMonitor; }
    BOOL bDraw(int nTool, BOOL) override
    {
        calls.push_back("draw " + std::to_string(nTool));
        return TRUE;
    }
    LRESULT OnHookKeydown(int id, LPARAM) override
    {
        calls.push_back("hotkey " + std::to_string(id));
        return 0;
    }
    void SwitchWorkMonitor(HMONITOR h, BOOL) override
    {
        calls.push_back("monitor " + std::to_string(reinterpret_cast<size_t>(h)));
    }
    BOOL bOnZoom() override
    {
        calls.push_back("zoom");
        return TRUE;
    }
    void vChangePane(int nPageId) override { calls.push_back("page " + std::to_string(nPageId)); }
};

class FakeBalloon : public IBalloonLink
{
public:
    std::vector<POINT> shown;
    void Close() override {}
    void Show(HICON, const CString&, const CString&, POINT at, UINT, HWND, UINT) override { shown.push_back(at); }
};

class DeskBarTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the desk bar through its link, as the application does.
    CDlgControl* MakeBar();
    // Activates another window, so that the bar is deactivated.
    void ActivateOther();

    FakeShell m_shell;
    FakeTools m_tools;
    FakeBalloon m_balloon;
    IAppBarShell* m_previousShell = nullptr;
    toolstest::ColourWindow m_other;
};

} // namespace deskbartest
